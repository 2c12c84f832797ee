// The program runtime: what a program built with Emscripten talks to, as Module.tvlab
// (services/browser/browser_device.cpp), one ProgramRuntime per start:
//   attach(access)      once the program's memory exists: access.heap() its bytes, access.utf8(at)
//   readKey(lineInput)  a promise of the next key (CP866 code); queued keys are taken first
//   sleep(seconds)      a promise the clock resolves at the wait's deadline (./schedule.js)
//   changed()           the screen changed: painted at the next animation frame
//   transcript(text)    the next piece of the session text, as the stream display writes it
//   language()          'ru' or 'en': the language the program shows its texts in (web/language.js)
//   keyLog()            the key log the program replays first (./sessions.js keeps the session)
//   keyTaken(code, replayed, endsAnswer), replayEnded(keysLeft), logRefused(notice), breathe()
//                       what becomes of the log: every key the program takes, replayed or typed,
//                       and where each answer ended; breathe lets a long replay pause
// and the exports of the program that the page calls while the program waits (never while it
// runs): _tvlab_canvas, _tvlab_paint_piece, _tvlab_plane, _tvlab_palette, _tvlab_text,
// _tvlab_text_changes, _tvlab_line_cursor, _tvlab_cp866_chars.
// While the program waits for a key nothing runs here: no timer, no polling, no animation frame.
//
// What the page does at these moments it is told through `hooks` (./main.js): waiting(state),
// running(), changed(), typed(code) for every key the page hands the program, key(code, replayed,
// endsAnswer) for every key the program takes (the log's too), replayEnded(keysLeft),
// logRefused(notice), ended(status).
import { ENTER } from './keys.js';
import { Schedule } from './schedule.js';
import { HEIGHT, WIDTH } from './screen-size.js';

const never = () => new Promise(() => {});

export class ProgramRuntime {
  constructor(hooks) {
    this.hooks = hooks;
    this.keys = [];
    this.waiter = null;
    this.live = true;
    this.status = null;
    this.text = '';
    this.module = null;
    this.heap = null;
    this.utf8 = null;
    this.colours = null;
    this.finalPlane = null;
    this.schedule = new Schedule();
    this.inLine = false;  // keys have been typed into the line being read (its echo is not news)
    this.log = new Uint8Array(0);
    this.replaying = false;
  }

  // Starts with a key log (its bytes, a Uint8Array) that the program replays before any key of the
  // page: it skips the log's waits and shows only the state the keys lead to.
  replay(log) {
    this.log = log;
    this.replaying = log.length > 0;
  }

  keyLog() {
    if (this.replaying && !this.replayStarted) {
      this.replayStarted = true;
      performance.mark('tvlab-replay-start');  // for the benchmarks
    }
    return this.log;
  }

  keyTaken(code, replayed, endsAnswer) {
    if (this.live) this.hooks.key(code, replayed, endsAnswer, this);
  }

  replayEnded(keysLeft) {
    if (!this.live || !this.replaying) return;
    this.replaying = false;
    performance.mark('tvlab-replay-end');
    this.hooks.replayEnded(keysLeft, this);
  }

  logRefused(notice) {
    if (this.live) this.hooks.logRefused(notice, this);
  }

  // A pause of a long replay: the page takes its events (keys typed meanwhile stay queued).
  breathe() {
    if (!this.live) return never();
    return new Promise((resolve) => setTimeout(resolve, 0));
  }

  language() {
    return window.tvlabLanguage ? window.tvlabLanguage.current() : 'ru';
  }

  attach(access) {
    this.heap = access.heap;
    this.utf8 = access.utf8;
    this.hooks.attached(this);
  }

  readKey(lineInput) {
    if (!this.live) return never();
    if (this.keys.length) return Promise.resolve(this.take(this.keys.shift(), lineInput));
    this.hooks.waiting(lineInput ? 'waiting-line' : 'waiting-key', this);
    return new Promise((resolve) => {
      this.waiter = (code) => resolve(this.take(code, lineInput));
    });
  }

  take(code, lineInput) {
    this.schedule.restart();
    this.inLine = Boolean(lineInput) && code !== ENTER;
    this.hooks.typed(code, this);
    return code;
  }

  // A key for the program: taken at once if it waits for one, else queued.
  key(code) {
    if (!this.live || this.status !== null) return;
    if (this.waiter) {
      const resolve = this.waiter;
      this.waiter = null;
      this.hooks.running(this);
      resolve(code);
    } else {
      this.keys.push(code);
    }
  }

  sleep(seconds) {
    if (!this.live) return never();
    this.hooks.running(this);
    const deadline = this.schedule.deadline(seconds, performance.now());
    // A timer that fires a little late or early makes this wait so, not the ones after it (the
    // schedule); so the page need not spin for the last milliseconds (the timer's and the clock's
    // own grain), and an animation costs only its drawing.
    return new Promise((resolve) => {
      const check = () => {
        if (!this.live) return;
        const left = deadline - performance.now();
        if (left <= 1) resolve();
        else setTimeout(check, left);
      };
      check();
    });
  }

  changed() {
    if (this.live) this.hooks.changed(this);
  }

  transcript(piece) {
    this.text += piece;
  }

  ended(status) {
    if (!this.live || this.status !== null) return;
    this.replayEnded(0);
    if (this.heap) this.finalPlane = this.plane().slice();
    this.status = status;
    this.keys = [];
    this.hooks.ended(status, this);
  }

  retire() {
    this.live = false;
  }

  // ---- the program's screen, read while it waits ------------------------------------------

  get attached() {
    return this.heap !== null;
  }

  plane() {
    if (this.finalPlane) return this.finalPlane;
    const at = this.module._tvlab_plane();
    return at ? this.heap().subarray(at, at + WIDTH * HEIGHT) : new Uint8Array(WIDTH * HEIGHT);
  }

  screenText() {
    return this.utf8(this.module._tvlab_text());
  }

  textChanges() {
    return this.module._tvlab_text_changes();
  }

  // The palette as 16 numbers 0xRRGGBB.
  palette() {
    if (!this.colours) {
      const at = this.module._tvlab_palette();
      this.colours = Array.from(new Uint32Array(this.heap().buffer, at, 16));
    }
    return this.colours;
  }

  // The cell of the line cursor while a line is read: { row, col, colour } from 1, or null.
  lineCursor() {
    const at = this.status === null ? this.module._tvlab_line_cursor() : 0;
    if (!at) return null;
    return { row: (at >> 8) & 255, col: at & 255, colour: this.palette()[(at >> 16) & 15] };
  }

  cp866Chars() {
    return this.utf8(this.module._tvlab_cp866_chars());
  }
}
