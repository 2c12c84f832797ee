// The page's controls: the buttons of the header. Each is declared by a file of its own in
// ./controls/ (every file there is part of the page's script, in the order of their names), which
// calls addControl with
//   id        the button's id (part of the automation interface)
//   label     its text, en  its English text (web/language.js); title  its tooltip (optional)
//   place     its position in the header, smaller first (the page's own use 10 to 50)
//   pressed   for a button that switches something on and off: its first state (optional)
//   setup(button, page)   once, when the page starts (optional)
//   click(page, button)   on every click
// `page` is the page's interface for its parts (./main.js): page.program, page.runtime(),
// page.start(replay keys), page.type(codes), page.focusScreen(), page.on(event, handler), page.keypad.
// The buttons keep the keyboard with the program: after a click, keys go to the screen again.
const controls = [];

export function addControl(control) {
  controls.push(control);
}

export function buildControls(container, page) {
  const sorted = [...controls].sort((a, b) => a.place - b.place);
  for (const control of sorted) {
    const button = document.createElement('button');
    button.type = 'button';
    button.id = control.id;
    button.textContent = control.label;
    if (control.en) {
      // As web/language.js keeps its texts: the Russian in data-ru, the English in data-en.
      button.dataset.ru = control.label;
      button.dataset.en = control.en;
      if (window.tvlabLanguage && window.tvlabLanguage.current() === 'en') button.textContent = control.en;
    }
    if (control.title) button.title = control.title;
    if (control.pressed !== undefined) button.setAttribute('aria-pressed', String(control.pressed));
    button.addEventListener('click', () => control.click(page, button));
    container.appendChild(button);
    if (control.setup) control.setup(button, page);
  }
}
