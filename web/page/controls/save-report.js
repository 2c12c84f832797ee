// "Сохранить отчёт" (#save-report): downloads the report of the session so far as one HTML file,
// at any moment: while the program runs, while it waits, after it ended. It first asks in a small
// form (#report-form) who made the session, for the report's head: the student (#report-student),
// the group (#report-group) and the variant of the assignment (#report-variant), each one line of
// at most 80 characters, kept in the browser's storage for the next report and prefilled from it,
// the name from the course system where the page runs in one (page.courseSystem.learnerName), the
// variant from the page's assignment where it has one (page.assignment.variant()); then
// "Сохранить отчёт" (#report-form-save) saves. The program writes the report (the same code as the
// native --report); the page encodes each frame's PNG files once, in the screen's colours and in
// those for paper, with the encoder of the saved frame, and hands them to the program before it
// asks for the HTML. Whatever is typed is text: the program escapes it.
import { addControl } from '../controls.js';
import { TEXTS, say } from '../texts.js';
import { downloadBlob } from '../download.js';
import { canWritePng, indexedPng, rgbaPixels } from '../png.js';
import { SCREEN } from '../../generated/facts.js';

const { width: WIDTH, height: HEIGHT } = SCREEN;
const HEAD_KEY = 'tvlab.report.head';
const LONGEST = 80;  // characters of a value of the head, as the native --student takes

// Without CompressionStream: the same picture through the canvas's PNG encoder, in RGBA.
function rgbaPng(plane, palette) {
  const frame = document.createElement('canvas');
  frame.width = WIDTH;
  frame.height = HEIGHT;
  frame.getContext('2d').putImageData(new ImageData(rgbaPixels(plane, palette), WIDTH, HEIGHT), 0, 0);
  return new Promise((resolve) => frame.toBlob(resolve, 'image/png'));
}

// A value of the head: one line, no control characters, at most 80 characters.
function oneLine(text) {
  // eslint-disable-next-line no-control-regex
  const line = String(text || '').replace(/[\u0000-\u001f\u007f-\u009f\u2028\u2029]+/g, ' ').trim();
  return Array.from(line).slice(0, LONGEST).join('');
}

function keptHead() {
  try {
    const kept = JSON.parse(window.localStorage.getItem(HEAD_KEY)) || {};
    return { student: oneLine(kept.student), group: oneLine(kept.group), variant: oneLine(kept.variant) };
  } catch {
    return { student: '', group: '', variant: '' };
  }
}

function keepHead(head) {
  try {
    window.localStorage.setItem(HEAD_KEY, JSON.stringify(head));
  } catch {
    // Storage refused (a private window): the form is empty again next time.
  }
}

let making = false;

async function saveReport(page, head) {
  const runtime = page.runtime();
  if (!runtime || !runtime.attached || making) return;
  making = true;
  try {
    const encode = async (plane, palette) => {
      const file = canWritePng() ? await indexedPng(plane, palette) : await rgbaPng(plane, palette);
      return new Uint8Array(await file.arrayBuffer());
    };
    const html = await runtime.report(encode, { ...head, began: page.sessions.began() });
    if (!html || page.runtime() !== runtime) return;  // started again meanwhile: that report is gone
    downloadBlob(new Blob([html], { type: 'text/html;charset=utf-8' }), `${page.program}-report.html`);
  } finally {
    making = false;
    page.focusScreen();
  }
}

// The form, made once: a dialog of three fields and its two buttons.
let form = null;
function reportForm(page) {
  if (form) return form;
  const dialog = document.createElement('dialog');
  dialog.id = 'report-form';
  dialog.setAttribute('aria-labelledby', 'report-form-title');
  const body = document.createElement('form');
  body.method = 'dialog';
  // Its words, in the page's language when it opens.
  const words = [];
  const worded = (element, text) => {
    words.push([element, text]);
    return element;
  };
  const title = worded(document.createElement('h2'), 'reportFormTitle');
  title.id = 'report-form-title';
  body.append(title);
  const fields = {};
  for (const [name, label] of [['student', 'reportStudent'], ['group', 'reportGroup'], ['variant', 'reportVariant']]) {
    const row = document.createElement('label');
    const input = document.createElement('input');
    input.type = 'text';
    input.id = `report-${name}`;
    input.maxLength = LONGEST;
    input.autocomplete = name === 'student' ? 'name' : 'off';
    row.append(worded(document.createElement('span'), label), input);
    body.append(row);
    fields[name] = input;
  }
  const note = worded(document.createElement('p'), 'reportFormNote');
  note.className = 'note';
  const buttons = document.createElement('p');
  buttons.className = 'buttons';
  const save = worded(document.createElement('button'), 'reportFormSave');
  save.id = 'report-form-save';
  save.value = 'save';
  const cancel = worded(document.createElement('button'), 'reportFormCancel');
  cancel.id = 'report-form-cancel';
  cancel.value = 'cancel';
  buttons.append(save, cancel);
  body.append(note, buttons);
  dialog.append(body);
  document.body.append(dialog);
  // Closed, the form gives the keyboard back to the screen at once (not to the button that opened
  // it, where an ENTER would open it again), while the report is made.
  dialog.addEventListener('close', () => {
    page.focusScreen();
    if (dialog.returnValue !== 'save') return;
    const head = { student: oneLine(fields.student.value), group: oneLine(fields.group.value), variant: oneLine(fields.variant.value) };
    keepHead(head);
    saveReport(page, head);
  });
  form = { dialog, fields, words };
  return form;
}

function askForTheHead(page) {
  const { dialog, fields, words } = reportForm(page);
  for (const [element, text] of words) element.textContent = say(text);
  const kept = keptHead();
  const learner = page.courseSystem && page.courseSystem.learnerName ? oneLine(page.courseSystem.learnerName) : '';
  fields.student.value = learner || kept.student;
  fields.group.value = kept.group;
  // The variant of the assignment on the page, where there is one; else the one kept.
  fields.variant.value = (page.assignment && page.assignment.variant()) || kept.variant;
  dialog.returnValue = '';
  dialog.showModal();
  (fields.student.value ? fields.group : fields.student).focus();
}

addControl({
  id: 'save-report',
  label: TEXTS.saveReport,
  place: 25,
  click: (page) => askForTheHead(page),
});
