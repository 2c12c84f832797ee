// "Проверить отчёт": a report file (the file input #check-report, which the button
// #check-report-button opens) checked as the native --check checks it: its keys replayed by an
// instance of the program of its own, beside the session on the screen, and what the replay shows
// compared with what the report holds. The verdict's line is shown in #report-check ("lab3.html:
// подтверждён, 35 кадров; ..."), in the page's language, and <body data-report-check> is
// confirmed, differs or refused afterwards.
import { addControl } from '../controls.js';
import { TEXTS, pageLanguage, say } from '../texts.js';
import { openEngine } from '../engine-link.js';
import { compileProgram } from '../loader.js';

let input = null;
let verdict = null;

function parts() {
  if (input) return;
  input = document.createElement('input');
  input.type = 'file';
  input.id = 'check-report';
  input.accept = '.html,.htm,text/html';
  input.className = 'visually-hidden';
  input.tabIndex = -1;
  verdict = document.createElement('p');
  verdict.id = 'report-check';
  verdict.setAttribute('role', 'status');
  verdict.hidden = true;
  const notice = document.getElementById('session-notice');
  if (notice) notice.after(input, verdict);
  else document.body.append(input, verdict);
}

async function check(page, file) {
  delete document.body.dataset.reportCheck;
  verdict.hidden = true;
  let outcome;
  try {
    const html = new Uint8Array(await file.arrayBuffer());
    const [wasm, link] = await Promise.all([compileProgram(page.program), openEngine(document.getElementById('screen'), page.program)]);
    const answer = await link.ask('check', { program: page.program, wasm, html, language: pageLanguage() }, [html.buffer]);
    outcome = answer.error
      ? { verdict: 'refused', line: say('checkFailed', { file: file.name, why: answer.error }) }
      : { verdict: answer.verdict, line: `${file.name}: ${answer.line}` };
  } catch (error) {
    outcome = { verdict: 'refused', line: say('checkFailed', { file: file.name, why: error && error.message ? error.message : error }) };
  }
  verdict.textContent = outcome.line;
  verdict.className = outcome.verdict;
  verdict.hidden = false;
  document.body.dataset.reportCheck = outcome.verdict;
}

addControl({
  id: 'check-report-button',
  label: TEXTS.checkReport,
  place: 26,
  setup(button, page) {
    parts();
    input.addEventListener('change', () => {
      const file = input.files && input.files[0];
      input.value = '';
      if (file) check(page, file).finally(() => page.focusScreen());
    });
  },
  click() {
    input.click();
  },
});
