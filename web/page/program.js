// One start of the program, as the page sees it: the program runs in the engine (./engine.js, in
// the page's worker or in the page), and this is its side on the page: it hands over the keys and
// hears, as events (./runtime.js lists them), what the program does. What the page shows of the
// program (its text rows, the line cursor, the transcript) is kept here as the events bring it; the
// screen's plane and the report are asked of the engine, which answers while the program waits.
//
// What the page does at these moments it is told through `hooks` (./main.js): attached(),
// text(), cursor(), painted(afterReplay), waiting(state), running(), typed(code) for every key the
// program takes from the page, ended(status), failed(error), and event(event) for each of the
// program's own events (./events.js: the session text, the session's key log, the end of the
// replay, a refused log, the assignment as the program read it), and for the goals' state
// (assignment-outcome); each with this object last.
import { PROGRAM_EVENTS } from './events.js';
import { LoadError } from './loader.js';

let runs = 0;

export class RunningProgram {
  constructor(hooks) {
    this.hooks = hooks;
    this.id = ++runs;
    this.link = null;
    this.live = true;
    this.status = null;
    this.text = '';          // the session text so far
    this.screen = '';        // the rows of the text grid
    this.chars = null;       // the characters of CP866 codes 32 to 255
    this.colours = null;     // the palette, 16 numbers 0xRRGGBB
    this.cursor = null;      // the line cursor { row, col, colour }, or null
    this.canvas = null;      // the canvas's size and where the scaler places the picture on it
    this.log = new Uint8Array(0);
    this.replaying = false;
    this.inLine = false;     // at a wait for a line: keys have been typed into it (its echo is not news)
    this.waiting = false;    // the program waits for a key the page has not handed over yet
    this.sent = 0;           // keys handed to the engine
    this.early = [];         // keys typed before the engine had the program
  }

  // Starts with a key log (its bytes, a Uint8Array) that the program replays before any key of the
  // page: it skips the log's waits and shows only the state the keys lead to.
  replay(log) {
    this.log = log;
    this.replaying = log.length > 0;
  }

  // The program, compiled, starts in the engine.
  // `assignment` is the assignment's file (its bytes) that the program reads at start, or null.
  start(link, program, wasm, language, assignment = null) {
    if (!this.live) return;
    this.link = link;
    link.listen(this.id, (events) => this.receive(events));
    link.send({ type: 'start', run: this.id, program, wasm, log: this.log, language, assignment });
    for (const code of this.early.splice(0)) this.key(code);
  }

  get attached() {
    return this.chars !== null;
  }

  // A key for the program: taken at once if it waits for one, else queued by the engine.
  key(code) {
    if (!this.live || this.status !== null) return;
    if (!this.link) {
      this.early.push(code);
      return;
    }
    this.sent += 1;
    if (this.waiting) {
      this.waiting = false;
      this.hooks.running(this);
    }
    this.link.send({ type: 'key', run: this.id, code });
  }

  receive(events) {
    for (const event of events) {
      if (!this.live) return;
      this.handle(event);
    }
  }

  handle(event) {
    const hooks = this.hooks;
    switch (event.type) {
      case 'attached':
        this.chars = event.chars;
        this.colours = event.palette;
        hooks.attached(this);
        break;
      case 'text':
        this.screen = event.text;
        hooks.text(this);
        break;
      case 'cursor':
        this.cursor = event.cursor;
        hooks.cursor(this);
        break;
      case 'picture':
        this.canvas = { width: event.width, height: event.height, picture: event.picture };
        hooks.cursor(this);
        break;
      case 'painted':
        hooks.painted(event.afterReplay, this);
        break;
      case 'waiting':
        // Keys on their way to the engine answer this wait: it is over already.
        if (event.received < this.sent) break;
        this.waiting = true;
        this.inLine = event.inLine;
        hooks.waiting(event.state, this);
        break;
      case 'typed':
        hooks.typed(event.code, this);
        break;
      case 'assignment-outcome':
        hooks.event({ type: event.type, outcome: JSON.parse(event.outcome) }, this);
        break;
      case 'replay-start':
        performance.mark('tvlab-replay-start');  // for the benchmarks
        break;
      case 'ended':
        this.status = event.status;
        this.waiting = false;
        this.early = [];
        hooks.ended(event.status, this);
        break;
      case 'failed':
        hooks.failed(event.load ? LoadError.of(event.load.text, event.load.values) : new Error(event.message), this);
        break;
      default:
        if (event.type in PROGRAM_EVENTS && this.keep(event)) hooks.event(event, this);
    }
  }

  // What this start keeps of the program's own events before the page hears them; false for an
  // event the page need not hear.
  keep(event) {
    if (event.type === 'transcript') this.text += event.text;
    if (event.type === 'replay-ended') {
      if (!this.replaying) return false;
      this.replaying = false;
      performance.mark('tvlab-replay-end');
    }
    return true;
  }

  // The program did not load or stopped: nothing of it reaches the page any more.
  retire() {
    if (!this.live) return;
    this.live = false;
    if (this.link) {
      this.link.forget(this.id);
      this.link.send({ type: 'stop', run: this.id });
    }
  }

  // ---- the program's screen, asked of the engine --------------------------------------------

  // The screen's plane of palette indices as it is now (a Uint8Array), or null.
  async plane() {
    if (!this.link || !this.attached) return null;
    return this.link.ask('plane', { run: this.id });
  }

  palette() {
    return this.colours;
  }

  lineCursor() {
    return this.status === null ? this.cursor : null;
  }

  // A file the student opened, read by the program as the session's assignment: { assignment,
  // outcome } (./events.js: the assignment event's fields; the goals' state or null), or null once
  // this start is gone or before the program runs.
  async useAssignment(bytes) {
    if (!this.link || !this.attached) return null;
    const answer = await this.link.ask('assignment', { run: this.id, bytes });
    if (!answer || answer.error || !this.live) return null;
    return { assignment: JSON.parse(answer.assignment), outcome: answer.outcome === null ? null : JSON.parse(answer.outcome) };
  }

  // The report of the session so far as the bytes of its HTML file, or null once this start is
  // gone; `encode(plane, palette)` makes a frame's PNG file (a Uint8Array) in a palette: each frame's
  // in the screen's colours and in those for paper. Frames may come while a PNG is encoded (the
  // program goes on): asked for until none is left. `head` is who made the session and when it
  // began ({ student, group, variant, began }, texts; the time ISO 8601 with its offset).
  async report(encode, head = {}) {
    if (!this.link || !this.attached) return null;
    let pngs = [];
    for (;;) {
      const transfer = pngs.flatMap((p) => [p.png.buffer, p.paper.buffer]);
      const answer = await this.link.ask('report', { run: this.id, pngs, head }, transfer);
      if (!answer || answer.error || !this.live) return null;
      if (answer.html) return answer.html;
      pngs = [];
      for (const { frame, plane } of answer.frames) {
        pngs.push({ frame, png: await encode(plane, this.colours), paper: await encode(plane, answer.paper) });
      }
    }
  }
}
