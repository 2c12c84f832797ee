// The engine: where the program runs and its screen is painted. The page (./engine-link.js) puts it
// in a worker of its own, which gets the page's canvas (transferControlToOffscreen): the program's
// steps, the scaling and the canvas's copy into the compositor then cost the page's main thread
// nothing, and an animation leaves the page free. Where no worker can paint the canvas (a browser
// without OffscreenCanvas, a policy that refuses workers), the same engine runs in the page.
//
// It talks to the page through a port (the worker's scope, or a MessageChannel in the page):
//   from the page: program {program}  first, so that the worker reads the program's script while
//                                   the page compiles its WebAssembly
//                  canvas {canvas}  once, the canvas to paint (the worker's)
//                  start {run, program, wasm, log, language, assignment}   the program anew (its
//                                   compiled WebAssembly, the key log to replay, the language, the
//                                   assignment's file or null)
//                  key {run, code}, size {width, height}, stop {run}
//                  ask {ask, run, what, ...}   plane | report {pngs, head} | assignment {bytes}
//                                   | pixels: answered by
//                                   answer {ask, value}, while the program waits; check {program,
//                                   wasm, html, language}: a report checked, at any time
//   to the page:   ready {canvas2d} once; events {run, events} (./runtime.js lists them);
//                  answer {ask, value}
import { checkReport } from './check.js';
import { ScreenPainter } from './painter.js';
import { ProgramRuntime } from './runtime.js';

export class Engine {
  // `scope` is the global object the program runs in; `canvas` the canvas to paint where the page
  // hands it over directly (the engine in the page), else it comes as a message.
  constructor(port, scope, canvas = null) {
    this.port = port;
    this.scope = scope;
    this.painter = canvas ? new ScreenPainter(canvas, scope) : null;
    this.size = null;
    this.run = null;       // { id, runtime }
    this.factories = new Map();  // of each program: its createTvlabProgram, or why there is none
    port.onmessage = (event) => this.receive(event.data);
  }

  receive(message) {
    const run = this.run && message.run === this.run.id ? this.run.runtime : null;
    switch (message.type) {
      case 'program':
        this.factory(message.program);
        break;
      case 'canvas':
        this.painter = new ScreenPainter(message.canvas, this.scope);
        if (this.size) this.painter.resize(this.size.width, this.size.height);
        break;
      case 'size':
        this.size = message;
        if (this.painter) this.painter.resize(message.width, message.height);
        break;
      case 'start':
        this.start(message);
        break;
      case 'key':
        if (run) run.key(message.code);
        break;
      case 'stop':
        if (run) run.retire();
        break;
      case 'ask':
        if (message.what === 'check') this.check(message);
        else this.port.postMessage(...this.answer(message, run));
        break;
      default:
    }
  }

  // The answer to a question of the page, and what it transfers.
  answer(message, run) {
    const reply = (value, transfer = []) => [{ type: 'answer', ask: message.ask, value }, transfer];
    try {
      if (message.what === 'pixels') {
        const pixels = this.painter ? this.painter.pixels() : null;
        return reply(pixels, pixels ? [pixels.data.buffer] : []);
      }
      if (!run || !run.attached) return reply(null);
      if (message.what === 'plane') {
        const plane = run.plane().slice();
        return reply(plane, [plane.buffer]);
      }
      if (message.what === 'assignment') return reply(run.useAssignment(message.bytes));
      if (message.what === 'report') {
        const value = run.report(message.pngs, message.head);
        return reply(value, value.html ? [value.html.buffer] : value.frames.map((f) => f.plane.buffer));
      }
    } catch (error) {
      return reply({ error: String(error && error.message ? error.message : error) });
    }
    return reply(null);
  }

  // A report checked by an instance of the program of its own (./check.js), beside the session.
  async check({ ask, program, wasm, html, language }) {
    let value;
    try {
      value = await checkReport(this.scope, this.factory(program), wasm, html, language);
    } catch (error) {
      value = { error: String(error && error.message ? error.message : error) };
    }
    this.port.postMessage({ type: 'answer', ask, value });
  }

  start({ run: id, program, wasm, log, language, assignment }) {
    if (this.run) this.run.runtime.retire();
    let outbox = [];
    let flushing = false;
    const flush = () => {
      flushing = false;
      if (!outbox.length) return;
      this.port.postMessage({ type: 'events', run: id, events: outbox });
      outbox = [];
    };
    // Events go as one message once the program suspends (a microtask runs only then), or at once.
    const send = (event, now = false) => {
      outbox.push(event);
      if (now) flush();
      else if (!flushing) {
        flushing = true;
        queueMicrotask(flush);
      }
    };
    const painter = this.painter || { show() {}, request() {}, paintNow() {} };
    const runtime = new ProgramRuntime({ log, language, assignment }, send, painter);
    this.run = { id, runtime };
    runProgram(this.factory(program), program, wasm, runtime)
      .then((status) => runtime.ended(status))
      .catch((error) => runtime.failed(error, error && error.load ? error.load : null));
  }

  factory(program) {
    if (!this.factories.has(program)) {
      try {
        this.factories.set(program, programFactory(this.scope, program));
      } catch (error) {
        this.factories.set(program, error);
      }
    }
    return this.factories.get(program);
  }
}

// The program's script: in the page or the single-file worker it is there; the served worker
// reads it from beside itself.
function programFactory(scope, program) {
  if (typeof scope.createTvlabProgram !== 'function' && typeof scope.importScripts === 'function') {
    try {
      scope.importScripts(`${program}.js`);
    } catch {
      const error = new Error(`${program}.js`);
      error.load = { text: 'scriptNotLoaded', values: { program } };  // said by the page (./texts.js)
      throw error;
    }
  }
  return scope.createTvlabProgram;
}

// Runs the program: its promise gives the exit status once the dialogue, suspended and resumed at
// every wait, has returned.
async function runProgram(create, program, wasm, runtime) {
  if (create instanceof Error) throw create;
  const module = {
    tvlab: runtime,
    print: () => {},
    printErr: (line) => console.warn(`${program}: ${line}`),
  };
  runtime.module = module;
  return new Promise((resolve, reject) => {
    module.instantiateWasm = (imports, receive) => {
      WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm)).catch(reject);
      return {};
    };
    create(module)
      .then((instance) => instance.ccall('main', 'number', [], [], { async: true }))
      .then(resolve, reject);
  });
}
