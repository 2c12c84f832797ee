// Starting a program: its script (createTvlabProgram, from <program>.js) makes the module, and
// the page compiles its WebAssembly once per page for the engine (./engine.js), which starts it:
// embedded in the single-file page (a data block #tvlab-wasm in base64, read without any fetch),
// else fetched from beside the page.
// What fails is told in Russian words a student or a teacher can act on.

// The directives of the page's Content-Security-Policy that refused something.
const refused = [];
document.addEventListener('securitypolicyviolation', (event) => {
  refused.push(event.effectiveDirective || event.violatedDirective || '');
});
const wasRefused = (...directives) => refused.some((d) => directives.some((name) => d.startsWith(name)));

// Why a program did not load, in Russian and in English.
export class LoadError extends Error {
  constructor(russian, english) {
    super(russian);
    this.english = english;
  }
}

function decodeBase64(text) {
  const binary = atob(text.replace(/\s+/g, ''));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The compiled program. Served, it is compiled while it arrives, and the browser keeps the machine
// code of a module compiled so for the next visit.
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
      throw new LoadError(`политика безопасности страницы (Content-Security-Policy) не даёт загрузить ${file}`,
        `the page's Content-Security-Policy does not let it load ${file}`);
    }
    if (location.protocol === 'file:') {
      throw new LoadError(`страница открыта с диска, а браузер не даёт ей прочитать ${file}. `
        + `Откройте ${program}-offline.html — ту же программу одним файлом — или сайт через веб-сервер`,
      `the page is opened from disk, and the browser does not let it read ${file}. `
        + `Open ${program}-offline.html, the same program in one file, or the site through a web server`);
    }
    throw new LoadError(`нет связи с сервером: файл ${file} не получен`, `no connection to the server: ${file} was not received`);
  }
  if (!response.ok) {
    throw new LoadError(`файл ${file} не получен: ответ сервера ${response.status}`,
      `${file} was not received: the server answered ${response.status}`);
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
        const refusedByPolicy = wasRefused('script-src');
        throw new LoadError(`сценарий программы ${program}.js не загружен`
          + (refusedByPolicy ? ' (его не пропускает политика безопасности страницы, Content-Security-Policy)' : ''),
        `the program's script ${program}.js did not load`
          + (refusedByPolicy ? " (the page's Content-Security-Policy refuses it)" : ''));
      }
      try {
        return await compileWasm(program);
      } catch (error) {
        if (error instanceof LoadError) throw error;
        if (wasRefused('script-src', 'default-src') || /Content Security Policy|unsafe-eval/i.test(error.message)) {
          throw new LoadError('браузер не разрешает этой странице запускать WebAssembly '
            + "(политике безопасности страницы, Content-Security-Policy, нужен 'wasm-unsafe-eval')",
          "the browser does not let this page run WebAssembly (the page's Content-Security-Policy needs 'wasm-unsafe-eval')");
        }
        throw new LoadError(`файл ${program}.wasm повреждён (${error.message})`, `${program}.wasm is damaged (${error.message})`);
      }
    })();
    compiled.catch(() => { compiled = null; });  // the next start tries again
  }
  return compiled;
}
