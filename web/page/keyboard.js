// Keys reach the program wherever the focus is on the page: typed on the keyboard (either layout,
// the numeric keypad), pasted (Ctrl+V), or given as text by an input method or dictation. Only a
// focused button keeps its own Space and Enter, and a text field of the page (none is the
// program's) its typing. The focus rests on a hidden text field, #keyboard, which is what input
// methods and dictation need to hand over their text; it asks a touch screen for no keyboard of its
// own (inputmode none): the page's keypad serves there.
import { keyOf, keysOfText } from './keys.js';

function isTextField(element, own) {
  if (!element || element === own) return false;
  if (element.isContentEditable) return true;
  const tag = element.tagName;
  if (tag === 'TEXTAREA' || tag === 'SELECT') return true;
  return tag === 'INPUT' && !['button', 'submit', 'reset', 'checkbox', 'radio', 'file', 'range', 'color'].includes(element.type);
}

function activatesOnKey(element, key) {
  if (!element || !(key === ' ' || key === 'Enter')) return false;
  return element.tagName === 'BUTTON' || element.tagName === 'A' || element.tagName === 'SUMMARY'
    || (element.tagName === 'INPUT' && ['button', 'submit', 'reset', 'checkbox', 'radio', 'file'].includes(element.type));
}

// `codes` gives the CP866 map once the program has handed it over; `type(keys)` gives keys to the
// program; `shortcut(name)` the page's own keys (F11: 'fullscreen').
export function routeKeys({ field, codes, type, shortcut }) {
  document.addEventListener('keydown', (event) => {
    if (event.defaultPrevented) return;
    if (event.key === 'F11') {
      event.preventDefault();
      if (!event.repeat) shortcut('fullscreen');
      return;
    }
    // A key that composes a character in an input method: its text comes at the composition's end.
    if (event.isComposing || event.key === 'Process' || event.keyCode === 229) return;
    if (isTextField(event.target, field) || activatesOnKey(event.target, event.key)) return;
    const map = codes();
    if (!map) return;
    const code = keyOf(event, map);
    if (code === null) return;
    event.preventDefault();
    type([code]);
  });

  document.addEventListener('paste', (event) => {
    if (isTextField(event.target, field)) return;
    const map = codes();
    const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    event.preventDefault();
    if (map && text) type(keysOfText(text, map));
  });

  // Text that arrived in the field itself (an input method's result, dictation, a character the
  // keydown did not take): typed, and the field emptied again.
  const takeField = () => {
    const text = field.value;
    field.value = '';
    const map = codes();
    if (map && text) type(keysOfText(text, map));
  };
  field.addEventListener('compositionend', takeField);
  field.addEventListener('input', (event) => {
    if (!event.isComposing) takeField();
  });
}

// Whether keys typed now reach the program: the page has the focus and no text field of the page
// holds it. `show(on)` is told on every change.
export function watchKeyboard(field, show) {
  let last = null;
  const update = () => {
    const on = document.hasFocus() && !isTextField(document.activeElement, field);
    if (on !== last) {
      last = on;
      show(on);
    }
  };
  for (const name of ['focusin', 'focusout']) document.addEventListener(name, () => setTimeout(update, 0));
  window.addEventListener('focus', update);
  window.addEventListener('blur', update);
  update();
}
