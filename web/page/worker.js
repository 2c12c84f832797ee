// The page's worker (tvlab-worker.js, and in the single-file page a worker made from the program's
// script and this one): the engine (./engine.js), with the canvas the page hands over. It says
// first whether it can paint a canvas at all; where it cannot, the page runs the engine itself.
import { Engine } from './engine.js';

const canvas2d = typeof OffscreenCanvas === 'function' && (() => {
  try {
    return Boolean(new OffscreenCanvas(1, 1).getContext('2d'));
  } catch {
    return false;
  }
})();
new Engine(self, self);
self.postMessage({ type: 'ready', canvas2d });
