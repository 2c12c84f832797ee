// The key mapping under Node: keydown events and typed text to the CP866 codes the programs read.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { cp866Codes, keyOf, keysOfText } from '../../page/keys.js';

// The characters of CP866 codes 32 to 255, from the WHATWG decoder of IBM866: the same list the
// program hands to the page.
const chars = new TextDecoder('ibm866').decode(Uint8Array.from({ length: 224 }, (_, i) => 32 + i));
const codes = cp866Codes(chars);

const event = (key, code = '', modifiers = {}) => ({
  key, code, ctrlKey: false, metaKey: false, altKey: false, ...modifiers,
  getModifierState: (name) => name === 'AltGraph' && Boolean(modifiers.altGraph),
});

test('keydown events: the key each types, or none', () => {
  const cases = [
    [event('Enter', 'Enter'), 13, 'the main Enter'],
    [event('Enter', 'NumpadEnter'), 13, "the keypad's Enter"],
    [event('Backspace', 'Backspace'), 8, 'Backspace'],
    [event('5', 'Digit5'), 53, 'a digit'],
    [event('ArrowDown', 'Numpad2'), 50, 'the keypad with Num Lock off'],
    [event('Delete', 'NumpadDecimal'), 46, "the keypad's point with Num Lock off"],
    [event('2', 'Numpad2'), 50, 'the keypad with Num Lock on'],
    [event(',', 'Comma'), 44, 'the comma'],
    [event('-', 'Minus'), 45, 'the minus'],
    [event('z', 'KeyZ'), 122, 'a Latin letter'],
    [event('й', 'KeyQ'), 0xa9, 'a Russian letter (CP866 0xA9)'],
    [event('Ё', 'Backquote'), 0xf0, 'Ё (CP866 0xF0)'],
    [event('€', 'KeyE', { altKey: true, altGraph: true }), null, 'a character without a CP866 code'],
    [event('@', 'KeyQ', { altKey: true, altGraph: true }), 64, 'AltGr types its character'],
    [event('v', 'KeyV', { ctrlKey: true }), null, 'Ctrl+V belongs to the browser (paste)'],
    [event('r', 'KeyR', { metaKey: true }), null, 'a Meta shortcut'],
    [event('f', 'KeyF', { altKey: true }), null, 'an Alt shortcut'],
    [event('F5', 'F5'), null, 'a function key'],
    [event('Tab', 'Tab'), null, 'Tab moves the focus'],
    [event('Shift', 'ShiftLeft'), null, 'a modifier alone'],
  ];
  for (const [e, expected, what] of cases) assert.equal(keyOf(e, codes), expected, what);
});

test('typed text: a key per character, one ENTER per line end of any kind, nothing for the rest', () => {
  const cases = [
    ['30\n', [51, 48, 13]],
    ['1,0.6\r\n2,0.635\r\n', [49, 44, 48, 46, 54, 13, 50, 44, 48, 46, 54, 51, 53, 13]],
    ['7\r8\r', [55, 13, 56, 13]],
    ['ая', [0xa0, 0xef]],
    ['5€6', [53, 54]],
    ['', []],
  ];
  for (const [text, keys] of cases) assert.deepEqual(keysOfText(text, codes), keys, JSON.stringify(text));
});

test('a character that two codes show is typed as the first', () => {
  const twice = cp866Codes('ab a');
  assert.equal(twice.get('a'), 32);
  assert.equal(twice.get(' '), 34);
});
