// The page of one tvlab program: starts the program (a WebAssembly module made by Emscripten),
// shows its screen on the canvas, feeds it keys and time, and offers the frame and the session
// text for saving (and, through report.js, the report of the session).
//
// The program talks to this page through Module.tvlab, one ProgramRuntime per start:
//   readKey(lineInput)  a promise of the next key (CP866 code); queued keys are taken first
//   sleep(seconds)      a promise the clock resolves at the deadline
//   changed()           the screen changed: painted at the next animation frame
//   transcript(text)    the next piece of the session text, as the stream display writes it
//   language()          'ru' or 'en': the language the program shows its texts in (web/language.js)
// While the program waits for a key nothing runs here: no timer, no polling, no animation frame.
//
// The automation interface (tests and users' scripts rely on it): the canvas #screen, the text
// mirror #screen-text, the buttons #save-frame, #save-text, #save-report (report.js), #restart,
// #fullscreen, #keypad-toggle, the language switch #language (web/language.js), and on <body>
// data-state = running | waiting-key | waiting-line | ended, with data-status = the exit status
// once ended.
'use strict';

(function () {
  const WIDTH = 640;
  const HEIGHT = 350;
  const ROWS = 25;
  const COLS = 80;
  const body = document.body;
  const program = body.dataset.program;
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const mirror = document.getElementById('screen-text');
  const cursor = document.getElementById('cursor');
  const endedNotice = document.getElementById('ended');
  const keypad = document.getElementById('keypad');
  const keypadToggle = document.getElementById('keypad-toggle');
  const stage = document.getElementById('stage');

  function setState(state) {
    if (body.dataset.state !== state) body.dataset.state = state;
  }

  // Keys: the characters the program can show are the characters it can be typed.
  let cp866 = null;
  const KEYPAD_CODES = {
    Numpad0: 48, Numpad1: 49, Numpad2: 50, Numpad3: 51, Numpad4: 52,
    Numpad5: 53, Numpad6: 54, Numpad7: 55, Numpad8: 56, Numpad9: 57, NumpadDecimal: 46,
  };

  function keyOf(event) {
    if (event.key === 'Enter') return 13;  // the main Enter and the keypad's
    if (event.key === 'Backspace') return 8;
    if (event.code in KEYPAD_CODES) return KEYPAD_CODES[event.code];  // with Num Lock on or off
    const chars = [...event.key];
    if (chars.length === 1 && cp866 && cp866.has(event.key)) return cp866.get(event.key);
    return null;
  }

  // Pixel sizes of the canvas in device pixels, kept up to date with the page's layout.
  let deviceWidth = 0;
  let deviceHeight = 0;
  let firstFrameMarked = false;

  class ProgramRuntime {
    constructor() {
      this.keys = [];
      this.waiter = null;
      this.live = true;
      this.status = null;
      this.text = '';
      this.frameRequest = 0;
      this.image = null;
      this.module = null;
      this.heap = null;
      this.utf8 = null;
      this.finalPlane = null;
      this.finalText = null;
      this.colours = null;
      // The keys of this session in order, and how many of the queued keys are a replayed log.
      this.log = [];
      this.replayLeft = 0;
    }

    language() {
      return window.tvlabLanguage ? window.tvlabLanguage.current() : 'ru';
    }

    // From the program, once its memory exists.
    attach(access) {
      this.heap = access.heap;
      this.utf8 = access.utf8;
      if (!cp866) {
        cp866 = new Map();
        [...this.utf8(this.module._tvlab_cp866_chars())].forEach((ch, i) => {
          if (!cp866.has(ch)) cp866.set(ch, 32 + i);
        });
      }
    }

    readKey(lineInput) {
      if (!this.live) return new Promise(() => {});
      if (this.keys.length) {
        if (this.replayLeft > 0) this.replayLeft -= 1;
        return Promise.resolve(this.keys.shift());
      }
      this.paintNow();
      setState(lineInput ? 'waiting-line' : 'waiting-key');
      return new Promise((resolve) => { this.waiter = resolve; });
    }

    key(code) {
      if (!this.live || this.status !== null) return;
      this.log.push(code);
      if (this.waiter) {
        const resolve = this.waiter;
        this.waiter = null;
        setState('running');
        resolve(code);
      } else {
        this.keys.push(code);
      }
    }

    // The wait ends at its deadline: the timer is set a little short and the last moment is
    // waited for with messages, which come without the timers' clamping.
    sleep(seconds) {
      if (!this.live) return new Promise(() => {});
      if (this.replayLeft > 0) return Promise.resolve();  // a replay shows only the state it reaches
      setState('running');
      const deadline = performance.now() + seconds * 1000;
      return new Promise((resolve) => {
        const check = () => {
          if (!this.live) return;
          const left = deadline - performance.now();
          if (left <= 0) resolve();
          else if (left > 3) setTimeout(check, left - 2);
          else nextMessage(check);
        };
        check();
      });
    }

    changed() {
      if (this.live && !this.frameRequest) {
        this.frameRequest = requestAnimationFrame(() => {
          this.frameRequest = 0;
          this.paint();
        });
      }
    }

    transcript(piece) {
      this.text += piece;
    }

    ended(status) {
      if (!this.live) return;
      this.paintNow();
      this.finalPlane = this.plane().slice();
      this.finalText = this.screenText();
      this.status = status;
      this.keys = [];
      body.dataset.status = String(status);
      setState('ended');
      const how = status === 1 ? 'endedAfterError' : 'ended';
      endedNotice.querySelector('.how').textContent = window.tvlabLanguage
        ? window.tvlabLanguage.says(how)
        : { ended: 'Программа завершилась.', endedAfterError: 'Программа завершилась после сообщения об ошибке вычислений.' }[how];
      endedNotice.hidden = false;
      endedNotice.querySelector('.again').focus();
    }

    retire() {
      this.live = false;
      if (this.frameRequest) cancelAnimationFrame(this.frameRequest);
      this.frameRequest = 0;
    }

    plane() {
      if (this.finalPlane) return this.finalPlane;
      const at = this.module._tvlab_plane();
      return at ? this.heap().subarray(at, at + WIDTH * HEIGHT) : new Uint8Array(WIDTH * HEIGHT);
    }

    screenText() {
      if (this.finalText !== null) return this.finalText;
      return this.utf8(this.module._tvlab_text());
    }

    paintNow() {
      if (this.frameRequest) cancelAnimationFrame(this.frameRequest);
      this.frameRequest = 0;
      this.paint();
    }

    paint() {
      if (!this.live || !this.heap) return;
      if (deviceWidth > 0 && deviceHeight > 0) {
        if (canvas.width !== deviceWidth || canvas.height !== deviceHeight) {
          canvas.width = deviceWidth;
          canvas.height = deviceHeight;
        }
        const at = this.module._tvlab_paint(deviceWidth, deviceHeight);
        if (!this.image || this.image.width !== deviceWidth || this.image.height !== deviceHeight)
          this.image = new ImageData(deviceWidth, deviceHeight);
        this.image.data.set(this.heap().subarray(at, at + deviceWidth * deviceHeight * 4));
        context.putImageData(this.image, 0, 0);
        if (!firstFrameMarked) {
          firstFrameMarked = true;
          performance.mark('tvlab-first-frame');  // for the benchmarks
        }
      }
      const text = this.screenText();
      if (mirror.textContent !== text) mirror.textContent = text;
      this.placeCursor();
    }

    // The cursor of a line being read, as the window draws it: the two lowest scan lines of the
    // cell in the foreground colour, here over the canvas and blinking by CSS alone.
    placeCursor() {
      const at = this.status === null ? this.module._tvlab_line_cursor() : 0;
      if (!at) {
        cursor.hidden = true;
        return;
      }
      const colour = this.palette()[(at >> 16) & 15];
      const row = (at >> 8) & 255;
      const col = at & 255;
      const box = pictureBox(canvas.clientWidth, canvas.clientHeight);
      const cellWidth = box.width / COLS;
      const cellHeight = box.height / ROWS;
      cursor.style.left = `${canvas.offsetLeft + box.x + (col - 1) * cellWidth}px`;
      cursor.style.top = `${canvas.offsetTop + box.y + (row - 1) * cellHeight + (cellHeight * 12) / 14}px`;
      cursor.style.width = `${cellWidth}px`;
      cursor.style.height = `${(cellHeight * 2) / 14}px`;
      cursor.style.background = `#${colour.toString(16).padStart(6, '0')}`;
      cursor.hidden = false;
    }

    // The palette as 16 numbers 0xRRGGBB.
    palette() {
      if (!this.colours) {
        const at = this.module._tvlab_palette();
        this.colours = Array.from(new Uint32Array(this.heap().buffer, at, 16));
      }
      return this.colours;
    }
  }

  // The 4:3 picture centred in a canvas of the given size, as the scaler places it.
  function pictureBox(width, height) {
    let w = width;
    let h = Math.floor((width * 3) / 4);
    if (h > height) {
      h = height;
      w = Math.floor((height * 4) / 3);
    }
    return { x: Math.floor((width - w) / 2), y: Math.floor((height - h) / 2), width: w, height: h };
  }

  const channel = new MessageChannel();
  const messageQueue = [];
  channel.port1.onmessage = () => { const f = messageQueue.shift(); if (f) f(); };
  function nextMessage(f) {
    messageQueue.push(f);
    channel.port2.postMessage(0);
  }

  let runtime = null;

  // Starts the program; with `replay`, the keys of a session are typed first, at once.
  function start(replay = []) {
    if (runtime) runtime.retire();
    const current = new ProgramRuntime();
    current.keys = replay.slice();
    current.log = replay.slice();
    current.replayLeft = replay.length;
    runtime = current;
    endedNotice.hidden = true;
    delete body.dataset.status;
    setState('running');
    mirror.textContent = '';
    cursor.hidden = true;
    const moduleArgument = {
      tvlab: current,
      print: () => {},
      printErr: (line) => console.warn(`${program}: ${line}`),
    };
    current.module = moduleArgument;
    // main is called through ccall, whose promise gives the exit status once the dialogue,
    // suspended and resumed at every wait, has returned.
    window.createTvlabProgram(moduleArgument)
      .then((instance) => instance.ccall('main', 'number', [], [], { async: true }))
      .then((status) => current.ended(status))
      .catch((error) => {
        console.error(error);
        if (current.live) current.ended(2);
      });
    canvas.focus();
  }

  // ---- the page around the screen ------------------------------------------------------------

  canvas.addEventListener('keydown', (event) => {
    if (event.key === 'F11') {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    if (event.ctrlKey || event.metaKey || (event.altKey && !event.getModifierState('AltGraph'))) return;
    const code = keyOf(event);
    if (code === null) return;
    event.preventDefault();
    if (runtime) runtime.key(code);
  });

  // The device-pixel box is exact where the browser knows it; where it disagrees with the pixel
  // ratio (an emulated ratio), the CSS size times the ratio is taken.
  const resizeObserver = new ResizeObserver((entries) => {
    for (const entry of entries) {
      const scaledWidth = Math.round(entry.contentRect.width * devicePixelRatio);
      const scaledHeight = Math.round(entry.contentRect.height * devicePixelRatio);
      const box = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
      const exact = box && Math.abs(box.inlineSize - scaledWidth) <= 1 && Math.abs(box.blockSize - scaledHeight) <= 1;
      deviceWidth = exact ? box.inlineSize : scaledWidth;
      deviceHeight = exact ? box.blockSize : scaledHeight;
    }
    if (runtime && runtime.heap) runtime.paintNow();
  });
  resizeObserver.observe(canvas);

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
    canvas.focus();
  }

  // A download started within the click that asks for it.
  function download(href, name) {
    const link = document.createElement('a');
    link.href = href;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
  }

  // A download of a Blob: its object address is let go once the download has surely begun.
  function downloadBlob(blob, name) {
    const href = URL.createObjectURL(blob);
    download(href, name);
    setTimeout(() => URL.revokeObjectURL(href), 60000);
  }

  // The saved frame is the snapshot's file: the 640x350 plane as a PNG of 4-bit palette indices
  // with the 16 colours, two pixels a byte, the left one in the high nibble. The browser's
  // CompressionStream('deflate') writes the zlib stream of the IDAT chunk; a browser without it
  // saves the same picture through the canvas's PNG encoder, in RGBA (every pixel opaque, so the
  // colours are exact).
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  function crc32(bytes) {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }

  // A PNG chunk: length, type, data and the CRC of type and data.
  function pngChunk(type, data) {
    const chunk = new Uint8Array(12 + data.length);
    const view = new DataView(chunk.buffer);
    view.setUint32(0, data.length);
    for (let i = 0; i < 4; ++i) chunk[4 + i] = type.charCodeAt(i);
    chunk.set(data, 8);
    view.setUint32(8 + data.length, crc32(chunk.subarray(4, 8 + data.length)));
    return chunk;
  }

  async function indexedPng(plane, palette) {
    const rowBytes = WIDTH / 2;
    const rows = new Uint8Array(HEIGHT * (1 + rowBytes));  // each row: filter type 0, the pixels
    for (let y = 0; y < HEIGHT; ++y) {
      const out = y * (1 + rowBytes) + 1;
      for (let x = 0; x < rowBytes; ++x) {
        const at = y * WIDTH + 2 * x;
        rows[out + x] = ((plane[at] & 15) << 4) | (plane[at + 1] & 15);
      }
    }
    const zlib = new Uint8Array(await new Response(
      new Blob([rows]).stream().pipeThrough(new CompressionStream('deflate'))).arrayBuffer());
    const header = new Uint8Array(13);
    const view = new DataView(header.buffer);
    view.setUint32(0, WIDTH);
    view.setUint32(4, HEIGHT);
    header.set([4, 3, 0, 0, 0], 8);  // bit depth 4, palette colour, deflate, filter 0, no interlace
    const colours = new Uint8Array(48);
    palette.forEach((c, i) => colours.set([c >>> 16, (c >>> 8) & 255, c & 255], 3 * i));
    const signature = new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]);
    return new Blob([signature, pngChunk('IHDR', header), pngChunk('sRGB', new Uint8Array([0])),
      pngChunk('PLTE', colours), pngChunk('IDAT', zlib), pngChunk('IEND', new Uint8Array(0))],
    { type: 'image/png' });
  }

  function rgbaPngUrl(plane, palette) {
    const image = new ImageData(WIDTH, HEIGHT);
    for (let i = 0; i < WIDTH * HEIGHT; ++i) {
      const c = palette[plane[i] & 15];
      image.data[4 * i] = c >>> 16;
      image.data[4 * i + 1] = (c >>> 8) & 255;
      image.data[4 * i + 2] = c & 255;
      image.data[4 * i + 3] = 255;
    }
    const frame = document.createElement('canvas');
    frame.width = WIDTH;
    frame.height = HEIGHT;
    frame.getContext('2d').putImageData(image, 0, 0);
    return frame.toDataURL('image/png');
  }

  let savedFrames = 0;
  function saveFrame() {
    if (!runtime || !runtime.heap) return;
    const plane = runtime.plane().slice();  // the screen of this moment, whatever runs meanwhile
    const palette = runtime.palette();
    savedFrames += 1;
    const name = `${program}-${String(savedFrames).padStart(4, '0')}.png`;
    canvas.focus();
    if (typeof CompressionStream !== 'function') {
      download(rgbaPngUrl(plane, palette), name);
      return;
    }
    indexedPng(plane, palette).then((png) => downloadBlob(png, name));
  }

  function saveText() {
    if (!runtime) return;
    downloadBlob(new Blob([runtime.text], { type: 'text/plain;charset=utf-8' }), `${program}-session.txt`);
    canvas.focus();
  }

  // The on-screen keypad types as the keyboard does; it keeps the focus on the screen.
  function showKeypad(shown) {
    keypad.hidden = !shown;
    keypadToggle.setAttribute('aria-pressed', String(shown));
  }
  keypad.addEventListener('pointerdown', (event) => event.preventDefault());
  keypad.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-key]');
    if (!button) return;
    if (runtime) runtime.key(Number(button.dataset.key));
    canvas.focus();
  });
  keypadToggle.addEventListener('click', () => showKeypad(keypad.hidden));
  if (window.matchMedia('(pointer: coarse)').matches) showKeypad(true);

  // What the page's other scripts (report.js) build on: the program now running, the frame
  // encoder of the saved frames, and the download.
  window.tvlabPage = {
    program,
    runtime: () => runtime,
    // The PNG file of a 640x350 plane, as the saved frame is made.
    png: (plane) => (typeof CompressionStream === 'function'
      ? indexedPng(plane, runtime.palette())
      : fetch(rgbaPngUrl(plane, runtime.palette())).then((answer) => answer.blob())),
    downloadBlob,
    focusScreen: () => canvas.focus(),
  };

  document.getElementById('save-frame').addEventListener('click', saveFrame);
  document.getElementById('save-text').addEventListener('click', saveText);
  document.getElementById('restart').addEventListener('click', () => start());
  endedNotice.querySelector('.again').addEventListener('click', () => start());
  // A change of language starts the program again in it and replays the session's keys up to where
  // it was. Hook: this replay of the page's own key log stands in for the sessions' replay of the
  // key log (restart with this log), which takes its place.
  if (window.tvlabLanguage) window.tvlabLanguage.onChange(() => start(runtime ? runtime.log : []));
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
  document.addEventListener('fullscreenchange', () => canvas.focus());

  start();
})();
