// "Цифровая клавиатура": the on-screen keypad shown or hidden (shown at first on a touch screen).
import { addControl } from '../controls.js';

addControl({
  id: 'keypad-toggle',
  label: 'Цифровая клавиатура',
  en: 'Keypad',
  place: 50,
  pressed: false,
  setup(button, page) {
    button.setAttribute('aria-controls', 'keypad');
    page.keypad.onChange((shown) => button.setAttribute('aria-pressed', String(shown)));
  },
  click(page) {
    page.keypad.show(!page.keypad.shown());
    page.focusScreen();
  },
});
