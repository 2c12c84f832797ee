// "Начать заново": the program from its start, in fresh memory, at any time.
import { addControl } from '../controls.js';

addControl({
  id: 'restart',
  label: 'Начать заново',
  en: 'Start again',
  place: 30,
  click(page) {
    page.start();
  },
});
