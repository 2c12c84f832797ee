// The assignment on the page: a teacher's file of the program's variant, given data and goals
// (docs/assignments.md), named by the page's address (?assignment=<a file of the site>) or opened
// by the student ("Открыть задание", ./controls/open-assignment.js). The program reads it, with the
// same code as the native --assignment (services/browser/browser_assignment.cpp): the page hands it
// the file's bytes when it starts, or while it runs when one is opened, and never reads TOML
// itself. The panel #assignment, beside the picture in a wide window and under it in a narrow one
// (never over it: web/tvlab.css), shows the title, the variant, the text, the given data and the
// goals, each with its state as the program evaluates it at every wait for input: not reached yet,
// or the value reached, met or not; then the score and the pass mark. A wrong file is refused with
// its line and column in #assignment-notice; the assignment there was stays. Inside a course
// system the score goes to the system (./sessions.js, ./course-system.js).
//
// Automation interface: #assignment (hidden without an assignment) with data-score, data-passed
// (true | false) and data-given (given | missing | other) once evaluated; each goal
// li[data-goal="1"] with data-met (true | false) and data-key (the result that met it, else the
// last reached; absent while not reached), its state in .state; #assignment-notice, a file refused
// or not loaded; <body data-assignment="shown"> while the panel is shown.
import { siteFile } from './site-file.js';
import { say } from './texts.js';

// A teacher's file is a few kilobytes; a larger one is no assignment and is not handed over.
const LARGEST = 1 << 20;

const element = (tag, className, text) => {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
};

// `page`: page.on(event, handler) for start, assignment, assignment-outcome; page.runtime();
// page.sessions (restartWithThisLog, score).
export function createAssignment(page, { panel, notice }) {
  let file = null;      // { name, bytes } handed to every start of the program
  let shown = null;     // the assignment as the program read it last
  let outcome = null;   // the goals' state last evaluated
  let goalItems = [];
  let scoreLine = null;
  let givenLine = null;
  const body = document.body;

  function tell(text) {
    notice.textContent = text;
    notice.hidden = !text;
  }

  const refusalOf = (name, refused) => say('assignmentRefused', { file: name, line: refused.line, column: refused.column, message: refused.message });

  // The panel for the assignment as the program read it, in the page's language.
  function build(a) {
    shown = a;
    body.dataset.assignment = 'shown';
    const heading = element('h2', '', a.title || say('assignmentHeading'));
    heading.id = 'assignment-title';
    const parts = [heading];
    if (a.variant) parts.push(element('p', 'variant', say('assignmentVariant', { variant: a.variant })));
    for (const paragraph of a.text.split(/\n\s*\n/).map((p) => p.trim()).filter(Boolean)) parts.push(element('p', 'text', paragraph));
    if (a.values.length || a.points.length) {
      parts.push(element('h3', '', say('assignmentGiven')));
      const list = element('ul', 'given');
      for (const [result, value] of a.values) list.append(element('li', '', `${result} = ${value}`));
      for (const { figure, series, points } of a.points) {
        const item = element('li', '', `${series > 1 ? `${figure} (${series})` : figure}: ${points.map(([x, y]) => `(${x}; ${y})`).join(', ')}`);
        list.append(item);
      }
      parts.push(list);
      givenLine = element('p', 'given-state');
      parts.push(givenLine);
    } else {
      givenLine = null;
    }
    parts.push(element('h3', '', say('assignmentGoals')));
    const goals = element('ol', 'goals');
    goalItems = a.goals.map((goal, i) => {
      const item = element('li');
      item.dataset.goal = String(i + 1);
      item.append(element('span', 'condition', goal.condition));
      if (goal.weight !== 1) item.append(' ', element('span', 'weight', say('assignmentWeight', { weight: goal.weight })));
      if (goal.text) item.append(element('span', 'words', goal.text));
      item.append(element('span', 'state'));
      goals.append(item);
      return item;
    });
    parts.push(goals);
    scoreLine = element('p', 'score');
    parts.push(scoreLine);
    panel.replaceChildren(...parts);
    panel.hidden = false;
    showOutcome();
  }

  function showOutcome() {
    if (!shown) return;
    const o = outcome;
    goalItems.forEach((item, i) => {
      const g = o && o.goals[i];
      const state = item.querySelector('.state');
      if (!g || !g.reached) {
        item.dataset.met = 'false';
        delete item.dataset.key;
        state.textContent = say('goalNotReached');
      } else {
        item.dataset.met = String(g.met);
        item.dataset.key = g.key;
        state.textContent = say(g.met ? 'goalMet' : 'goalMissed', { key: g.key, value: g.shown });
      }
    });
    if (o) {
      panel.dataset.score = String(o.score);
      panel.dataset.passed = String(o.passed);
      panel.dataset.given = o.given;
    } else {
      for (const name of ['score', 'passed', 'given']) delete panel.dataset[name];
    }
    const score = o ? o.score : 0;
    scoreLine.textContent = say('assignmentScore', { score, pass: shown.pass });
    scoreLine.append(' ', element('strong', '', say(o && o.passed ? 'assignmentPassed' : 'assignmentNotPassed')));
    scoreLine.classList.toggle('passed', Boolean(o && o.passed));
    if (givenLine) {
      const given = o ? o.given : 'missing';
      givenLine.textContent = given === 'given' ? say('givenEntered') : given === 'other' ? say('givenOther', { what: o.notGiven }) : say('givenMissing');
      givenLine.dataset.given = given;
    }
  }

  // What the program said of a file it read: the panel, or the refusal (the panel as it was).
  function heard(read, name) {
    if (read.refused) {
      tell(refusalOf(name, read.refused));
      return false;
    }
    tell('');
    build(read);
    return true;
  }

  page.on('assignment', ({ assignment: read }) => {
    if (heard(read, file ? file.name : '')) return;
    // The file the page started with is refused: the session goes on without it.
    file = null;
    shown = null;
    outcome = null;
    panel.hidden = true;
    panel.replaceChildren();
    delete body.dataset.assignment;
  });
  page.on('assignment-outcome', ({ outcome: evaluated }) => {
    outcome = evaluated;
    showOutcome();
    if (page.sessions) page.sessions.score(outcome);
  });
  page.on('start', () => {
    // The new start reads the file again and evaluates it anew; the panel stays until it has.
    outcome = null;
  });

  const tooLarge = (name) => say('assignmentNotLoaded', { file: name, why: say('assignmentTooLarge') });

  // ---- the file of the page's address --------------------------------------------------------
  // A promise of the file for the first start: the address's ?assignment=, fetched from the site.
  async function fromAddress() {
    const name = new URLSearchParams(window.location.search).get('assignment');
    if (!name) return;
    const url = siteFile(name);
    if (!url) {
      tell(say('assignmentNotOfSite', { file: name }));
      return;
    }
    try {
      const response = await fetch(url, { credentials: 'same-origin', cache: 'no-cache' });
      if (!response.ok) throw new Error(say('notReceived', { file: name, status: response.status }));
      if (!siteFile(response.url || url.href)) throw new Error(say('assignmentNotOfSite', { file: name }));
      const bytes = new Uint8Array(await response.arrayBuffer());
      if (bytes.length > LARGEST) {
        tell(tooLarge(name));
        return;
      }
      file = { name, bytes };
    } catch (error) {
      const why = window.location.protocol === 'file:' ? say('assignmentFromDisk') : error.message;
      tell(say('assignmentNotLoaded', { file: name, why }));
    }
  }
  const first = fromAddress();

  return {
    // The file for a start of the program (its bytes, a copy), or null; once the address's is read.
    async file() {
      await first;
      return file ? file.bytes.slice() : null;
    },
    // The last goals' state evaluated, or null.
    outcome: () => (shown ? outcome : null),
    // The variant of the assignment shown, for the report's head; '' without one.
    variant: () => (shown ? shown.variant : ''),
    // A file the student opened (a File): read by the program now, the session going on; where the
    // program has not started yet, at its start.
    async open(opened) {
      if (opened.size > LARGEST) {
        tell(tooLarge(opened.name));
        return;
      }
      const bytes = new Uint8Array(await opened.arrayBuffer());
      const runtime = page.runtime();
      const answer = runtime ? await runtime.useAssignment(bytes.slice()) : null;
      if (!answer) {
        // Nothing running to read it: the program starts again with it, at the same place.
        file = { name: opened.name, bytes };
        page.sessions.restartWithThisLog();
        return;
      }
      if (!heard(answer.assignment, opened.name)) return;
      file = { name: opened.name, bytes };
      outcome = answer.outcome;
      showOutcome();
      if (outcome) page.sessions.score(outcome);
    },
  };
}
