// The screen painted on the canvas, in the engine (./engine.js): the canvas has the device pixels
// of its box on the page, and the program's scaler paints the 4:3 picture into it piece by piece,
// only where the screen changed (the bars stay the black of a cleared canvas, and so does what is
// black of the screen on a new canvas). A change of the screen or of the size is painted at the
// next animation frame, once however many came before it.
//
// In the page's worker the canvas is the page's canvas handed over (an OffscreenCanvas): painting
// it, and handing its pixels to the compositor, costs the page's main thread nothing.
export class ScreenPainter {
  constructor(canvas, scope) {
    this.canvas = canvas;
    this.scope = scope;     // the global object: the worker's or the page's window
    this.context = canvas.getContext('2d', { alpha: false });
    this.deviceWidth = 0;
    this.deviceHeight = 0;
    this.runtime = null;
    this.told = null;       // the canvas size the runtime's program was last told of
    this.picture = null;    // where its scaler places the picture: { x, y, w, h } in device pixels
    this.frameRequest = 0;
    this.timerRequest = 0;
  }

  show(runtime) {
    this.runtime = runtime;
    this.told = null;
  }

  // The size of the canvas's box in device pixels, as the page measures it.
  resize(width, height) {
    this.deviceWidth = width;
    this.deviceHeight = height;
    this.request();
  }

  // Paints at the next animation frame.
  request() {
    if (this.frameRequest || this.timerRequest) return;
    const paint = () => {
      this.frameRequest = 0;
      this.timerRequest = 0;
      this.paint();
    };
    if (typeof this.scope.requestAnimationFrame === 'function') this.frameRequest = this.scope.requestAnimationFrame(paint);
    else this.timerRequest = setTimeout(paint, 16);
  }

  // Paints now (the screen is shown as it is at every wait for input).
  paintNow() {
    if (this.frameRequest) this.scope.cancelAnimationFrame(this.frameRequest);
    if (this.timerRequest) clearTimeout(this.timerRequest);
    this.frameRequest = 0;
    this.timerRequest = 0;
    this.paint();
  }

  paint() {
    const runtime = this.runtime;
    if (!runtime || !runtime.attached || !runtime.live || this.deviceWidth <= 0 || this.deviceHeight <= 0) return;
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
      runtime.send({ type: 'picture', width: this.deviceWidth, height: this.deviceHeight, picture: this.picture });
    }
    for (let piece = module._tvlab_paint_piece(); piece; piece = module._tvlab_paint_piece()) {
      const buffer = runtime.heap().buffer;
      const [x, y, w, h, pixels] = new Int32Array(buffer, piece, 5);
      this.context.putImageData(new ImageData(new Uint8ClampedArray(buffer, pixels, w * h * 4), w, h), x, y);
    }
    runtime.painted();
  }

  // The canvas's pixels as they are now, for the page's tests and scripts.
  pixels() {
    const { width, height } = this.canvas;
    if (!width || !height) return { width, height, data: new Uint8ClampedArray(0) };
    return { width, height, data: this.context.getImageData(0, 0, width, height).data };
  }
}
