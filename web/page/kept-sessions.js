// The sessions the browser keeps of one program (./sessions.js decides what is kept and offered):
// one for each tab or frame that typed one, so that two tabs of a program never take each other's.
//
// A tab's session is kept under `tvlab.session.<program>.<id>` in localStorage, as
// { keys, ended, at, answers } (the key log as the characters of its bytes, whether the program
// ended, when its last key was typed, the answers given), when it began (`began`, its first key,
// ISO 8601 with its offset, for the report's head, where known) and, for a session that a course
// system could not keep, the learner it is of (`learner`). The tab knows its id across reloads from
// sessionStorage (`tvlab.tab.<program>`, the ids this tab has used, the latest first; a frame's
// with its place in the tab after it, `tvlab.tab.<program>@0`), which is the tab's own; a tab duplicated by the browser starts with a copy of it, so an id is also a
// lock (the Web Locks API) that the page holding it keeps while it is open: a page takes the
// first id of its tab that no other page holds, or a new one. Where the browser has no locks,
// the tab's id is used as it is.
//
// The key `tvlab.session.<program>` (one session for all tabs, as the page kept it before) is
// still read, offered as any other, and removed once the session was kept again under a tab's id.
// At most LIMIT sessions of a program are kept: beyond, the ones typed longest ago go, finished
// ones first.
const LIMIT = 8;

function randomId() {
  const bytes = new Uint8Array(8);
  crypto.getRandomValues(bytes);
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

function reachable(getStorage) {
  try {
    const storage = getStorage();
    storage.getItem('tvlab');
    return storage;
  } catch {
    return null;
  }
}

// Where this page's frame is in its tab: the index of each frame from the top window down, as
// '@1.0' ('' for the tab's own page), so that two frames of a tab (whose sessionStorage is one)
// keep an id each. A window of another site tells its frames' order all the same.
function framePlace() {
  const indices = [];
  try {
    for (let at = window; at.parent && at.parent !== at; at = at.parent) {
      let index = 0;
      while (index < at.parent.length && at.parent[index] !== at) ++index;
      indices.unshift(index);
    }
  } catch {
    return '';
  }
  return indices.length > 0 ? `@${indices.join('.')}` : '';
}

// A session as kept, or null where the value is none or cannot be read.
function readRecord(text, keyLimit) {
  try {
    const value = JSON.parse(text);
    if (!value || typeof value.keys !== 'string' || value.keys.length > keyLimit) return null;
    return {
      keys: value.keys,
      ended: value.ended === true,
      at: Number.isFinite(value.at) ? value.at : 0,
      answers: Number.isInteger(value.answers) ? value.answers : null,
      learner: typeof value.learner === 'string' ? value.learner : '',
      began: typeof value.began === 'string' ? value.began : '',
    };
  } catch {
    return null;
  }
}

// The kept sessions of `program`; `keyLimit` is the longest key log. Resolves once this page holds
// its tab's id.
export async function openKeptSessions(program, keyLimit) {
  const storage = reachable(() => window.localStorage);
  const tab = reachable(() => window.sessionStorage);
  const prefix = `tvlab.session.${program}.`;
  const legacyKey = `tvlab.session.${program}`;
  const tabKey = `tvlab.tab.${program}${framePlace()}`;
  const locks = typeof navigator !== 'undefined' && navigator.locks && typeof navigator.locks.request === 'function'
    ? navigator.locks : null;
  const released = new Map();  // id -> the function that lets its lock go

  // Holds the lock of `id` for as long as this page is open; false where another page holds it.
  function hold(id) {
    if (!locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      locks.request(`${prefix}${id}`, { ifAvailable: true }, (lock) => {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        resolve(true);
        return new Promise((release) => released.set(id, release));
      }).catch(() => resolve(true));  // no locks for this page (a page from disk): as without them
    });
  }
  function letGo(id) {
    const release = released.get(id);
    released.delete(id);
    if (release) release();
  }

  function tabIds() {
    try {
      const ids = JSON.parse(tab.getItem(tabKey));
      return Array.isArray(ids) ? ids.filter((id) => typeof id === 'string' && /^[0-9a-f]{16}$/.test(id)) : [];
    } catch {
      return [];
    }
  }
  function remember(id) {
    if (!tab) return;
    try {
      tab.setItem(tabKey, JSON.stringify([id, ...tabIds().filter((other) => other !== id)].slice(0, 4)));
    } catch {
      // the id holds for this page only
    }
  }

  let own = null;
  for (const id of tab ? tabIds() : []) {
    if (await hold(id)) {
      own = id;
      break;
    }
  }
  if (!own) {
    own = randomId();
    await hold(own);
  }
  remember(own);
  let legacyTaken = false;  // the old single session is continued here: removed once kept anew

  // Every kept session of the program: { id, keys, ended, at, answers, learner }, the one typed
  // last first (the old single session, whose time is not known, last).
  function all() {
    if (!storage) return [];
    const found = [];
    try {
      for (let i = 0; i < storage.length; ++i) {
        const key = storage.key(i);
        if (key === legacyKey || (key && key.startsWith(prefix))) {
          const record = readRecord(storage.getItem(key), keyLimit);
          if (record) found.push({ id: key === legacyKey ? 'legacy' : key.slice(prefix.length), ...record });
        }
      }
    } catch {
      return found;
    }
    return found.sort((a, b) => b.at - a.at);
  }

  const keyOf = (id) => (id === 'legacy' ? legacyKey : `${prefix}${id}`);

  // Makes room: the sessions beyond the limit, or one more where the storage is full, other than
  // this tab's; finished ones first, then the ones typed longest ago. False where none is left.
  function evict(beyond) {
    const others = all().filter((s) => s.id !== own)
      .sort((a, b) => (a.ended === b.ended ? a.at - b.at : a.ended ? -1 : 1));
    const count = beyond === null ? 1 : others.length + 1 - beyond;
    for (const s of others.slice(0, Math.max(0, count))) storage.removeItem(keyOf(s.id));
    return count > 0 && others.length > 0;
  }

  return {
    available: storage !== null,
    get own() {
      return own;
    },
    all,
    // Keeps this tab's session; throws where the storage refuses it even with room made.
    write({ keys, ended, answers, learner = '', began = '' }) {
      if (!storage) throw new Error('no storage');
      const value = JSON.stringify({ keys, ended, at: Date.now(), answers, ...(learner ? { learner } : {}), ...(began ? { began } : {}) });
      for (;;) {
        try {
          storage.setItem(keyOf(own), value);
          break;
        } catch (error) {
          if (!evict(null)) throw error;
        }
      }
      if (legacyTaken) {
        storage.removeItem(legacyKey);
        legacyTaken = false;
      }
      evict(LIMIT);
    },
    // This tab's session is removed (a course system keeps it again).
    forget() {
      try {
        if (storage) storage.removeItem(keyOf(own));
      } catch {
        // nothing kept, nothing to remove
      }
    },
    // The session `id` is continued in this tab: its id becomes this tab's where no other page
    // holds it, else this tab takes a new one, so that the session this tab kept before stays kept
    // (offered as any other) and the one continued is written on from here.
    async take(id) {
      if (id === own) return;
      if (id === 'legacy') {
        legacyTaken = true;
      } else if (await hold(id)) {
        letGo(own);
        own = id;
        remember(own);
        return;
      }
      const fresh = randomId();
      await hold(fresh);
      letGo(own);
      own = fresh;
      remember(own);
    },
  };
}
