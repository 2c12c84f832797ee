// Keys: what the program is typed with. A key is a CP866 code, as the native displays pass them:
// ENTER 13, Backspace 8, and every character the program can show.

// The numeric keypad types its digit and point with Num Lock on or off.
const KEYPAD_CODES = {
  Numpad0: 48, Numpad1: 49, Numpad2: 50, Numpad3: 51, Numpad4: 52,
  Numpad5: 53, Numpad6: 54, Numpad7: 55, Numpad8: 56, Numpad9: 57, NumpadDecimal: 46,
};

export const ENTER = 13;
export const BACKSPACE = 8;

// The map from a character to its CP866 code, from the characters of codes 32 to 255 in order
// (the program hands them over; a character that two codes show is typed as the first).
export function cp866Codes(chars) {
  const codes = new Map();
  [...chars].forEach((ch, i) => {
    if (!codes.has(ch)) codes.set(ch, 32 + i);
  });
  return codes;
}

// The key a keydown event types, or null when it types none (function keys, arrows, a character
// without a CP866 code). Shortcuts with Ctrl, Alt or the Meta key belong to the browser; AltGr
// types characters.
export function keyOf(event, codes) {
  if (event.ctrlKey || event.metaKey) return null;
  if (event.altKey && !(event.getModifierState && event.getModifierState('AltGraph'))) return null;
  if (event.key === 'Enter') return ENTER;  // the main Enter and the keypad's
  if (event.key === 'Backspace') return BACKSPACE;
  if (event.code in KEYPAD_CODES) return KEYPAD_CODES[event.code];
  const chars = [...event.key];
  if (chars.length === 1 && codes.has(event.key)) return codes.get(event.key);
  return null;
}

// The keys that a piece of text types (pasted, or from an input method or dictation): each
// character its code, a line end (LF, CR or CR LF) one ENTER; characters without a code are left
// out, as a keyboard without them would type nothing.
export function keysOfText(text, codes) {
  const keys = [];
  const chars = [...text.replace(/\r\n?/g, '\n')];
  for (const ch of chars) {
    if (ch === '\n') keys.push(ENTER);
    else if (codes.has(ch)) keys.push(codes.get(ch));
  }
  return keys;
}
