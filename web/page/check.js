// The check of a report in the engine ("Проверить отчёт", ./controls/check-report.js): the program's
// WebAssembly started once more, beside any session, in an instance whose main only remembers the
// program (services/browser/browser_check.cpp); that instance replays the report's keys and compares
// what the replay shows with what the report holds, by the same code as the native --check. The
// report's pictures are decoded here, by the browser's own PNG decoder, and handed back as pixels.
import { SCREEN } from '../generated/facts.js';

const { width: WIDTH, height: HEIGHT } = SCREEN;

// A canvas to read a picture's pixels from: the engine's own (a worker's, or the page's).
function scratchCanvas(scope) {
  if (typeof scope.OffscreenCanvas === 'function') return new scope.OffscreenCanvas(WIDTH, HEIGHT);
  const canvas = scope.document.createElement('canvas');
  canvas.width = WIDTH;
  canvas.height = HEIGHT;
  return canvas;
}

// The pixels of a PNG file in base64 as red, green and blue bytes, row by row, exactly as the file
// gives them; null where it is no picture of the screen's size.
async function rgbOf(base64, context) {
  try {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const picture = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    if (picture.width !== WIDTH || picture.height !== HEIGHT) return null;
    context.clearRect(0, 0, WIDTH, HEIGHT);
    context.drawImage(picture, 0, 0);
    const rgba = context.getImageData(0, 0, WIDTH, HEIGHT).data;
    const rgb = new Uint8Array(WIDTH * HEIGHT * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
      rgb[j] = rgba[i];
      rgb[j + 1] = rgba[i + 1];
      rgb[j + 2] = rgba[i + 2];
    }
    return rgb;
  } catch {
    return null;
  }
}

// Checks the report `html` (its bytes) with the program `create` makes of the compiled `wasm`; the
// verdict ('confirmed', 'differs' or 'refused') and its line in `language`.
export async function checkReport(scope, create, wasm, html, language) {
  if (create instanceof Error) throw create;
  const memory = {};
  const module = {
    tvlab: { checks: true, attach: (access) => Object.assign(memory, access) },
    print: () => {},
    printErr: () => {},
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm));
      return {};
    },
  };
  const program = await create(module);
  await program.ccall('main', 'number', [], [], { async: true });
  const heap = () => memory.heap();
  heap().set(html, program._tvlab_check_buffer(html.length));
  const pictures = program._tvlab_check_start(language === 'en' ? 1 : 0);
  const canvas = scratchCanvas(scope);
  const context = canvas.getContext('2d', { willReadFrequently: true, colorSpace: 'srgb' });
  for (let k = 0; k < pictures; ++k) {
    const at = program._tvlab_check_picture_data(k);
    const base64 = new TextDecoder().decode(heap().subarray(at, at + program._tvlab_check_picture_length(k)));
    const rgb = await rgbOf(base64, context);
    if (rgb) heap().set(rgb, program._tvlab_check_rgb_buffer());
    program._tvlab_check_picture(k, rgb ? 1 : 0);
  }
  const verdict = ['confirmed', 'differs', 'refused'][program._tvlab_check_verdict()];
  return { verdict, line: memory.utf8(program._tvlab_check_line()) };
}
