// The screen on the canvas: the canvas has the device pixels of its box, and the program's scaler
// paints the 4:3 picture into it piece by piece, only where the screen changed (the bars stay the
// black of a cleared canvas). A change of the screen or of the size is painted at the next animation
// frame, once however many came before it.
import { CELL_HEIGHT, CELL_WIDTH, WIDTH } from './screen-size.js';

export class ScreenCanvas {
  constructor(canvas, cursor) {
    this.canvas = canvas;
    this.cursor = cursor;
    this.context = canvas.getContext('2d', { alpha: false });
    this.deviceWidth = 0;
    this.deviceHeight = 0;
    this.runtime = null;
    this.told = null;       // the canvas size the runtime's program was last told of
    this.picture = null;    // where its scaler places the picture: { x, y, w, h } in device pixels
    this.frameRequest = 0;
    this.painted = null;    // called after each paint
    this.observeSize();
  }

  show(runtime) {
    this.runtime = runtime;
    this.told = null;
    this.cursor.hidden = true;
  }

  // Paints at the next animation frame.
  request() {
    if (!this.frameRequest) {
      this.frameRequest = requestAnimationFrame(() => {
        this.frameRequest = 0;
        this.paint();
      });
    }
  }

  // Paints now (the page shows the current screen at every wait for input).
  paintNow() {
    if (this.frameRequest) cancelAnimationFrame(this.frameRequest);
    this.frameRequest = 0;
    this.paint();
  }

  paint() {
    const runtime = this.runtime;
    if (!runtime || !runtime.attached || this.deviceWidth <= 0 || this.deviceHeight <= 0) return;
    const module = runtime.module;
    if (this.canvas.width !== this.deviceWidth || this.canvas.height !== this.deviceHeight) {
      this.canvas.width = this.deviceWidth;   // cleared to black
      this.canvas.height = this.deviceHeight;
      this.told = null;
    }
    const size = `${this.deviceWidth}x${this.deviceHeight}`;
    if (this.told !== size) {
      this.told = size;
      this.context.fillRect(0, 0, this.deviceWidth, this.deviceHeight);  // black bars
      const at = module._tvlab_canvas(this.deviceWidth, this.deviceHeight) >> 2;
      const rect = new Int32Array(runtime.heap().buffer, at * 4, 4);
      this.picture = { x: rect[0], y: rect[1], w: rect[2], h: rect[3] };
    }
    for (let piece = module._tvlab_paint_piece(); piece; piece = module._tvlab_paint_piece()) {
      const buffer = runtime.heap().buffer;
      const [x, y, w, h, pixels] = new Int32Array(buffer, piece, 5);
      this.context.putImageData(new ImageData(new Uint8ClampedArray(buffer, pixels, w * h * 4), w, h), x, y);
    }
    this.placeCursor();
    if (this.painted) this.painted(runtime);
  }

  // The cursor of a line being read, as the window draws it: the two lowest scan lines of the
  // cell in the foreground colour, over the canvas and blinking by CSS alone. It is placed by the
  // picture rectangle the program's scaler uses, so that it lies on the cell's own pixels.
  placeCursor() {
    const at = this.runtime && this.picture ? this.runtime.lineCursor() : null;
    if (!at || this.picture.w <= 0) {
      if (!this.cursor.hidden) this.cursor.hidden = true;  // an attribute set again costs a style pass
      return;
    }
    const scale = this.canvas.clientWidth / this.canvas.width;  // CSS pixels per device pixel
    const perPlanePixel = this.picture.w / WIDTH;               // device pixels per plane pixel
    const perPlaneRow = this.picture.h / 350;
    const left = this.picture.x + (at.col - 1) * CELL_WIDTH * perPlanePixel;
    const top = this.picture.y + ((at.row - 1) * CELL_HEIGHT + 12) * perPlaneRow;
    const style = this.cursor.style;
    style.left = `${this.canvas.offsetLeft + left * scale}px`;
    style.top = `${this.canvas.offsetTop + top * scale}px`;
    style.width = `${CELL_WIDTH * perPlanePixel * scale}px`;
    style.height = `${2 * perPlaneRow * scale}px`;
    style.background = `#${at.colour.toString(16).padStart(6, '0')}`;
    this.cursor.hidden = false;
  }

  // The picture in CSS pixels of the page, for the layout's checks and the tests.
  pictureBox() {
    if (!this.picture || !this.canvas.width) return null;
    const box = this.canvas.getBoundingClientRect();
    const scale = box.width / this.canvas.width;
    return {
      x: box.left + this.picture.x * scale, y: box.top + this.picture.y * scale,
      width: this.picture.w * scale, height: this.picture.h * scale,
    };
  }

  // The device-pixel box is exact where the browser knows it; where it disagrees with the pixel
  // ratio (an emulated ratio), the CSS size times the ratio is taken. Resizes are painted at the
  // next animation frame, once for all that came before it.
  observeSize() {
    const observer = new ResizeObserver((entries) => {
      for (const entry of entries) {
        const scaledWidth = Math.round(entry.contentRect.width * devicePixelRatio);
        const scaledHeight = Math.round(entry.contentRect.height * devicePixelRatio);
        const box = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
        const exact = box && Math.abs(box.inlineSize - scaledWidth) <= 1 && Math.abs(box.blockSize - scaledHeight) <= 1;
        this.deviceWidth = exact ? box.inlineSize : scaledWidth;
        this.deviceHeight = exact ? box.blockSize : scaledHeight;
      }
      this.request();
    });
    observer.observe(this.canvas);
  }
}
