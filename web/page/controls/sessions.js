// The session's buttons (../sessions.js): "Продолжить сеанс" (shown while an unfinished kept
// session is not the one on the screen), "Шаг назад", "Ссылка на сеанс", "Сохранить ввод" and
// "Открыть ввод" (which opens the file input #open-keys); beside "Продолжить сеанс", the list of the
// sessions offered (#kept-sessions), where there are several.
import { addControl } from '../controls.js';
import { TEXTS, pageLanguage } from '../texts.js';

addControl({
  id: 'continue',
  label: TEXTS.continueSession,
  place: 31,
  setup(button, page) {
    button.hidden = true;
    page.sessions.bind('continue', button);
    // Where several sessions are kept, the list of them says which one it continues.
    const list = document.createElement('select');
    list.id = 'kept-sessions';
    list.hidden = true;
    list.setAttribute('data-ru-aria-label', TEXTS.keptSessions.ru);
    list.setAttribute('data-en-aria-label', TEXTS.keptSessions.en);
    list.setAttribute('aria-label', TEXTS.keptSessions[pageLanguage()]);
    button.after(list);
    page.sessions.bind('list', list);
  },
  click(page) {
    page.sessions.continueKept();
  },
});

addControl({
  id: 'step-back',
  label: TEXTS.stepBack,
  title: TEXTS.stepBackTitle,
  place: 32,
  setup(button, page) {
    button.disabled = true;
    page.sessions.bind('stepBack', button);
  },
  click(page) {
    page.sessions.stepBack();
  },
});

addControl({
  id: 'share-link',
  label: TEXTS.shareLink,
  place: 33,
  setup(button, page) {
    button.disabled = true;
    page.sessions.bind('share', button);
  },
  click(page) {
    page.sessions.share();
  },
});

addControl({
  id: 'save-keys',
  label: TEXTS.saveKeys,
  place: 34,
  setup(button, page) {
    button.disabled = true;
    page.sessions.bind('save', button);
  },
  click(page) {
    page.sessions.saveKeys();
  },
});

addControl({
  id: 'open-keys-button',
  label: TEXTS.openKeys,
  place: 35,
  click(page) {
    page.sessions.openKeys();
  },
});
