// The program runtime: what a program built with Emscripten talks to, as Module.tvlab
// (services/browser/browser_device.cpp), one ProgramRuntime per start. It lives in the engine
// (./engine.js), beside the program: in the page's worker, or in the page itself where no worker
// can paint the canvas.
//   attach(access)      once the program's memory exists: access.heap() its bytes, access.utf8(at)
//   readKey(lineInput)  a promise of the next key (CP866 code); queued keys are taken first
//   sleep(seconds)      a promise the clock resolves at the wait's deadline (./schedule.js)
//   changed()           the screen changed: painted at the next animation frame (./painter.js)
//   language()          'ru' or 'en': the language the program shows its texts in (web/language.js)
//   keyLog()            the key log the program replays first (./sessions.js keeps the session)
//   assignment()        the assignment's file (its bytes), or null: the program reads it at start
//   breathe()           a pause of a long replay, for the engine's messages
//   tell(name, at, length, numbers)   an event of the program (./events.js): the session text, the
//                       session's key log, the end of the replay, a refused log
// and the exports of the program that the engine calls while the program waits (never while it
// runs): _tvlab_canvas, _tvlab_paint_piece, _tvlab_plane, _tvlab_palette, _tvlab_text,
// _tvlab_text_changes, _tvlab_line_cursor, _tvlab_cp866_chars, _tvlab_report_*, _tvlab_assignment_*.
// While the program waits for a key nothing runs here: no timer, no polling, no animation frame.
//
// What the page hears of it (./program.js) are events, sent as one message when the program next
// suspends: an animation step that prints nothing sends nothing. The page is told
//   attached {chars, palette}       the keyboard's map and the colours
//   text {text}                     the rows of the text grid, whenever they changed
//   cursor {cursor}, picture {...}  the line cursor ({x, y, width, height} in plane pixels and its
//                                   colour, or null); where the scaler places the picture on the
//                                   canvas
//   painted {afterReplay}           the first painting of the run, and the one after a replay
//   waiting {state, received, inLine}   a wait for input, after `received` keys came from the page
//   typed {code}, replay-start, ended {status}, failed {message, load} (load: why the program did
//                                   not load, a text of ./texts.js and its values)
//   assignment-outcome {outcome}    the goals' state (JSON text), at a wait or the end where it
//                                   changed, when the session has an assignment
// and the program's own events as it tells them (./events.js).
import { SCREEN } from '../generated/facts.js';
import { PROGRAM_EVENTS } from './events.js';
import { ENTER } from './keys.js';
import { Schedule } from './schedule.js';

const PLANE_BYTES = SCREEN.width * SCREEN.height;
const never = () => new Promise(() => {});

export class ProgramRuntime {
  // `send(event, now)` hands an event to the page: at once, or with the others when the program
  // next suspends.
  constructor({ log, language, assignment = null }, send, painter) {
    this.send = send;
    this.painter = painter;
    this.keys = [];
    this.received = 0;    // keys the page has handed over
    this.waiter = null;
    this.live = true;
    this.status = null;
    this.module = null;
    this.heap = null;
    this.utf8 = null;
    this.colours = null;
    this.finalPlane = null;
    this.schedule = new Schedule();
    this.inLine = false;  // keys have been typed into the line being read (its echo is not news)
    this.log = log;
    this.replaying = log.length > 0;
    this.replayStarted = false;
    this.languageCode = language;
    this.assignmentFile = assignment;
    this.outcomeTold = null;  // the goals' state the page was told last
    this.textChanges = -1;   // the text changes the page has been told of
    this.cursorShown = 'null';
    this.shownFirst = false;
    this.replayPainted = true;
  }

  keyLog() {
    if (this.replaying && !this.replayStarted) {
      this.replayStarted = true;
      this.send({ type: 'replay-start' }, true);  // for the benchmarks
    }
    return this.log;
  }

  // An event of the program: its name, and the bytes and numbers it is made of (./events.js).
  tell(name, at, length, numbers) {
    if (!this.live) return;
    const piece = { text: () => this.utf8(at, length), bytes: () => this.heap().slice(at, at + length) };
    const event = { type: name, ...PROGRAM_EVENTS[name](piece, numbers) };
    if (name === 'replay-ended') this.replayEnded(event.keysLeft);
    else this.send(event);
  }

  // The replay is over: the page is told at once, and the screen it led to is painted.
  replayEnded(keysLeft) {
    if (!this.live || !this.replaying) return;
    this.replaying = false;
    this.replayPainted = false;
    this.send({ type: 'replay-ended', keysLeft }, true);
    this.painter.request();
  }

  // A pause of a long replay: the engine takes its messages (keys typed meanwhile stay queued).
  breathe() {
    if (!this.live) return never();
    return new Promise((resolve) => setTimeout(resolve, 0));
  }

  language() {
    return this.languageCode;
  }

  assignment() {
    return this.assignmentFile && this.assignmentFile.length ? this.assignmentFile : null;
  }

  attach(access) {
    this.heap = access.heap;
    this.utf8 = access.utf8;
    this.send({ type: 'attached', chars: this.utf8(this.module._tvlab_cp866_chars()), palette: this.palette() });
    this.painter.show(this);
    this.painter.request();
  }

  readKey(lineInput) {
    if (!this.live) return never();
    if (this.keys.length) return Promise.resolve(this.take(this.keys.shift(), lineInput));
    const state = lineInput ? 'waiting-line' : 'waiting-key';
    this.painter.paintNow();
    this.tellText();
    this.tellOutcome();
    this.send({ type: 'waiting', state, received: this.received, inLine: state === 'waiting-line' && this.inLine });
    return new Promise((resolve) => {
      this.waiter = (code) => resolve(this.take(code, lineInput));
    });
  }

  take(code, lineInput) {
    this.schedule.restart();
    this.inLine = Boolean(lineInput) && code !== ENTER;
    this.send({ type: 'typed', code });
    return code;
  }

  // A key from the page: taken at once if the program waits for one, else queued.
  key(code) {
    if (!this.live || this.status !== null) return;
    this.received += 1;
    if (this.waiter) {
      const resolve = this.waiter;
      this.waiter = null;
      resolve(code);
    } else {
      this.keys.push(code);
    }
  }

  sleep(seconds) {
    if (!this.live) return never();
    const deadline = this.schedule.deadline(seconds, performance.now());
    // A timer that fires a little late or early makes this wait so, not the ones after it (the
    // schedule); so the engine need not spin for the last milliseconds (the timer's and the
    // clock's own grain), and an animation costs only its drawing.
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
    if (this.live) this.painter.request();
  }

  ended(status) {
    if (!this.live || this.status !== null) return;
    this.replayEnded(0);
    if (this.heap) this.finalPlane = this.plane().slice();
    this.status = status;
    this.keys = [];
    this.painter.paintNow();
    this.tellText();
    this.tellCursor();
    this.tellOutcome();
    this.send({ type: 'ended', status }, true);
  }

  failed(error, load = null) {
    if (!this.live) return;
    this.live = false;
    this.send({ type: 'failed', message: error && error.message ? error.message : String(error), load }, true);
  }

  retire() {
    this.live = false;
  }

  // ---- what the page is told after a painting ------------------------------------------------

  painted() {
    this.tellText();
    this.tellCursor();
    if (!this.replaying && (!this.shownFirst || !this.replayPainted)) {
      this.send({ type: 'painted', afterReplay: !this.replayPainted });
      this.shownFirst = true;
      this.replayPainted = true;
    }
  }

  tellText() {
    if (!this.attached || !this.live) return;
    const changes = this.module._tvlab_text_changes();
    if (changes === this.textChanges) return;
    this.textChanges = changes;
    this.send({ type: 'text', text: this.screenText() });
  }

  // The goals' state, evaluated by the program on the session so far, where it changed.
  tellOutcome() {
    if (!this.attached || !this.live) return;
    const outcome = this.outcome();
    if (outcome === null || outcome === this.outcomeTold) return;
    this.outcomeTold = outcome;
    this.send({ type: 'assignment-outcome', outcome });
  }

  // The goals' state as JSON text, or null where the session has no assignment.
  outcome() {
    const at = this.module._tvlab_assignment_outcome();
    return at ? this.utf8(at) : null;
  }

  // A file the student opened, read by the program as the session's assignment: what the program
  // says of it (JSON text: the panel's texts, or why it was refused) and the goals' state.
  useAssignment(bytes) {
    const program = this.module;
    this.heap().set(bytes, program._tvlab_assignment_buffer(bytes.length));
    const assignment = this.utf8(program._tvlab_assignment_use());
    const outcome = this.outcome();
    if (outcome !== null) this.outcomeTold = outcome;
    return { assignment, outcome };
  }

  tellCursor() {
    if (!this.attached || !this.live) return;
    const cursor = this.lineCursor();
    const shown = JSON.stringify(cursor);
    if (shown === this.cursorShown) return;
    this.cursorShown = shown;
    this.send({ type: 'cursor', cursor });
  }

  // ---- the program's screen, read while it waits ------------------------------------------

  get attached() {
    return this.heap !== null;
  }

  plane() {
    if (this.finalPlane) return this.finalPlane;
    const at = this.module._tvlab_plane();
    return at ? this.heap().subarray(at, at + PLANE_BYTES) : new Uint8Array(PLANE_BYTES);
  }

  screenText() {
    return this.utf8(this.module._tvlab_text());
  }

  // The palette as 16 numbers 0xRRGGBB.
  palette() {
    if (!this.colours) {
      const at = this.module._tvlab_palette();
      this.colours = Array.from(new Uint32Array(this.heap().buffer, at, 16));
    }
    return this.colours;
  }

  // The line cursor while a line is read: { x, y, width, height } in plane pixels and its colour
  // (0xRRGGBB), as the program draws it; or null.
  lineCursor() {
    const at = this.status === null ? this.module._tvlab_line_cursor() : 0;
    if (!at) return null;
    const [x, y, width, height, colour] = new Int32Array(this.heap().buffer, at, 5);
    return { x, y, width, height, colour: this.palette()[colour] };
  }

  // The report of the session so far: the PNG files the page made are handed to the program (each
  // frame's in the screen's colours and in those for paper); then the next frame without its files,
  // as { frames: [{ frame, plane }], paper } with the colours for paper, or once every frame has its
  // files, { html } (UTF-8 bytes), its head with `head`: who made the session and when it began.
  report(pngs, head) {
    const program = this.module;
    for (const { frame, png, paper } of pngs) {
      const at = program._tvlab_report_png_buffer(png.length + paper.length);
      this.heap().set(png, at);
      this.heap().set(paper, at + png.length);
      program._tvlab_report_set_png(frame, png.length);
    }
    const frame = program._tvlab_report_next_unencoded();
    if (frame >= 0) {
      const at = program._tvlab_report_plane(frame);
      const paper = Array.from(new Uint32Array(this.heap().buffer, program._tvlab_report_paper_palette(), 16));
      return { frames: [{ frame, plane: this.heap().slice(at, at + PLANE_BYTES) }], paper };
    }
    const { student = '', group = '', variant = '', began = '' } = head || {};
    const texts = new TextEncoder().encode([student, group, variant, began].map((t) => `${t}\0`).join(''));
    this.heap().set(texts, program._tvlab_report_head_buffer(texts.length));
    program._tvlab_report_head();
    const at = program._tvlab_report_html();
    return { html: this.heap().slice(at, at + program._tvlab_report_html_length()) };
  }
}
