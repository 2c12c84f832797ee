// "Открыть задание" (#open-assignment-button): the teacher's assignment file, opened through the
// file input #open-assignment, read by the program as the session's assignment, which the panel
// beside the picture shows (../assignment.js); the session goes on.
import { addControl } from '../controls.js';
import { TEXTS } from '../texts.js';

addControl({
  id: 'open-assignment-button',
  label: TEXTS.openAssignment,
  title: TEXTS.openAssignmentTitle,
  place: 27,
  setup(button, page) {
    const input = document.createElement('input');
    input.type = 'file';
    input.id = 'open-assignment';
    input.accept = '.toml,text/plain,application/toml';
    input.className = 'visually-hidden';
    input.tabIndex = -1;
    input.setAttribute('aria-hidden', 'true');
    button.after(input);
    input.addEventListener('change', () => {
      const file = input.files && input.files[0];
      input.value = '';
      if (file) page.assignment.open(file).finally(() => page.focusScreen());
    });
    button.input = input;
  },
  click(page, button) {
    button.input.click();
  },
});
