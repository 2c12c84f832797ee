// Where the page's engine (./engine.js) runs, chosen once for the page: in a worker that paints the
// canvas (handed over by transferControlToOffscreen), so that the program's steps and the canvas
// cost the page's main thread nothing; else, where the browser has no such worker or the page's
// policy refuses it, in the page itself. The served page's worker is tvlab-worker.js beside it; the
// single-file page makes its worker from the program's script and the worker's, both inside it
// (#tvlab-program, #tvlab-worker), which needs `worker-src blob:` in its policy.
//
// The link to it: send(message, transfer), ask(what, fields, transfer) (a promise of the engine's
// answer), listen(run, handler) for the events of a start of the program, forget(run); `where` is
// 'worker' or 'page'.
import { Engine } from './engine.js';

let opened = null;

// The engine of the page of `program`, once it can take the program.
export function openEngine(canvas, program) {
  if (!opened) opened = connect(canvas, program);
  return opened;
}

async function connect(canvas, program) {
  const worker = await startWorker(canvas, program);
  if (worker) return link(worker, 'worker');
  const [page, engine] = localPorts();
  new Engine(engine, window, canvas);
  return link(page, 'page');
}

// Two ends of a link inside the page: each message reaches the other end as a task of its own, as
// a worker's would, but as it is (a page opened from disk cannot copy a WebAssembly module, even
// to itself).
function localPorts() {
  const ticks = new MessageChannel();
  const queue = [];
  ticks.port2.onmessage = () => {
    const [to, data] = queue.shift();
    if (to.onmessage) to.onmessage({ data });
  };
  const end = () => ({
    onmessage: null,
    postMessage(data) {
      queue.push([this.other, data]);
      ticks.port1.postMessage(null);
    },
  });
  const a = end();
  const b = end();
  a.other = b;
  b.other = a;
  return [a, b];
}

function workerAddress() {
  const script = document.getElementById('tvlab-worker');
  if (!script) return 'tvlab-worker.js';
  const program = document.getElementById('tvlab-program');
  const blob = new Blob([program.textContent, '\n', script.textContent], { type: 'text/javascript' });
  return URL.createObjectURL(blob);
}

// The worker once it says it can paint the canvas, which it then gets; or null.
function startWorker(canvas, program) {
  if (typeof Worker !== 'function' || typeof canvas.transferControlToOffscreen !== 'function') return Promise.resolve(null);
  return new Promise((resolve) => {
    let worker;
    try {
      worker = new Worker(workerAddress());
    } catch {
      resolve(null);  // not allowed here (a page opened from disk)
      return;
    }
    worker.postMessage({ type: 'program', program });
    worker.onerror = (event) => {
      event.preventDefault();  // refused by the page's policy, or not found
      worker.terminate();
      resolve(null);
    };
    worker.onmessage = (event) => {
      if (event.data.type !== 'ready') return;
      worker.onerror = null;
      if (!event.data.canvas2d) {
        worker.terminate();
        resolve(null);
        return;
      }
      const offscreen = canvas.transferControlToOffscreen();
      worker.postMessage({ type: 'canvas', canvas: offscreen }, [offscreen]);
      resolve(worker);
    };
  });
}

function link(port, where) {
  const asked = new Map();
  const runs = new Map();
  let asks = 0;
  port.onmessage = (event) => {
    const message = event.data;
    if (message.type === 'events') {
      const handler = runs.get(message.run);
      if (handler) handler(message.events);
    } else if (message.type === 'answer') {
      const resolve = asked.get(message.ask);
      asked.delete(message.ask);
      if (resolve) resolve(message.value);
    }
  };
  return {
    where,
    send: (message, transfer = []) => port.postMessage(message, transfer),
    ask: (what, fields = {}, transfer = []) => new Promise((resolve) => {
      asks += 1;
      asked.set(asks, resolve);
      port.postMessage({ type: 'ask', ask: asks, what, ...fields }, transfer);
    }),
    listen: (run, handler) => runs.set(run, handler),
    forget: (run) => runs.delete(run),
  };
}
