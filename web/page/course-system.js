// The page inside a course's learning system (Moodle, ILIAS, Canvas, ...), which shows it as an
// activity of a SCORM package (web/make-scorm.mjs) and hands it the system's SCORM API: `API` in
// SCORM 1.2, `API_1484_11` in SCORM 2004, an object of one of the windows around the page's frame.
// connectCourseSystem() finds it where the standard's discovery looks (the parent windows, up the
// frames, then the window that opened this one and its parents), initialises it and reads what
// the page uses: the learner's name and id, and the mode of the attempt. Outside a system it
// finds nothing and the page works on its own.
//
// The page keeps the session in the system (./sessions.js): the key log in cmi.suspend_data, the
// completion, the time of this session and, on leaving, how it was left. Each edition names the
// same things differently, and differs in a few values; EDITIONS holds both, and the rest of the
// page speaks only of `suspendData`, `completion`, `exit` and the other names of that table. The
// score of an assignment (./assignment.js) is more of the same: scoreValues() gives its elements
// (1.2: cmi.core.score.raw with .min and .max; 2004: cmi.score.raw, .min, .max and .scaled, and
// cmi.success_status), which record() sets.
const EDITIONS = [
  {
    version: '2004',
    object: 'API_1484_11',
    calls: {
      initialize: 'Initialize', get: 'GetValue', set: 'SetValue', commit: 'Commit',
      terminate: 'Terminate', lastError: 'GetLastError', errorString: 'GetErrorString',
    },
    elements: {
      learnerName: 'cmi.learner_name', learnerId: 'cmi.learner_id', mode: 'cmi.mode',
      suspendData: 'cmi.suspend_data', completion: 'cmi.completion_status', exit: 'cmi.exit',
      sessionTime: 'cmi.session_time',
      scoreRaw: 'cmi.score.raw', scoreMin: 'cmi.score.min', scoreMax: 'cmi.score.max',
      scoreScaled: 'cmi.score.scaled', success: 'cmi.success_status',
    },
    suspendLimit: 64000,                // characters of cmi.suspend_data
    done: ['completed'],                // a completion that a new session does not take back
    normalExit: 'normal',               // the attempt ends with this session
    notInitialised: '403',              // GetValue of an element the system has no value for yet
    // ISO 8601 duration, to a hundredth of a second.
    duration: (s) => `PT${Math.floor(s / 3600)}H${Math.floor(s / 60) % 60}M${(s % 60).toFixed(2)}S`,
    depth: 500,                         // how many parent windows the discovery climbs
  },
  {
    version: '1.2',
    object: 'API',
    calls: {
      initialize: 'LMSInitialize', get: 'LMSGetValue', set: 'LMSSetValue', commit: 'LMSCommit',
      terminate: 'LMSFinish', lastError: 'LMSGetLastError', errorString: 'LMSGetErrorString',
    },
    elements: {
      learnerName: 'cmi.core.student_name', learnerId: 'cmi.core.student_id', mode: 'cmi.core.lesson_mode',
      suspendData: 'cmi.suspend_data', completion: 'cmi.core.lesson_status', exit: 'cmi.core.exit',
      sessionTime: 'cmi.core.session_time',
      scoreRaw: 'cmi.core.score.raw', scoreMin: 'cmi.core.score.min', scoreMax: 'cmi.core.score.max',
    },
    suspendLimit: 4096,
    done: ['completed', 'passed', 'failed'],
    normalExit: '',
    notInitialised: null,
    // HHHH:MM:SS.SS
    duration: (s) => `${String(Math.floor(s / 3600)).padStart(4, '0')}:${String(Math.floor(s / 60) % 60).padStart(2, '0')}:${(s % 60).toFixed(2).padStart(5, '0')}`,
    depth: 7,
  },
];

// A call that the system refused: its error code and the system's words for it.
export class CourseSystemError extends Error {
  constructor(code, text) {
    super(text ? `${code}: ${text}` : String(code));
    this.code = code;
  }
}

// The window's object `name`, or null; a window of another site cannot be looked into.
function objectOf(win, name) {
  try {
    const found = win[name];
    return found && typeof found === 'object' ? found : null;
  } catch {
    return null;
  }
}

function parentOf(win) {
  try {
    return win.parent && win.parent !== win ? win.parent : null;
  } catch {
    return null;
  }
}

// The standard's discovery: this window and its parents, up to the edition's depth; then the
// window that opened the top one, and its parents.
function discover(win, edition) {
  const climb = (start) => {
    let at = start;
    for (let steps = 0; at && steps <= edition.depth; ++steps, at = parentOf(at)) {
      const api = objectOf(at, edition.object);
      if (api && typeof api[edition.calls.initialize] === 'function') return api;
    }
    return null;
  };
  const found = climb(win);
  if (found) return found;
  let top = win;
  for (let up = parentOf(top); up; up = parentOf(top)) top = up;
  let opener = null;
  try {
    opener = top.opener || null;
  } catch {
    opener = null;
  }
  return opener ? climb(opener) : null;
}

export class CourseSystem {
  constructor(api, edition, clock = () => performance.now()) {
    this.api = api;
    this.edition = edition;
    this.version = edition.version;
    this.suspendLimit = edition.suspendLimit;
    this.clock = clock;
    this.started = clock();
    this.terminated = false;
    this.learnerName = '';
    this.learnerId = '';
    this.mode = 'normal';
    this.completion = '';
  }

  // ---- the calls, each checked ----------------------------------------------------------------
  // Each call's answer is a string ("true", "false", a value) or, of some systems, a boolean.
  failure() {
    const { calls } = this.edition;
    let code = '0';
    try {
      code = String(this.api[calls.lastError]());
    } catch {
      return new CourseSystemError('?', '');
    }
    if (code === '0' || code === '') return null;
    let text = '';
    try {
      text = String(this.api[calls.errorString](code) || '');
    } catch {
      text = '';
    }
    return new CourseSystemError(code, text);
  }

  // A call that answers true or false; throws CourseSystemError when it failed.
  act(call, ...args) {
    let answer;
    try {
      answer = this.api[this.edition.calls[call]](...args);
    } catch (error) {
      throw new CourseSystemError('?', error && error.message ? error.message : String(error));
    }
    if (String(answer) !== 'true') throw this.failure() || new CourseSystemError('?', String(answer));
  }

  // The value of an element of the table; '' where the system has none.
  get(name) {
    let value;
    try {
      value = this.api[this.edition.calls.get](this.edition.elements[name]);
    } catch (error) {
      throw new CourseSystemError('?', error && error.message ? error.message : String(error));
    }
    const failed = this.failure();
    if (failed && failed.code !== this.edition.notInitialised) throw failed;
    return failed ? '' : String(value ?? '');
  }

  set(name, value) {
    this.act('set', this.edition.elements[name], String(value));
  }

  // ---- what the page does with them -----------------------------------------------------------
  // At the start: what the system says of the learner and the attempt.
  begin() {
    this.act('initialize', '');
    // A value the system cannot give is left out: the page works without it.
    const read = (name) => {
      try {
        return this.get(name);
      } catch {
        return '';
      }
    };
    this.learnerName = read('learnerName');
    this.learnerId = read('learnerId');
    this.mode = read('mode') || 'normal';
    this.completion = read('completion');
  }

  // The attempt is one to look at again: the system keeps nothing of it.
  get reviewing() {
    return this.mode === 'review';
  }

  get done() {
    return this.edition.done.includes(this.completion);
  }

  // The key log the system keeps for the attempt ('' where none).
  keptLog() {
    return this.get('suspendData');
  }

  // Sets the given elements ({ suspendData, completion, exit }), the time of this session so far,
  // and commits. Throws CourseSystemError for the first call that failed; the next record sets
  // everything again.
  record(values) {
    if (this.reviewing || this.terminated) return;
    for (const [name, value] of Object.entries(values)) {
      if (value !== undefined) this.set(name, value);
    }
    this.set('sessionTime', this.edition.duration(Math.max(0, this.clock() - this.started) / 1000));
    this.act('commit', '');
    if (values.completion) this.completion = values.completion;
  }

  // The elements of an assignment's score (0 to 100) for record(): the raw score between its least
  // and greatest, and where the edition has them, the score scaled to 0 to 1 and whether it passed
  // (reached the assignment's pass mark).
  scoreValues({ score, passed }) {
    const values = { scoreRaw: score, scoreMin: 0, scoreMax: 100 };
    if (this.edition.elements.scoreScaled) values.scoreScaled = score / 100;
    if (this.edition.elements.success) values.success = passed ? 'passed' : 'failed';
    return values;
  }

  // The session began: incomplete, unless the attempt was done already.
  startedSession() {
    return this.done ? null : 'incomplete';
  }

  // The program ended normally: completed, or what the attempt was already done with.
  endedSession() {
    return this.done ? null : 'completed';
  }

  // The page is left: the last log, how it was left (ended or to be resumed), and the end of the
  // communication. Whatever fails here, the page is gone; nothing is said.
  leave({ suspendData, ended }) {
    if (this.terminated) return;
    try {
      if (!this.reviewing) {
        if (suspendData !== undefined) this.set('suspendData', suspendData);
        this.set('exit', ended ? this.edition.normalExit : 'suspend');
        this.set('sessionTime', this.edition.duration(Math.max(0, this.clock() - this.started) / 1000));
      }
    } catch {
      // The terminate below still commits what the system took.
    }
    this.terminated = true;
    try {
      this.act('terminate', '');
    } catch {
      // nothing to be done: the page is being left
    }
  }
}

// The course system around the page: { system } with a CourseSystem once initialised, { problem }
// (a CourseSystemError) where the system's API was found but refused to start, or {} outside a system.
export function connectCourseSystem(win = window) {
  for (const edition of EDITIONS) {
    const api = discover(win, edition);
    if (!api) continue;
    const system = new CourseSystem(api, edition);
    try {
      system.begin();
      return { system };
    } catch (error) {
      return { problem: error };
    }
  }
  return {};
}
