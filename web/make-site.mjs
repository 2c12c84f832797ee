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

// What the landing page shows of each program: a frame and a sentence.
const landing = {
  videoamp: {
    frame: 'docs/images/videoamp.png',
    about: 'Видеоусилитель: уравнения входной и выходной характеристик транзистора по точкам, коэффициент нелинейности, усиление, входное сопротивление и режим покоя каскада.',
  },
  pushpull: {
    frame: 'docs/gallery/pushpull/37.png',
    about: 'Двухтактный каскад: характеристики двух транзисторов и таблица передаточной характеристики при заданных смещении и сопротивлении в цепи эмиттера.',
  },
  secamcoder: {
    frame: 'docs/gallery/secamcoder/04.png',
    about: 'Кодер SECAM: структурная схема, испытательная строка цветных полос, осциллограммы сигналов, НЧ и ВЧ предыскажения.',
  },
  secamdecoder: {
    frame: 'docs/gallery/secamdecoder/21.png',
    about: 'Декодер SECAM: линия задержки, сигнал на выходе АМ-детектора, корректоры ВЧ и НЧ предыскажений.',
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

function page(name, parts) {
  return template
    .replaceAll('@PROGRAM@', name)
    .replace('@STYLE@', () => parts.style)
    .replace('@HOME@', () => parts.home)
    .replace('@SCRIPTS@', () => parts.scripts);
}

// A script inlined in a page must not close its own element.
function inlineScript(source) {
  return `<script>\n${source.replaceAll('</script', '<\\/script')}\n</script>`;
}

mkdirSync(join(site, 'frames'), { recursive: true });
copyFileSync(join(web, 'tvlab.css'), join(site, 'tvlab.css'));
copyFileSync(join(web, 'tvlab.js'), join(site, 'tvlab.js'));
for (const p of programs) {
  copyFileSync(join(bin, `${p.name}.js`), join(site, `${p.name}.js`));
  copyFileSync(join(bin, `${p.name}.wasm`), join(site, `${p.name}.wasm`));
  copyFileSync(join(root, p.frame), join(site, 'frames', `${p.name}.png`));
  writeFileSync(join(site, `${p.name}.html`), page(p.name, {
    style: '<link rel="stylesheet" href="tvlab.css">',
    home: '<a href="index.html">Все программы</a>',
    scripts: `<script src="${p.name}.js"></script>\n<script src="tvlab.js"></script>`,
  }));
  const single = readFileSync(join(bin, `${p.name}-single.js`), 'utf8');
  writeFileSync(join(site, `${p.name}-offline.html`), page(p.name, {
    style: `<style>\n${style}</style>`,
    home: '',
    scripts: `${inlineScript(single)}\n${inlineScript(runtime)}`,
  }));
}

const items = programs.map((p) => `  <li>
    <h2><a href="${p.name}.html">${p.name}</a></h2>
    <p>${p.about}</p>
    <p><a href="${p.name}-offline.html" download>Одним файлом</a> — работает без сети, открытым с диска.</p>
    <a href="${p.name}.html"><img src="frames/${p.name}.png" alt="Кадр программы ${p.name}" width="640" height="350"></a>
  </li>`).join('\n');

writeFileSync(join(site, 'index.html'), `<!doctype html>
<html lang="ru" class="index">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>tvlab — учебные программы по телевизионной технике</title>
<link rel="stylesheet" href="tvlab.css">
</head>
<body class="index">
<main>
<h1>tvlab</h1>
<p>Четыре учебные программы курса телевизионной техники. Программа открывается в браузере; ввод — с клавиатуры
(на сенсорном экране — с цифровой клавиатуры на странице). Кадр и текст сеанса сохраняются кнопками над экраном.</p>
<ul>
${items}
</ul>
</main>
</body>
</html>
`);
