// The page of one tvlab program: starts the program (./loader.js, ./program.js) in its engine
// (./engine-link.js: a worker that runs it and paints the canvas, ./engine.js), keeps the canvas's
// size and the line cursor (./canvas.js), feeds the program keys (./keyboard.js, the keypad), tells
// screen readers what is new (./announce.js), keeps the session as its key log (./sessions.js),
// shows the assignment beside the picture (./assignment.js) and builds the header's buttons
// (./controls.js).
//
// The automation interface (tests and users' scripts rely on it): the canvas #screen, the text
// mirror #screen-text, the buttons of the header (#save-frame, #save-text, #restart, #fullscreen,
// #keypad-toggle, ...), and on <body> data-state = running | waiting-key | waiting-line | ended
// (| choosing, ./sessions.js), with data-status = the exit status once ended, and data-replaying
// while a replay runs; keys typed anywhere on the page reach the program; and
// window.tvlabScreen.pixels(), a promise of the canvas's pixels as they are now ({ width, height,
// data }, RGBA bytes: the canvas is painted by the engine and cannot be read on the page), and
// window.tvlabScreen.paintedIn(), a promise of where: 'worker', or 'page' where no worker can.
import { Announcer } from './announce.js';
import { createAssignment } from './assignment.js';
import { ScreenCanvas } from './canvas.js';
import { buildControls } from './controls.js';
import { ENTER, cp866Codes, keyNamed } from './keys.js';
import { routeKeys, watchKeyboard } from './keyboard.js';
import { openEngine } from './engine-link.js';
import { LoadError, compileProgram } from './loader.js';
import { RunningProgram } from './program.js';
import { connectCourseSystem } from './course-system.js';
import { createSessions } from './sessions.js';
import { PictureZoom } from './zoom.js';
import { pageLanguage, say } from './texts.js';

const body = document.body;
const program = body.dataset.program;
const element = (id) => document.getElementById(id);
const mirror = element('screen-text');
const field = element('keyboard');
const loading = element('loading');
const hint = element('hint');
const endedNotice = element('ended');
const keypad = element('keypad');
const touch = window.matchMedia('(pointer: coarse)').matches;

const canvas = element('screen');
// The program's engine and its WebAssembly are made ready at once, each in its own time, whether
// or not the page starts the program now.
openEngine(canvas, program);
compileProgram(program).catch(() => {});
const screen = new ScreenCanvas(canvas, element('cursor'));
const announcer = new Announcer(element('announce'));
let codes = null;
let runtime = null;

// ---- events for the page's parts --------------------------------------------------------------
// start(runtime), typed(code, runtime) for every key the page hands the program, wait(state,
// runtime), ended(status, runtime), fullscreen(), and each of the program's own events as
// (event, runtime) under its name (./events.js: transcript, session, replay-ended, log-refused,
// assignment), and assignment-outcome (the goals' state at a wait, ./program.js).
const handlers = new Map();
function on(event, handler) {
  if (!handlers.has(event)) handlers.set(event, []);
  handlers.get(event).push(handler);
}
function emit(event, ...args) {
  for (const handler of handlers.get(event) || []) handler(...args);
}

function setState(state) {
  if (body.dataset.state !== state) body.dataset.state = state;
}

// ---- what the page shows around the screen ----------------------------------------------------

// The hint under the picture at each state (./texts.js, in the page's language).
const HINTS = {
  'waiting-line': touch ? 'waitingLineTouch' : 'waitingLine',
  'waiting-key': touch ? 'waitingKeyTouch' : 'waitingKey',
  running: 'running',
};

let shownHint = null;
function showHint(state) {
  const text = HINTS[state] ? say(HINTS[state]) : '';
  if (shownHint !== text) hint.textContent = text;
  shownHint = text;
}

function showText(current) {
  if (current === runtime) mirror.textContent = current.screen;
}

function showEnded(how) {
  endedNotice.querySelector('.how').textContent = how;
  endedNotice.hidden = false;
}

// ---- the keypad: it types as the keyboard does and keeps the keyboard with the screen ----------

const keypadListeners = [];
const keypadControl = {
  shown: () => !keypad.hidden,
  show(shown) {
    keypad.hidden = !shown;
    for (const listener of keypadListeners) listener(shown);
  },
  onChange: (listener) => keypadListeners.push(listener),
};
keypad.addEventListener('pointerdown', (event) => event.preventDefault());
keypad.addEventListener('click', (event) => {
  const button = event.target.closest('button[data-key]');
  if (!button) return;
  type([Number(button.dataset.key)]);
  focusScreen();
});

// ---- the program ------------------------------------------------------------------------------

function type(keys) {
  if (!runtime) return;
  openMenu(false);
  for (const code of keys) runtime.key(code);
}

function focusScreen() {
  field.focus({ preventScroll: true });
}

const hooks = {
  attached(current) {
    if (codes) return;
    codes = cp866Codes(current.chars);
    // The keypad's buttons type the keys they name (web/program.html), or their characters.
    for (const button of keypad.querySelectorAll('button')) {
      button.dataset.key = String(keyNamed(button.dataset.keyName || button.textContent, codes));
    }
  },
  text: (current) => showText(current),
  cursor: (current) => screen.placeCursor(current),
  painted(afterReplay, current) {
    if (afterReplay) performance.mark('tvlab-replay-painted');  // the one painting after a replay, for the benchmarks
    if (!loading.hidden && current === runtime && !current.replaying) {
      loading.hidden = true;
      performance.mark('tvlab-first-frame');  // for the benchmarks
      setTimeout(registerServiceWorker, 1000);
    }
  },
  waiting(state, current) {
    setState(state);
    showHint(state);
    announcer.at(current.screen, current.inLine);
    emit('wait', state, current);
  },
  running() {
    setState('running');
    showHint('running');
  },
  typed(code, current) {
    emit('typed', code, current);
  },
  event(event, current) {
    if (event.type === 'replay-ended') delete body.dataset.replaying;
    emit(event.type, event, current);
  },
  ended(status, current) {
    body.dataset.status = String(status);
    setState('ended');
    showHint('ended');
    showEnded(say(status === 1 ? 'endedAfterError' : 'ended'));
    announcer.say(endedNotice.querySelector('.how').textContent);
    emit('ended', status, current);
  },
  failed: (error, current) => failed(current, error),
};

// The program could not be loaded, or failed while it ran: said in the picture and below it.
function failed(current, error) {
  if (!current.live) return;
  const loadFailure = error instanceof LoadError;
  if (!loadFailure) console.error(error);
  const why = error && error.message ? error.message : String(error);
  const message = loadFailure ? say('didNotLoad', { why: pageLanguage() === 'en' ? error.english : error.message }) : say('stoppedOnError', { why });
  loading.textContent = message;
  loading.classList.add('failure');
  loading.hidden = false;
  current.retire();
  delete body.dataset.replaying;
  body.dataset.status = '2';
  setState('ended');
  showHint('ended');
  showEnded(say(loadFailure ? 'didNotStart' : 'stopped'));
  announcer.say(message);
  emit('ended', 2, current);
}

// Starts the program anew, with the key log (a Uint8Array) replayed first.
function start(log = new Uint8Array(0)) {
  if (runtime) runtime.retire();
  const current = new RunningProgram(hooks);
  current.replay(log);
  runtime = current;
  if (current.replaying) body.dataset.replaying = '';
  else delete body.dataset.replaying;
  endedNotice.hidden = true;
  loading.textContent = say('loading');
  loading.classList.remove('failure');
  loading.hidden = false;
  delete body.dataset.status;
  setState('running');
  showHint('running');
  mirror.textContent = '';
  announcer.reset();
  screen.show(current);
  emit('start', current);
  const language = window.tvlabLanguage ? window.tvlabLanguage.current() : 'ru';
  Promise.all([compileProgram(program), openEngine(canvas, program), page.assignment.file()])
    .then(([wasm, link, assignment]) => {
      screen.attach(link);
      current.start(link, program, wasm, language, assignment);
    })
    .catch((error) => failed(current, error));
  focusScreen();
}

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  else if (element('stage').requestFullscreen) element('stage').requestFullscreen().catch(() => {});
  focusScreen();
}

// Tapping or clicking the picture gives the keyboard to the screen; at a frame that waits for a
// key ("ENTER"), it moves on. Where the picture is too small to read, a double tap enlarges it
// instead (./zoom.js).
const zoom = new PictureZoom(element('picture'), element('cursor'),
  () => (runtime && runtime.canvas ? runtime.canvas.picture.w / runtime.canvas.width : null));
element('picture').addEventListener('click', (event) => {
  focusScreen();
  zoom.tapped(() => {
    if (body.dataset.state === 'waiting-key') type([ENTER]);
  }, { x: event.clientX, y: event.clientY });
});

const page = {
  program,
  runtime: () => runtime,
  start: (log) => start(log),
  type,
  focusScreen,
  toggleFullscreen,
  setState,
  // Nothing runs while the page waits for the choice between continuing a session and a new start.
  choosing() {
    setState('choosing');
    loading.hidden = true;
    showHint('choosing');
  },
  on,
  keypad: keypadControl,
};
// Inside a course's learning system the page talks to it (./course-system.js): the learner's name
// (for the report's head), and the session kept in the system. Read before the program starts.
const courseSystem = connectCourseSystem();
page.courseSystem = courseSystem.system || null;
// What the page learned of the system, for tests and scripts: its version, the learner and the mode.
window.tvlabCourseSystem = page.courseSystem && Object.freeze({
  version: page.courseSystem.version,
  learnerName: page.courseSystem.learnerName,
  learnerId: page.courseSystem.learnerId,
  mode: page.courseSystem.mode,
});
// The assignment (?assignment= of the address, or a file opened), read by the program at its start.
page.assignment = createAssignment(page, { panel: element('assignment'), notice: element('assignment-notice') });
page.sessions = createSessions(page, { refusal: courseSystem.problem || null });

// A compact header: the buttons behind "Меню", folded again after one is used, on a tap outside
// the header, on Escape (which then goes no further) and when a key is typed.
const header = document.querySelector('header');
const menuToggle = element('menu-toggle');
const menuOpen = () => header.classList.contains('menu-open');
function openMenu(open) {
  if (open === menuOpen()) return;
  header.classList.toggle('menu-open', open);
  menuToggle.setAttribute('aria-expanded', String(open));
}
menuToggle.addEventListener('click', () => openMenu(!menuOpen()));
element('controls').addEventListener('click', (event) => {
  if (event.target.closest('button')) openMenu(false);
});
document.addEventListener('pointerdown', (event) => {
  if (!header.contains(event.target)) openMenu(false);
});
window.addEventListener('keydown', (event) => {
  if (event.key !== 'Escape' || !menuOpen()) return;
  event.preventDefault();
  openMenu(false);
  focusScreen();
}, true);

routeKeys({ field, codes: () => codes, type, shortcut: (name) => emit(name) });
watchKeyboard(field, (on) => { body.dataset.keyboard = on ? 'screen' : 'away'; });
buildControls(element('controls'), page);
endedNotice.querySelector('.again').addEventListener('click', () => page.sessions.restartFresh());
// A change of language starts the program again in it, with the session's keys replayed up to
// where it was.
if (window.tvlabLanguage) window.tvlabLanguage.onChange(() => page.sessions.restartWithThisLog());
keypadControl.show(touch);

// The site installs as an app and works offline through its service worker (not a page opened
// from disk, nor the single-file page, which has no manifest). It is registered once the program
// shows its first frame, so that its download of the site does not hold up the program's.
let serviceWorkerAsked = false;
function registerServiceWorker() {
  if (serviceWorkerAsked) return;
  serviceWorkerAsked = true;
  if ('serviceWorker' in navigator && document.querySelector('link[rel="manifest"]') && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}

// The canvas's pixels for tests and scripts, read where it is painted, and where that is.
window.tvlabScreen = {
  pixels: () => openEngine(canvas, program).then((link) => link.ask('pixels')),
  paintedIn: () => openEngine(canvas, program).then((link) => link.where),
};

page.sessions.open();
