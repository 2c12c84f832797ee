// Starting a program: its script (createTvlabProgram, from <program>.js) makes the module, and
// the page compiles its WebAssembly once per page for the engine (./engine.js), which starts it:
// embedded in the single-file page (a data block #tvlab-wasm in base64, read without any fetch),
// else fetched from beside the page.
// What fails is told in words a student or a teacher can act on, Russian and English (./texts.js).
import { textIn } from './texts.js';

// The directives of the page's Content-Security-Policy that refused something.
const refused = [];
document.addEventListener('securitypolicyviolation', (event) => {
  refused.push(event.effectiveDirective || event.violatedDirective || '');
});
const wasRefused = (...directives) => refused.some((d) => directives.some((name) => d.startsWith(name)));

// Why a program did not load, in Russian (its message) and in English.
export class LoadError extends Error {
  constructor(russian, english) {
    super(russian);
    this.english = english;
  }

  // The error of a text of ./texts.js, in both languages.
  static of(name, values) {
    return new LoadError(textIn('ru', name, values), textIn('en', name, values));
  }
}

function decodeBase64(text) {
  const binary = atob(text.replace(/\s+/g, ''));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The compiled program. Served, it is compiled while it arrives (the page's head has asked for it
// already, <link rel="preload">, and the fetch here takes that download over), and the browser
// keeps the machine code of a module compiled so for the next visit.
async function compileWasm(program) {
  const embedded = document.getElementById('tvlab-wasm');
  if (embedded) return WebAssembly.compile(decodeBase64(embedded.textContent));
  const response = await fetchWasm(program);
  if (typeof WebAssembly.compileStreaming === 'function' && response.headers.get('Content-Type') === 'application/wasm') {
    return WebAssembly.compileStreaming(response);
  }
  return WebAssembly.compile(await response.arrayBuffer());
}

async function fetchWasm(program) {
  const file = `${program}.wasm`;
  let response;
  try {
    response = await fetch(file);
  } catch {
    if (wasRefused('connect-src', 'default-src')) {
      throw LoadError.of('connectRefused', { file });
    }
    if (location.protocol === 'file:') {
      throw LoadError.of('openedFromDisk', { file, program });
    }
    throw LoadError.of('noConnection', { file });
  }
  if (!response.ok) {
    throw LoadError.of('notReceived', { file, status: response.status });
  }
  return response;
}

let compiled = null;

// The program's WebAssembly, compiled (a WebAssembly.Module, which the engine instantiates), or a
// LoadError that says why it could not be had.
export function compileProgram(program) {
  if (!compiled) {
    compiled = (async () => {
      if (typeof window.createTvlabProgram !== 'function') {
        throw LoadError.of(wasRefused('script-src') ? 'scriptRefusedByPolicy' : 'scriptNotLoaded', { program });
      }
      try {
        return await compileWasm(program);
      } catch (error) {
        if (error instanceof LoadError) throw error;
        if (wasRefused('script-src', 'default-src') || /Content Security Policy|unsafe-eval/i.test(error.message)) {
          throw LoadError.of('wasmRefused');
        }
        throw LoadError.of('wasmDamaged', { program, why: error.message });
      }
    })();
    compiled.catch(() => { compiled = null; });  // the next start tries again
  }
  return compiled;
}
