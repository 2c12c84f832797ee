// Writes the static site from the browser build's programs:
//   node web/make-site.mjs BIN_DIR SITE_DIR
// BIN_DIR holds <program>.js, <program>.wasm and <program>-single.js (the wasm embedded).
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { programs as programNames } from './programs.mjs';

const web = dirname(fileURLToPath(import.meta.url));
const root = dirname(web);
const [bin, site] = process.argv.slice(2);
if (!bin || !site) {
  console.error('usage: node web/make-site.mjs BIN_DIR SITE_DIR');
  process.exit(2);
}

// What the landing page shows of each program: a frame and a sentence, in Russian and in English.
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
    aboutEn: 'SECAM encoder: the block diagram, a test line of colour bars, oscillograms of the signals, LF and HF pre-emphasis.',
  },
  secamdecoder: {
    frame: 'docs/gallery/secamdecoder/21.png',
    frameEn: 'docs/gallery/en/secamdecoder/21.png',
    about: 'Декодер SECAM: линия задержки, сигнал на выходе АМ-детектора, корректоры ВЧ и НЧ предыскажений.',
    aboutEn: 'SECAM decoder: the delay line, the signal at the AM detector output, the HF and LF de-emphasis correctors.',
  },
};
const programs = programNames.map((name) => {
  if (!landing[name]) {
    console.error(`web/make-site.mjs: the landing page has no frame and sentence for ${name}`);
    process.exit(1);
  }
  return { name, ...landing[name] };
});

const template = readFileSync(join(web, 'program.html'), 'utf8');
const style = readFileSync(join(web, 'tvlab.css'), 'utf8');
const runtime = readFileSync(join(web, 'tvlab.js'), 'utf8');
const language = readFileSync(join(web, 'language.js'), 'utf8');
const report = readFileSync(join(web, 'report.js'), 'utf8');

// The РУС/ENG switch of every page (web/language.js).
const languageSwitch = '<div id="language" role="group" aria-label="Язык" data-en-aria-label="Language">'
  + '<button type="button" data-lang="ru" lang="ru" aria-pressed="true">РУС</button>'
  + '<button type="button" data-lang="en" lang="en" aria-pressed="false">ENG</button></div>';

function page(name, parts) {
  return template
    .replaceAll('@PROGRAM@', name)
    .replace('@STYLE@', () => parts.style)
    .replace('@HOME@', () => parts.home)
    .replace('@LANGUAGE@', () => languageSwitch)
    .replace('@SCRIPTS@', () => parts.scripts);
}

// A script inlined in a page must not close its own element.
function inlineScript(source) {
  return `<script>\n${source.replaceAll('</script', '<\\/script')}\n</script>`;
}

mkdirSync(join(site, 'frames'), { recursive: true });
copyFileSync(join(web, 'tvlab.css'), join(site, 'tvlab.css'));
copyFileSync(join(web, 'tvlab.js'), join(site, 'tvlab.js'));
copyFileSync(join(web, 'language.js'), join(site, 'language.js'));
copyFileSync(join(web, 'report.js'), join(site, 'report.js'));
for (const p of programs) {
  copyFileSync(join(bin, `${p.name}.js`), join(site, `${p.name}.js`));
  copyFileSync(join(bin, `${p.name}.wasm`), join(site, `${p.name}.wasm`));
  copyFileSync(join(root, p.frame), join(site, 'frames', `${p.name}.png`));
  copyFileSync(join(root, p.frameEn), join(site, 'frames', `${p.name}-en.png`));
  writeFileSync(join(site, `${p.name}.html`), page(p.name, {
    style: '<link rel="stylesheet" href="tvlab.css">',
    home: '<a href="index.html" data-en="All programs">Все программы</a>',
    scripts: `<script src="${p.name}.js"></script>\n<script src="language.js"></script>\n<script src="tvlab.js"></script>\n<script src="report.js"></script>`,
  }));
  const single = readFileSync(join(bin, `${p.name}-single.js`), 'utf8');
  writeFileSync(join(site, `${p.name}-offline.html`), page(p.name, {
    style: `<style>\n${style}</style>`,
    home: '',
    scripts: `${inlineScript(single)}\n${inlineScript(language)}\n${inlineScript(runtime)}\n${inlineScript(report)}`,
  }));
}

const items = programs.map((p) => `  <li>
    <h2><a href="${p.name}.html">${p.name}</a></h2>
    <p data-en="${p.aboutEn}">${p.about}</p>
    <p><a href="${p.name}-offline.html" download data-en="One file">Одним файлом</a><span data-en=" — works without a network, opened from disk."> — работает без сети, открытым с диска.</span></p>
    <a href="${p.name}.html"><img src="frames/${p.name}.png" data-en-src="frames/${p.name}-en.png" alt="Кадр программы ${p.name}" data-en-alt="A frame of the program ${p.name}" width="640" height="350"></a>
  </li>`).join('\n');

writeFileSync(join(site, 'index.html'), `<!doctype html>
<html lang="ru" class="index">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title data-en="tvlab — teaching programs in television engineering">tvlab — учебные программы по телевизионной технике</title>
<link rel="stylesheet" href="tvlab.css">
</head>
<body class="index">
<main>
<header class="index">
<h1>tvlab</h1>
${languageSwitch}
</header>
<p data-en="Four teaching programs of a course in television engineering. A program opens in the browser and takes its input from the keyboard (on a touch screen, from the keypad on the page). The buttons above the screen save the frame and the session text.">Четыре учебные программы курса телевизионной техники. Программа открывается в браузере; ввод — с клавиатуры
(на сенсорном экране — с цифровой клавиатуры на странице). Кадр и текст сеанса сохраняются кнопками над экраном.</p>
<ul>
${items}
</ul>
</main>
<script src="language.js"></script>
</body>
</html>
`);
