// Writes the static site from the browser build's programs:
//   node web/make-site.mjs BIN_DIR SITE_DIR
// BIN_DIR holds <program>.js and <program>.wasm, and the browser build that made them has written
// web/generated/facts.js (the programs' titles, the version, the icons' squares). The site:
//   index.html                  the four programs, each with a frame; version, credits, licence
//   <program>.html              a program's page: its .js and .wasm, tvlab.js, tvlab-worker.js,
//                               language.js and tvlab.css beside it
//   <program>-offline.html      the same program as ONE file that works opened from disk
//   manifest.webmanifest, sw.js, icons/   the site as an installable app that works offline
//   gallery/, manual.html, licence.txt    the frame gallery with the example sessions, the manual
//   content-security-policy.txt the smallest Content-Security-Policy of each page
//   *.js.map                    the source map of each script beside it
// The page's script tvlab.js and its worker's tvlab-worker.js are joined by esbuild from the
// modules in web/page/ (every file of web/page/controls/ is part of the page's); every script of a
// page is minified.
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { PROGRAMS, SCREEN, VERSION as version } from './generated/facts.js';
import { programs as programNames } from './programs.mjs';

const web = dirname(fileURLToPath(import.meta.url));
const root = dirname(web);
const [bin, site] = process.argv.slice(2);
if (!bin || !site) {
  console.error('usage: node web/make-site.mjs BIN_DIR SITE_DIR');
  process.exit(2);
}

function run(command, args, options = {}) {
  const result = spawnSync(command, args, { encoding: 'utf8', maxBuffer: 64 << 20, ...options });
  if (result.error) throw new Error(`${command}: ${result.error.message}`);
  if (result.status !== 0) throw new Error(`${command} ${args.join(' ')} failed:\n${result.stderr}`);
  return result.stdout;
}

const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const sha256 = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;

// The programs, as programs.txt lists them: their titles in both languages (each program's about.h),
// the square of a frame that the menu icon shows (the program's tvlab_add_program), both as the
// browser build wrote them into web/generated/facts.js with the suite's version, and what the
// landing page shows of each: a frame and a sentence, in Russian and in English.
const landing = {
  videoamp: {
    frame: 'docs/images/videoamp.png',
    frameEn: 'docs/gallery/en/videoamp/20.png',
    about: 'Видеоусилитель: уравнения входной и выходной характеристик транзистора по точкам, коэффициент нелинейности, усиление, входное сопротивление и режим покоя каскада.',
    aboutEn: 'Video amplifier: equations of the input and output characteristics of the transistor from its points, the non-linearity coefficient, gain, input resistance and quiescent values of the stage.',
  },
  pushpull: {
    frame: 'docs/gallery/pushpull/37.png',
    frameEn: 'docs/gallery/en/pushpull/37.png',
    about: 'Двухтактный каскад: характеристики двух транзисторов и таблица передаточной характеристики при заданных смещении и сопротивлении в цепи эмиттера.',
    aboutEn: 'Push-pull stage: the characteristics of two transistors and a table of the transfer characteristic for a given bias and emitter resistance.',
  },
  secamcoder: {
    frame: 'docs/gallery/secamcoder/04.png',
    frameEn: 'docs/gallery/en/secamcoder/04.png',
    about: 'Кодер SECAM: структурная схема, испытательная строка цветных полос, осциллограммы сигналов, НЧ и ВЧ предыскажения.',
    aboutEn: 'SECAM encoder: the block diagram, a colour-bar test line, oscillograms of the signals, video (LF) and HF pre-emphasis.',
  },
  secamdecoder: {
    frame: 'docs/gallery/secamdecoder/21.png',
    frameEn: 'docs/gallery/en/secamdecoder/21.png',
    about: 'Декодер SECAM: линия задержки, сигнал на выходе АМ-детектора, корректоры ВЧ и НЧ предыскажений.',
    aboutEn: 'SECAM decoder: the delay line, the signal at the AM detector output, the HF de-emphasis (bell) filter and the video (LF) de-emphasis network.',
  },
};
const programs = programNames.map((name) => {
  if (!landing[name]) {
    console.error(`web/make-site.mjs: the landing page has no frame and sentence for ${name}`);
    process.exit(1);
  }
  const { title, titleEn, icon } = PROGRAMS[name];
  if (!icon.marker || !icon.crop) throw new Error(`${name}/CMakeLists.txt names no ICON_TEXT and ICON_SQUARE`);
  return { name, ...landing[name], title, titleEn, icon };
});

rmSync(site, { recursive: true, force: true });
for (const dir of ['frames', 'icons', 'gallery']) mkdirSync(join(site, dir), { recursive: true });

// ---- the page's scripts, minified, each with its source map beside it --------------------------
// esbuild joins the page's script and its worker's from the modules and minifies them, the
// program's script (Emscripten's) and the language switch too; the source map beside each
// (<script>.map, which only a browser's developer tools fetch) names the real functions and lines
// of an error. The single-file page holds the same scripts.
const page = join(web, 'page');
// The map names each source by its place in the tree (the program's script by its place in the
// build), and holds its text.
const esbuild = (name, args, options = {}) => {
  const out = resolve(site, name);
  run('esbuild', ['--minify', '--sourcemap', '--charset=utf8', '--target=es2020', '--log-level=warning',
    `--outfile=${out}`, ...args], options);
  const map = JSON.parse(readFileSync(`${out}.map`, 'utf8'));
  map.sources = map.sources.map((source) => relative(root, resolve(dirname(out), source)));
  writeFileSync(`${out}.map`, JSON.stringify(map));
  return readFileSync(out, 'utf8');
};
const bundle = (input, name, sourcefile) => esbuild(name, ['--bundle', '--format=iife', `--sourcefile=${sourcefile}`], { cwd: page, input });
const minified = (from, name) => esbuild(name, [from]);
const controls = readdirSync(join(page, 'controls')).filter((f) => f.endsWith('.js')).sort();
const entry = [...controls.map((f) => `import './controls/${f}';`), "import './main.js';"].join('\n');
const runtime = bundle(entry, 'tvlab.js', 'tvlab-entry.js');
// The page's worker: the engine that runs the program and paints the canvas (web/page/worker.js).
const worker = bundle("import './worker.js';", 'tvlab-worker.js', 'tvlab-worker-entry.js');
const style = readFileSync(join(web, 'tvlab.css'), 'utf8');
const language = minified(join(web, 'language.js'), 'language.js');

// The РУС/ENG switch of every page (web/language.js).
const languageSwitch = '<div id="language" role="group" aria-label="Язык" data-en-aria-label="Language">'
  + '<button type="button" data-lang="ru" lang="ru" aria-pressed="true">РУС</button>'
  + '<button type="button" data-lang="en" lang="en" aria-pressed="false">ENG</button></div>';
copyFileSync(join(web, 'tvlab.css'), join(site, 'tvlab.css'));
copyFileSync(join(web, 'site.js'), join(site, 'site.js'));

// ---- icons: the square of the menu icon from the gallery's frame, and the four of them together
function galleryFrame(name, marker) {
  const dir = join(root, 'docs/gallery', name);
  const text = readdirSync(dir).filter((f) => /^\d+\.txt$/.test(f)).sort()
    .find((f) => readFileSync(join(dir, f), 'utf8').includes(marker));
  if (!text) throw new Error(`no frame of ${name}'s gallery shows '${marker}'`);
  return join(dir, text.replace(/\.txt$/, '.png'));
}
const squares = programs.map((p) => [galleryFrame(p.name, p.icon.marker), '-crop', p.icon.crop, '+repage']);
for (const [i, p] of programs.entries()) {
  for (const size of [32, 192, 512]) {
    run('convert', [...squares[i], '-filter', 'Triangle', '-resize', `${size}x${size}!`, '-strip',
      '-define', 'png:exclude-chunks=date,time', `PNG32:${join(site, 'icons', `${p.name}-${size}.png`)}`]);
  }
}
for (const size of [32, 192, 512]) {
  const half = `${size / 2}x${size / 2}!`;
  const square = (i) => ['(', ...squares[i], '-filter', 'Triangle', '-resize', half, ')'];
  const four = (i) => square(i % squares.length);
  run('convert', ['(', ...four(0), ...four(1), '+append', ')', '(', ...four(2), ...four(3), '+append', ')',
    '-append', '-strip', '-define', 'png:exclude-chunks=date,time', `PNG32:${join(site, 'icons', `tvlab-${size}.png`)}`]);
}
// The maskable icon: the four squares inside the circle that a launcher's mask always leaves (its
// diameter is 80 % of the icon, so a square of 56 % fits), on the app's background.
for (const size of [192, 512]) {
  const inner = Math.round(size * 0.56);
  run('convert', [join(site, 'icons', `tvlab-${size}.png`), '-filter', 'Triangle', '-resize', `${inner}x${inner}!`,
    '-background', '#10101a', '-gravity', 'center', '-extent', `${size}x${size}`, '-strip',
    '-define', 'png:exclude-chunks=date,time', `PNG32:${join(site, 'icons', `tvlab-maskable-${size}.png`)}`]);
}
// The install dialogue's screenshots: the landing page's frames as the screen shows them (4:3),
// one wide and two of them one above the other, a band between, for a narrow screen.
const [shotWidth, shotHeight, shotBand] = [960, 720, 24];
const screenshotOf = (p) => ['(', join(root, p.frame), '-filter', 'Triangle', '-resize', `${shotWidth}x${shotHeight}!`, ')'];
const screenshots = [
  { file: 'screenshot-wide.png', form_factor: 'wide', shows: [programs[2]] },
  { file: 'screenshot-narrow.png', form_factor: 'narrow', shows: [programs[0], programs[3]] },
];
for (const shot of screenshots) {
  shot.size = `${shotWidth}x${shot.shows.length * (shotHeight + shotBand) - shotBand}`;
  const frames = shot.shows.flatMap((p, i) => [...(i ? ['(', '-size', `${shotWidth}x${shotBand}`, 'xc:#10101a', ')'] : []), ...screenshotOf(p)]);
  run('convert', [...frames, '-append', '-strip', '-define', 'png:exclude-chunks=date,time',
    `PNG24:${join(site, 'frames', shot.file)}`]);
}
const dataUrl = (file) => `data:image/png;base64,${readFileSync(file).toString('base64')}`;

// ---- the programs' pages ------------------------------------------------------------------------
const template = readFileSync(join(web, 'program.html'), 'utf8');
function programPage(p, parts) {
  return template
    .replaceAll('@PROGRAM@', p.name)
    .replaceAll('@NAME@', escapeHtml(p.title))
    .replaceAll('@NAME_EN@', escapeHtml(p.titleEn))
    .replace('@LANGUAGE@', () => languageSwitch)
    .replace('@HEAD@', () => parts.head)
    .replace('@STYLE@', () => parts.style)
    .replace('@HOME@', () => parts.home)
    .replace('@SCRIPTS@', () => parts.scripts);
}

// A script inlined in a page must not close its own element.
const inline = (source) => source.replaceAll('</script', '<\\/script');
const policies = [];
for (const p of programs) {
  const programScript = minified(join(bin, `${p.name}.js`), `${p.name}.js`);
  copyFileSync(join(bin, `${p.name}.wasm`), join(site, `${p.name}.wasm`));
  copyFileSync(join(root, p.frame), join(site, 'frames', `${p.name}.png`));
  copyFileSync(join(root, p.frameEn), join(site, 'frames', `${p.name}-en.png`));
  writeFileSync(join(site, `${p.name}.html`), programPage(p, {
    // The WebAssembly is fetched while the page's scripts arrive (loader.js's fetch takes it over).
    head: `<link rel="icon" href="icons/${p.name}-32.png">\n<link rel="manifest" href="manifest.webmanifest">\n`
      + `<link rel="preload" href="${p.name}.wasm" as="fetch" crossorigin>`,
    style: '<link rel="stylesheet" href="tvlab.css">',
    home: '<a href="index.html" data-en="All programs">Все программы</a>',
    scripts: `<script src="${p.name}.js"></script>\n<script src="language.js"></script>\n<script src="tvlab.js"></script>`,
  }));
  policies.push([`${p.name}.html`, "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; connect-src 'self'; "
    + "style-src 'self'; img-src 'self'; manifest-src 'self'; worker-src 'self'"]);

  // The single file: the program's script, its WebAssembly as a base64 data block (read by the
  // page without a fetch, so the page needs no connect-src), the page's script and style, and the
  // worker's script as a data block, from which with the program's script the page makes its worker.
  const program = inline(programScript);
  const wasm = readFileSync(join(bin, `${p.name}.wasm`)).toString('base64').replace(/.{1,120}/g, '$&\n');
  const offlineStyle = `\n${style}`;
  writeFileSync(join(site, `${p.name}-offline.html`), programPage(p, {
    head: `<link rel="icon" href="${dataUrl(join(site, 'icons', `${p.name}-32.png`))}">`,
    style: `<style>${offlineStyle}</style>`,
    home: '',
    scripts: `<script id="tvlab-wasm" type="application/wasm;base64">\n${wasm}</script>\n`
      + `<script id="tvlab-worker" type="text/plain">${inline(worker)}</script>\n`
      + `<script id="tvlab-program">${program}</script>\n<script>${inline(language)}</script>\n<script>${inline(runtime)}</script>`,
  }));
  policies.push([`${p.name}-offline.html`, `default-src 'none'; script-src ${sha256(program)} ${sha256(inline(language))} ${sha256(inline(runtime))} `
    + `'wasm-unsafe-eval'; style-src ${sha256(offlineStyle)}; img-src data:; worker-src blob:`]);
}

// ---- the frame gallery and the example sessions -------------------------------------------------
function sitePage(file, title, main, { scripts = '', head = '', up = '', titleEn = null } = {}) {
  writeFileSync(join(site, file), `<!doctype html>
<html lang="ru" class="index">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title${titleEn ? ` data-en="${escapeHtml(titleEn)}"` : ''}>${escapeHtml(title)}</title>
<link rel="icon" href="${up}icons/tvlab-32.png">
<link rel="stylesheet" href="${up}tvlab.css">
${head}</head>
<body class="index">
<main>
${main}
</main>
${scripts}</body>
</html>
`);
}

const galleryLinks = [];
for (const p of programs) {
  const from = join(root, 'docs/gallery', p.name);
  const dir = join(site, 'gallery', p.name);
  mkdirSync(dir, { recursive: true });
  const frames = readdirSync(from).filter((f) => /^\d+\.png$/.test(f)).sort();
  for (const f of readdirSync(from).filter((f) => /\.(png|txt)$/.test(f))) copyFileSync(join(from, f), join(dir, f));
  copyFileSync(join(root, p.name, 'example-session.txt'), join(dir, 'example-session.txt'));
  // The example assignment (docs/assignments.md) with the session that meets it, where the program
  // has one: the program's page opens with it at <program>.html?assignment=gallery/<program>/example-assignment.toml.
  const assignment = ['example-assignment.toml', 'example-assignment-session.txt'].filter((f) => existsSync(join(root, p.name, f)));
  for (const f of assignment) copyFileSync(join(root, p.name, f), join(dir, f));
  const assignmentLink = assignment.includes('example-assignment.toml')
    ? `\n<p>Пример задания: <a href="${p.name}/example-assignment.toml">example-assignment.toml</a>; <a href="../${p.name}.html?assignment=gallery/${p.name}/example-assignment.toml">страница программы с этим заданием</a>${
      assignment.includes('example-assignment-session.txt') ? `; клавиши сеанса, который его выполняет: <a href="${p.name}/example-assignment-session.txt">example-assignment-session.txt</a>` : ''}.</p>`
    : '';
  const figures = frames.map((f, i) => {
    const text = readFileSync(join(from, f.replace(/\.png$/, '.txt')), 'utf8');
    const heading = text.split('\n').map((row) => row.trim()).find((row) => row) || '';
    return `<figure id="frame-${i + 1}">
<figcaption>${i + 1}. ${escapeHtml(heading)}</figcaption>
<img src="${p.name}/${f}" alt="Кадр ${i + 1} программы ${p.name}" width="${SCREEN.width}" height="${SCREEN.height}" loading="lazy">
<details><summary>Текст кадра</summary><pre>${escapeHtml(text)}</pre></details>
</figure>`;
  }).join('\n');
  sitePage(`gallery/${p.name}.html`, `${p.name} — ${p.title}: кадры примера сеанса`, `<p><a href="index.html">Галерея</a> · <a href="../index.html">Все программы</a></p>
<h1><span class="command">${p.name}</span> — ${escapeHtml(p.title)}</h1>
<p>Кадры примера сеанса по порядку. Клавиши сеанса: <a href="${p.name}/example-session.txt">example-session.txt</a>
(каждый байт — клавиша, конец строки — ENTER); текст всего сеанса: <a href="${p.name}/transcript.txt">transcript.txt</a>.</p>${assignmentLink}
${figures}`, { up: '../' });
  galleryLinks.push(`<li><a href="${p.name}.html"><span class="command">${p.name}</span></a> — ${escapeHtml(p.title)}: ${frames.length} кадров, `
    + `<a href="${p.name}/example-session.txt">клавиши сеанса</a>, <a href="${p.name}/transcript.txt">текст сеанса</a></li>`);
}
sitePage('gallery/index.html', 'tvlab — галерея кадров', `<p><a href="../index.html">Все программы</a></p>
<h1>Галерея кадров</h1>
<p>Каждый кадр полного примера сеанса каждой программы, как его сохраняет программа, с текстом кадра.</p>
<ul>
${galleryLinks.join('\n')}
</ul>`, { up: '../' });
for (const file of ['gallery/index.html', ...programs.map((p) => `gallery/${p.name}.html`)]) {
  policies.push([file, "default-src 'none'; style-src 'self'; img-src 'self'"]);
}

// ---- the manual: docs/browser.md as a page (links to other documents become plain text) ------
const manual = run('cmark', [join(root, 'docs/browser.md')])
  .replace(/<a href="(?!https?:|#)[^"]*">([^]*?)<\/a>/g, '$1');  // also a link whose text is broken over lines
sitePage('manual.html', 'tvlab — программы в браузере', `<p><a href="index.html">Все программы</a></p>\n${manual}`);
policies.push(['manual.html', "default-src 'none'; style-src 'self'; img-src 'self'"]);
copyFileSync('/usr/share/common-licenses/GPL-3', join(site, 'licence.txt'));

// ---- the landing page ---------------------------------------------------------------------------
const items = programs.map((p) => `  <li>
    <h2><a href="${p.name}.html" data-offline="${p.name}-offline.html"><span class="command">${p.name}</span></a>
      <span class="name" data-en="${escapeHtml(p.titleEn)}">${escapeHtml(p.title)}</span></h2>
    <p data-en="${escapeHtml(p.aboutEn)}">${p.about}</p>
    <p><a href="${p.name}-offline.html" download data-en="One file">Одним файлом</a><span data-en=" — works without a network, opened from disk."> — работает без сети, открытым с диска.</span>
      <a href="gallery/${p.name}.html" data-en="Frames of its example session">Кадры примера сеанса</a></p>
    <a href="${p.name}.html" data-offline="${p.name}-offline.html"><img src="frames/${p.name}.png" data-en-src="frames/${p.name}-en.png" alt="Кадр программы ${p.name}" data-en-alt="A frame of the program ${p.name}" width="${SCREEN.width}" height="${SCREEN.height}"></a>
  </li>`).join('\n');
sitePage('index.html', 'tvlab — учебные программы по телевизионной технике', `<header class="index">
<h1>tvlab</h1>
${languageSwitch}
</header>
<p data-en="Four teaching programs of a course in television engineering. A program opens in the browser and takes its input from the keyboard (on a touch screen, from the keypad on the page). The buttons above the screen save the frame, the session text, the report of the session and its keys, which continue the session later. Once opened, the site also works without a network and can be installed as an app.">Четыре учебные программы курса телевизионной техники. Программа открывается в браузере; ввод — с клавиатуры
(на сенсорном экране — с цифровой клавиатуры на странице). Кнопки над экраном сохраняют кадр, текст сеанса, отчёт о сеансе и его ввод, с которым сеанс можно продолжить.
Открытый однажды сайт работает и без сети, и его можно установить как приложение.</p>
<p class="from-disk" id="from-disk" hidden data-en="The page is opened from disk: from disk, the single-file pages of the programs work, and the links below lead to them.">Страница открыта с диска: с диска работают страницы программ «одним файлом» —
ссылки ниже ведут на них.</p>
<p><a href="gallery/index.html" data-en="Frame gallery and example sessions">Галерея кадров и примеры сеансов</a> ·
<a href="manual.html" data-en="Manual: the programs in a browser">Руководство: программы в браузере</a></p>
<ul class="programs">
${items}
</ul>
<footer>
<p data-en="tvlab ${version}. © 2026 tvlab maintainers. Free software: GNU General Public License, version 3 or later.">tvlab ${version}. © 2026 tvlab maintainers. Свободная программа: GNU General Public License, версия 3 или более поздняя.</p>
<p><a href="licence.txt" data-en="The licence">Текст лицензии</a></p>
<p data-en="The screen's font is the console font Uni2-VGA14 of Debian's console-setup-linux (public domain). The programs are built to WebAssembly by Emscripten.">Шрифт экрана — консольный шрифт Uni2-VGA14 пакета Debian console-setup-linux (общественное достояние).
Программы собраны в WebAssembly компилятором Emscripten.</p>
</footer>`, {
  head: '<link rel="manifest" href="manifest.webmanifest">\n<meta name="theme-color" content="#1c1c2a">\n',
  scripts: '<script src="language.js"></script>\n<script src="site.js"></script>\n',
  titleEn: 'tvlab — teaching programs in television engineering',
});
policies.push(['index.html', "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
  + "manifest-src 'self'; worker-src 'self'"]);

// ---- the installable app ------------------------------------------------------------------------
const icons = (name) => [192, 512].map((size) => ({ src: `icons/${name}-${size}.png`, sizes: `${size}x${size}`, type: 'image/png' }));
writeFileSync(join(site, 'manifest.webmanifest'), `${JSON.stringify({
  id: 'tvlab',
  name: 'tvlab — учебные программы по телевизионной технике',
  short_name: 'tvlab',
  description: 'Четыре учебные программы курса телевизионной техники в браузере; работают и без сети.',
  lang: 'ru',
  start_url: 'index.html',
  scope: './',
  display: 'standalone',
  background_color: '#10101a',
  theme_color: '#1c1c2a',
  icons: [...icons('tvlab'), ...[192, 512].map((size) => ({ src: `icons/tvlab-maskable-${size}.png`, sizes: `${size}x${size}`, type: 'image/png', purpose: 'maskable' }))],
  screenshots: screenshots.map((shot) => ({ src: `frames/${shot.file}`, sizes: shot.size, type: 'image/png', form_factor: shot.form_factor,
    label: shot.shows.map((p) => `${p.name} — ${p.title}`).join('; ') })),
  shortcuts: programs.map((p) => ({ name: `${p.name} — ${p.title}`, short_name: p.name, url: `${p.name}.html`, icons: icons(p.name) })),
}, null, 2)}\n`);

// The service worker keeps the whole site from the start: every file written so far, which is
// every page the site links and all they show (the worker itself and the policies' list are not
// pages of the site), but the source maps, which only developer tools read.
const siteFiles = (dir) => readdirSync(join(site, dir), { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))
  .flatMap((e) => (e.isDirectory() ? siteFiles(join(dir, e.name)) : [join(dir, e.name)])).filter((f) => !f.endsWith('.map'));
const kept = ['./', ...siteFiles('')];
const hash = createHash('sha256');
for (const f of kept.filter((f) => f !== './')) hash.update(readFileSync(join(site, f)));
writeFileSync(join(site, 'sw.js'), readFileSync(join(web, 'sw.js'), 'utf8')
  .replace('@VERSION@', `${version}-${hash.digest('hex').slice(0, 12)}`)
  .replace('@FILES@', JSON.stringify(kept)));

writeFileSync(join(site, 'content-security-policy.txt'), `${policies.map(([file, policy]) => `${file}\t${policy}`).join('\n')}\n`);
if (!existsSync(join(site, 'index.html'))) process.exit(1);
