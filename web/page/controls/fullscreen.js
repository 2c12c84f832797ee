// "Во весь экран" and F11, as in the window: the screen alone fills the display.
import { addControl } from '../controls.js';

addControl({
  id: 'fullscreen',
  label: 'Во весь экран',
  en: 'Full screen',
  title: 'F11',
  place: 40,
  setup(button, page) {
    page.on('fullscreen', () => page.toggleFullscreen());
    document.addEventListener('fullscreenchange', () => page.focusScreen());
  },
  click(page) {
    page.toggleFullscreen();
  },
});
