// The events the program tells the page. The program tells each by its name with some bytes and
// three numbers (pageTell, services/browser/browser_device.cpp, whose table has an entry of the
// same name for each); this table makes the event's fields of them. The engine (./runtime.js) sends
// the event to the page as it is, {type: name, ...fields}, where ./program.js and every
// page.on(name, handler) of the page's parts (./main.js) hear it. A new event is an entry here and
// one in browser_device.cpp.
//
// `piece` gives the bytes: piece.text() as UTF-8 text, piece.bytes() as a copy; `numbers` the three.
export const PROGRAM_EVENTS = {
  // The next piece of the session text, exactly as the stream display writes it.
  transcript: (piece) => ({ text: piece.text() }),
  // The session's key log, as the program keeps it (services/core/key_log.h): its bytes, the length
  // of the log without its last answer (what "Шаг назад" replays), the answers given, and the keys
  // typed rather than replayed.
  session: (piece, [back, answers, typed]) => ({ keys: piece.bytes(), back, answers, typed }),
  // The log ran out; `keysLeft` of it were left when the program ended before it did.
  'replay-ended': (piece, [keysLeft]) => ({ keysLeft }),
  // The log was refused: the program's notice, in the page's language.
  'log-refused': (piece) => ({ notice: piece.text() }),
  // The assignment the page handed over, as the program read it (services/browser/
  // browser_assignment.cpp): its title, variant, text, pass mark, given data (values: [result,
  // value]; points: {figure, series, points}) and goals ({result, condition, text, weight}), all as
  // the panel shows them in the run's language; or { refused: {line, column, message} }.
  assignment: (piece) => ({ assignment: JSON.parse(piece.text()) }),
};
