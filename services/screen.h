// The screen, keyboard and clock of the tvlab programs.
//
// This is the one header a program includes. A program talks to a Screen: it prints text and
// numbers on the 80x25 grid, draws on the 640x350 16-colour plane, reads numbers typed on a line,
// waits for single keys and waits for a time. The Screen keeps a pure model of what is shown
// (ScreenModel); a Device (the window, the terminal, the stream, or the page in a browser; a
// session's key log may stand in front of any of them) shows the model and supplies keys and time;
// observers follow the transcript, the keys and the frames (the stream's transcript, the snapshot
// files, the report of a session).
//
// Texts are passed as UTF-8 literals, exactly as the screens show them, and are converted to
// code page 866 when printed. A character without a CP866 code throws std::logic_error: it is a
// programming error, never a silent '?'.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tvlab {

// ---------------------------------------------------------------------------------------------
// The language of a run. Every text a program shows is in the course's own Russian or in its
// English edition. The language is chosen once at start (TVLAB_LANG natively, the page's switch in
// the browser) and belongs to the Screen: the programs take their texts for it, and the screen's
// own notices (a refused line, the run-time error report) follow it. Russian is the default.

enum class Language { Russian, English };

// "ru" and "en", as TVLAB_LANG and the page's address name them; nothing for any other name.
std::optional<Language> languageNamed(std::string_view name);
std::string_view nameOf(Language language);

// A text of a program's tables, one table per language: a UTF-8 string literal, used as a
// std::string_view. A Text has no default, so a table that leaves out one of its texts (a member,
// or a line of an array of lines) does not compile: every language fills every text.
struct Text : std::string_view {
    consteval Text(const char* utf8) : std::string_view(utf8) {}
};

// ---------------------------------------------------------------------------------------------
// Numbers. Every value a program keeps is a float; formulas are evaluated in double and rounded
// once when stored. Numeric faults throw NumericError, which runDialogue turns into the run-time
// error report (a message in the run's language, a wait for a key, exit status 1).

enum class NumericFault {
    LogOfNonPositive,  // logarithm of zero or of a negative value
    DivisionByZero,
    BadPowerOrRoot,    // root of a negative value, a negative base with a fractional exponent
    Overflow,          // a result too large for single precision
};

class NumericError : public std::runtime_error {
public:
    explicit NumericError(NumericFault fault);
    NumericFault fault() const { return fault_; }
    // What went wrong, for the report in the run's language, UTF-8.
    std::string_view message(Language language) const;

private:
    NumericFault fault_;
};

// Rounds a double to the stored single-precision value. Overflow (and a NaN, which only an invalid
// operation can produce) throws; underflow to zero is no error. Values that round to FLT_MAX are
// still representable. Inline, as are root and divide: the calculations store every intermediate
// value, in their innermost loops.
inline float store(double value) {
    const auto f = static_cast<float>(value);
    if (std::isfinite(f)) [[likely]]
        return f;
    throw NumericError(std::isnan(value) ? NumericFault::BadPowerOrRoot : NumericFault::Overflow);
}
// Checked operations, evaluated in double.
double ln(double x);                      // x <= 0: LogOfNonPositive
double expOf(double x);                   // overflow: Overflow
double power(double base, double expo);   // 0^negative: DivisionByZero; negative^fraction: BadPowerOrRoot
// x < 0: BadPowerOrRoot
inline double root(double x) {
    if (x < 0) throw NumericError(NumericFault::BadPowerOrRoot);
    return std::sqrt(x);
}
// den == 0: DivisionByZero; a quotient too large: Overflow
inline double divide(double num, double den) {
    if (den == 0) throw NumericError(NumericFault::DivisionByZero);
    const double r = num / den;
    if (std::isinf(r)) throw NumericError(NumericFault::Overflow);
    return r;
}

// ---------------------------------------------------------------------------------------------
// How a program ends: its exit status, and the ends that are not a numeric error, which
// runDialogue and the harness map to the statuses.

enum class ExitStatus : int {
    Normal = 0,        // the program ended, or its window was closed
    NumericError = 1,  // after the run-time error report
    Refused = 2,       // a bad argument, a report file or TVLAB_SNAPSHOTS folder that cannot be used: nothing ran
    InputEnded = 3,    // standard input ran out while the program waited for input
    StreamFailed = 4,  // standard input unreadable; standard output, a snapshot or the report not written;
                       // the window's desktop gone
};

struct InputEnded {};    // standard input ran out while the program waited for input: exit 3
struct WindowClosed {};  // the student closed the window: exit 0 at once
// Standard input could not be read, or standard output could not be written: exit 4 at once, with
// `what` (what failed and why) on standard error.
struct StreamFailed {
    std::string what;
};
// The window's desktop went away under it (the X server ended): exit 4 at once, with `what` on
// standard error.
struct DisplayLost {
    std::string what;
};
// A signal that ends a program came (Ctrl-C, SIGTERM, a hang-up, SIGUSR1, a pipe whose reader has
// gone, ...), on any display: the harness finishes the run and its files (the report), gives the
// terminal back, and the program then ends as `signal` ends it.
struct Interrupted {
    int signal = 0;
};

// ---------------------------------------------------------------------------------------------
// The screen model.

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;
inline constexpr int kWidth = 640;
inline constexpr int kHeight = 350;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 14;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyBackspace = 8;

enum class ScreenMode { Text, Graphics };

struct Cell {
    std::uint8_t ch = ' ';  // CP866 code
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    bool operator==(const Cell&) const = default;
};

// The standard 16-colour palette as 0xRRGGBB, indexed by Colour.
extern const std::array<std::uint32_t, 16> kPalette;

// The palette entries by name. They convert to the colour numbers that colour() and the drawing
// calls take: s.box(50, 190, 110, 70, Colour::Cyan).
enum Colour : int {
    Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGrey,
    DarkGrey, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White,
};

struct ScreenModel {
    std::array<Cell, kRows * kCols> cells{};
    std::array<std::uint8_t, kWidth * kHeight> plane{};  // palette indices
    int row = 1;            // cursor, from 1
    int col = 1;            // from 1; kCols + 1 means "after the last column": the next character wraps
    int fg = 7;
    int bg = 0;
    double lastX = 0;       // the last point: end of the latest line or box
    double lastY = 0;
    ScreenMode mode = ScreenMode::Text;
    bool lineInput = false; // a line is being read: devices show a cursor at (row, col)
    std::uint64_t version = 0;  // grows with every change of what is shown

    const Cell& cell(int r, int c) const { return cells[static_cast<size_t>((r - 1) * kCols + (c - 1))]; }
    std::uint8_t pixel(int x, int y) const { return plane[static_cast<size_t>(y * kWidth + x)]; }
    // Row r of the text grid in UTF-8, trailing blanks removed.
    std::string rowText(int r) const;
    // All 25 rows of the grid, each without trailing blanks and ended by '\n' (a snapshot's .txt).
    std::string allRowsText() const;
    // The grid up to its last non-empty row, each row without trailing blanks and ended by '\n'.
    std::string text() const;
};

// ---------------------------------------------------------------------------------------------
// Devices show the model and supply keys and time. They never change the model. A call ends the
// dialogue by throwing one of the ends above: any call Interrupted when a signal came; the window's
// calls WindowClosed, and DisplayLost when its desktop went away.

class Device {
public:
    virtual ~Device() = default;
    // Next key from the one key queue, blocking until there is one. A key is a CP866 code;
    // ENTER is 13, Backspace 8. Throws InputEnded when the keys ran out (standard input ended, the
    // terminal went away) and StreamFailed when standard input could not be read.
    virtual int readKey(const ScreenModel& model) = 0;
    // Waits the given time; keys typed meanwhile stay queued. The terminal's throws InputEnded when
    // the terminal went away.
    virtual void sleep(double seconds, const ScreenModel& model) = 0;
    // The model changed; a device may refresh what it shows (throttled to its display rate).
    virtual void changed(const ScreenModel& /*model*/) {}
    // Whether the device shows the model it is handed now, pixels included; one that does not (the
    // stream display, a key log while it replays) is handed a model whose plane may lag behind.
    virtual bool shows() const { return true; }
};

// ---------------------------------------------------------------------------------------------
// What a session found, told to the screen's observers beside what it shows: the results the
// program printed, the characteristics it plotted and the names of its frames. The report keeps
// them (its table of results, its figures, its contents); the displays ignore them, and nothing on
// the screen changes for them.

// The unit of a result or of an axis: the one the program states, or that of the values the
// student typed (the calculators take currents, voltages and resistances in the student's own
// units: "ЕСЛИ ТОК В мА ТО СОПРОТИВЛЕНИЕ В кОм"), of the kind named.
enum class UnitOf { Stated, Current, Voltage, Resistance };

// What a result is. Its name is stable, the same in every language and in every version, so that
// a result can be named from outside (an assignment's goal, a test): "Kn", "A1", "Fres". A result
// the session reaches again (a stage computed twice) is the same name again; its observers number
// the repeats in order.
struct Result {
    std::string_view name = {};    // ASCII letters and digits
    std::string_view symbol = {};  // as the program writes it, in the run's language: "Kn", "Fрез", "EY'"
    std::string_view unit = {};    // as the program writes it ("кГц"); none when empty
    UnitOf of = UnitOf::Stated;
    int index = 0;  // the number of the bar (or the like) it belongs to, which follows its name: EY3; 0 for none
};

// A curve fitted to measured points.
enum class Curve {
    Computed,     // none: computed points, joined in the order of x
    Logarithmic,  // y = A + B*ln x
    Exponential,  // y = A*exp(B*x)
    Power,        // y = A*x^B
};

struct PlotPoint {
    double x = 0;
    double y = 0;
};

// A characteristic for a figure: measured points with the curve fitted to them, or computed points.
// The notes with the same figure name draw into one figure, the latest of that name, unless the
// note begins a new one; within it a note with the label of its latest series adds to that series
// (its points, and its curve where it has one), else it begins a series of its own.
struct Plot {
    std::string_view figure = {};     // the figure's stable name: "input", "transfer"
    bool newFigure = false;           // begins a new figure of that name
    std::string_view title = {};      // the figure's title, the program's words
    std::string_view x = {}, y = {};  // the axes' quantities as the program names them ("Iк", "Iв")
    UnitOf xOf = UnitOf::Stated, yOf = UnitOf::Stated;
    std::string_view series = {};  // the series' label in the legend; empty for a figure's only one
    std::span<const PlotPoint> points = {};
    Curve curve = Curve::Computed;
    double A = 0, B = 0;  // the curve's coefficients
};

// Follows what a program shows, without showing it: the transcript, the keys and the frames.
class ScreenObserver {
public:
    virtual ~ScreenObserver() = default;
    // The transcript: text as printed (CP866), the line typed and accepted by ENTER (CP866), and a
    // line break (end of line, a wrap, or a move to another row).
    virtual void text(std::string_view /*cp866*/) {}
    virtual void typedLine(std::string_view /*cp866*/) {}
    virtual void lineBreak() {}
    // A frame: the screen as the program starts to wait for a key or a line, when it changed since
    // the last frame, and once more at the end of the dialogue (runDialogue), but for an end by a
    // failed stream or a lost desktop.
    virtual void snapshot(const ScreenModel& /*model*/) {}
    // Whether snapshot() reads the frame's pixels; the plane is brought up to date for it then.
    virtual bool takesFrames() const { return true; }
    // A key the program took (CP866 code; ENTER 13, Backspace 8): the key that ended a key wait
    // (atKeyWait), or a key of a line being read, each as it is typed (Backspace and the closing
    // ENTER included). In order they are the session's keys: typed again, they replay it.
    virtual void key(int /*cp866*/, bool /*atKeyWait*/) {}
    // A result as the program printed it: `shown` is the text exactly as the screen shows it (UTF-8),
    // `value` the program's own number; the texts without the blanks around them.
    virtual void result(const Result& /*result*/, std::string_view /*shown*/, double /*value*/) {}
    // A characteristic the program plotted for the report.
    virtual void plot(const Plot& /*plot*/) {}
    // The name of what the screen shows from now on (UTF-8, without the blanks around it): a frame's
    // heading, "results", a bar's number; the frames at the waits that follow, until the next name,
    // are this one's; an empty one leaves them to be named by their rows.
    virtual void frameName(std::string_view /*utf8*/) {}
};

// ---------------------------------------------------------------------------------------------
// A point of a drawing operation: absolute, or relative to the point before it (for the first end
// of a line, the last point; for the second end, the first end).

struct At {
    double x = 0;
    double y = 0;
    bool relative = false;
};
inline At at(double x, double y) { return {x, y, false}; }
inline At rel(double dx, double dy) { return {dx, dy, true}; }

inline constexpr int kCurrentColour = -1;

struct ReadOptions {
    bool questionMark = true;  // show "? " after the prompt
};

class Screen {
public:
    explicit Screen(std::unique_ptr<Device> device, Language language = Language::Russian);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The model, its plane up to date.
    const ScreenModel& model() const;
    // The language of the run, for the texts of the program and of the screen's notices.
    Language language() const { return language_; }

    // Modes and text.
    void setMode(ScreenMode mode);  // selecting a mode clears the screen
    void cls();                     // clear, cursor to the top left
    void locate(int row, int col);
    void colour(int fg);
    void colour(int fg, int bg);
    void print(std::string_view utf8);      // text; the cursor stays after it
    void printLine(std::string_view utf8);  // text, then end of line
    void printNumber(double value);         // free format of the single-precision value
    void printUsing(std::string_view picture, double value);  // "##.###", "####.", ".###", ...
    void zone();                            // print-zone comma: next of columns 1, 15, 29, 43, 57, 71
    void tab(int col);
    void newline();                         // end of line; scrolls at the last row

    // Reading. The prompt is printed, then "? " unless asked for none; one line is read with echo
    // and Backspace editing; one number per item, items separated by commas, missing items and an
    // empty line give 0. A line that does not read as the numbers gets a notice and the question again.
    std::vector<float> readNumbers(std::string_view prompt, int count, ReadOptions options = {});
    float readNumber(std::string_view prompt = {}, ReadOptions options = {});
    int waitKey();  // blocks until a key comes (typed ahead or new) and returns its CP866 code
    void wait(double seconds);

    // Graphics. Coordinates are reals rounded to pixels; anything outside the plane is clipped.
    // The colour defaults to the current foreground colour.
    void line(At from, At to, int colour = kCurrentColour);
    void line(double x1, double y1, double x2, double y2, int colour = kCurrentColour);
    void lineTo(At to, int colour = kCurrentColour);  // from the last point
    void box(At from, At to, int colour = kCurrentColour);
    void box(double x1, double y1, double x2, double y2, int colour = kCurrentColour);
    void fillBox(At from, At to, int colour = kCurrentColour);
    void fillBox(double x1, double y1, double x2, double y2, int colour = kCurrentColour);

    // What the session found, for the observers (the report), who hear each as it is printed:
    // a result printed at the cursor as printNumber and printUsing print it; a result that the
    // screen shows already (a value as the student typed it, `shown`); a characteristic plotted;
    // the name of the frame from now on. The screen shows only what it prints.
    void printResult(const Result& result, double value);
    void printResultUsing(const Result& result, std::string_view picture, double value);
    void noteResult(const Result& result, std::string_view shown, double value);
    void plot(const Plot& plot);
    void nameFrame(std::string_view utf8);
    // Item `item` (from 0) of the line readNumbers accepted last, exactly as it was typed (UTF-8),
    // without the blanks around it; empty where the line has no such item.
    std::string typedItem(int item = 0) const;

    // Adds an observer; the screen does not own it, and it must stay until the screen is gone.
    void observe(ScreenObserver& observer);
    // Hands the screen to the observers as a frame if it changed since the last one (done
    // automatically at every wait for input; runDialogue calls it at the end of the dialogue).
    void snapshot();

private:
    struct Impl;
    struct BeforeQuestion;
    struct TypedLine {
        std::string text;       // CP866, as accepted by ENTER
        bool overlong = false;  // keys past the longest line were dropped
    };
    void changed();  // what is shown changed: a new version of the model, told to the device
    const ScreenModel& shown();  // the model as handed to the device
    // The line editor: keys with echo and Backspace up to ENTER, told to the transcript.
    TypedLine editLine();
    // A refused line: the notice on a line of its own below it, or, in a graphics frame, the screen
    // as before the question, and the notice returned to be shown before the question again.
    std::string refuseLine(std::string notice, const BeforeQuestion* before);

    // The plane is brought up to date when it is read (model()).
    mutable ScreenModel model_;
    Language language_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<Impl> impl_;
};

// ---------------------------------------------------------------------------------------------
// Formatting, shared by Screen and tested on its own.

// Free format of a single-precision value: a blank (or '-' when negative) before the number and a
// blank after it. The number has at most seven significant digits, trailing zeros dropped. It is
// written in fixed notation when that takes at most seven digits, zeros after the point counted
// (1234567, 123.456, .05; a value below 1 has no 0 before the point), else as the first digit, the
// point, the other digits, E and a signed two-digit exponent (1.234568E+07, 1.234568E-03, 1E-08).
// Zero is " 0 ".
std::string formatFree(float value);
// A value through a picture; a value too wide for its picture is shown whole with a leading '%'.
std::string formatUsing(std::string_view picture, double value);
// UTF-8 to CP866; throws std::logic_error for a character without a CP866 code.
std::string toCp866(std::string_view utf8);
std::string fromCp866(std::string_view cp866);

// Parses one typed line (CP866) into `count` numbers. Empty line and missing items give 0. A line
// that does not read as the numbers gets the reason of its refusal, for the notice shown to the
// student.
enum class ParseOutcome { Ok, Unreadable, OutOfRange, TooLong };
inline constexpr size_t kMaxLineLength = 255;  // characters the line input accepts
ParseOutcome parseNumbers(std::string_view line, int count, std::vector<float>& out);

// ---------------------------------------------------------------------------------------------
// The program harness: opens the screen on the display chosen by TVLAB_DISPLAY (window, terminal,
// stream; else automatically), in the language TVLAB_LANG names, with snapshots when
// TVLAB_SNAPSHOTS names a folder, runs the dialogue and returns the exit status for main() (an
// ExitStatus: Refused when TVLAB_LANG names no language of the programs or the TVLAB_SNAPSHOTS
// folder cannot be used). Defined by the harness library a program links: tvlab_program for the
// built programs; the browser build's own runs the dialogue on the page, in the page's language.
int runProgram(std::string_view name, const std::function<void(Screen&)>& dialogue);

// A program as it presents itself: its command name; its title in each language, as its desktop
// menu entry names it ("Video Amplifier Stage", "Видеоусилительный каскад"), which a session's
// report shows; and what it is for, as --help says first, in the help's two languages, each
// wrapped to 79 columns and ended by a line end. Each program's about.h has one; a program without
// titles (a test's own dialogue) is named by its command name.
struct ProgramInfo {
    std::string_view name;
    std::string_view titleEnglish;
    std::string_view titleRussian;
    std::string_view purposeEnglish;
    std::string_view purposeRussian;
    // The stable names of the results the program hands to the report (Screen::printResult), blank
    // separated, a name that takes a bar's number ending in '*' ("ER*": ER1, ER2, ...); and the
    // stable names of its figures (Screen::plot). An assignment's goals and given data name them.
    std::string_view results = {};
    std::string_view figures = {};

    // A program known only by its command name.
    static constexpr ProgramInfo named(std::string_view name) { return {name, {}, {}, {}, {}}; }

    std::string_view title(Language language) const {
        const std::string_view title = language == Language::English ? titleEnglish : titleRussian;
        return title.empty() ? name : title;
    }
};
// runProgram behind the command line that main() was given: --help and --version answer and end
// (Normal); --keys FILE, --record FILE and --report FILE name the files of the session; any other
// argument is a usage error (Refused). Without arguments the program runs.
int runProgram(const ProgramInfo& program, int argc, char** argv, const std::function<void(Screen&)>& dialogue);
// The dialogue on a given screen (the harnesses and the tests): reports numeric errors on it, maps
// InputEnded and WindowClosed to their statuses and hands the last frame to the observers (also
// before an Interrupted passes on to the harness). A failed stream (StreamFailed) and a lost
// desktop (DisplayLost) pass on to the harness with no last frame: the run ends at once, on a screen
// the failure may have found in the middle of a frame, and the frames at its waits were handed.
ExitStatus runDialogue(Screen& screen, const std::function<void(Screen&)>& dialogue);

}  // namespace tvlab
