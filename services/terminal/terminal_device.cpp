// The terminal display: the text grid drawn with the terminal's own controls (terminfo) in its own
// character set, graphics frames as sixel pictures where it draws them, raw single keys, and the
// terminal given back on every end (normal end, error, every signal that ends the program, abort)
// and while the program is suspended (Ctrl-Z).
//
// What it draws is paced to the link (services/terminal/terminal_output.h): a wait keeps its time
// whatever the link does, and a state that the link cannot take in time is dropped for the one
// after it. A picture is drawn at a wait for a key or the clock, never half-drawn, and once more
// at the end, so the last state is always shown.
#include "services/terminal/terminal_device.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "services/core/ending_signal.h"
#include "services/core/transcript.h"
#include "services/stream/stream_device.h"
#include "services/terminal/sixel.h"
#include "services/terminal/terminal_capabilities.h"
#include "services/terminal/terminal_keys.h"
#include "services/terminal/terminal_output.h"

namespace tvlab {

namespace {

// ---- what the signal handlers use -------------------------------------------------------------

termios savedTermios;
termios rawTermios;
volatile sig_atomic_t termiosSaved = 0;
// The description the display writes on (non-blocking: a handler never hangs on a stalled link).
volatile sig_atomic_t restoreFd = -1;
// What gives the terminal back: CAN (a picture cut short ends), attributes and cursor as they
// were, the cursor below the grid.
char restoreSequence[256];
size_t restoreLength = 0;

// What the terminal is given back with at the end writes to standard error after it.
char farewell[4096];
size_t farewellLength = 0;
// Shown once per run below the grid when a graphics frame comes and the terminal draws no
// pictures; in a terminal without a line below the grid, when the program ends. In the run's
// language; kept in the terminal's character set, with its line end, when the terminal is opened
// (before any signal handler can read it).
std::string_view noPicturesNoticeIn(Language language) {
    return language == Language::English
               ? "Pictures show in a sixel terminal or in the window (TVLAB_DISPLAY=window)"
               : "Рисунки видны в терминале с графикой sixel или в окне (TVLAB_DISPLAY=window)";
}
char noPicturesNotice[256];
size_t noPicturesNoticeLength = 0;
volatile sig_atomic_t noticeAtEnd = 0;

void writeAll(int fd, const char* data, size_t size) {
    while (size > 0 && fd >= 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

// The terminal's modes as they were; at the end the keys the program did not take are not handed
// to the shell. Async-signal-safe.
void restoreModes(bool atTheEnd) {
    termiosSaved = 0;
    ::tcsetattr(0, TCSANOW, &savedTermios);
    if (atTheEnd) ::tcflush(0, TCIFLUSH);
}

// What the end says after the terminal is given back: the notice without pictures, the farewell.
void sayFarewell(int fd) {
    if (noticeAtEnd) writeAll(fd, noPicturesNotice, noPicturesNoticeLength);
    noticeAtEnd = 0;
    writeAll(2, farewell, farewellLength);
}

// Gives the terminal back at once: the emergency restore of abort(), faults and a second Ctrl-C,
// and the end through exit(). Async-signal-safe; the writes go as far as the link takes them now.
void restoreTerminal() {
    if (!termiosSaved) return;
    const int savedErrno = errno;
    restoreModes(true);
    writeAll(restoreFd, restoreSequence, restoreLength);
    sayFarewell(restoreFd);
    errno = savedErrno;
}

// Set when the terminal changed its size or the program comes back from a stop: the grid is drawn
// again from scratch. Set by Ctrl-Z: the display gives the terminal back and stops at its next call.
volatile sig_atomic_t terminalResized = 0;
volatile sig_atomic_t suspendAsked = 0;
// The handlers also write a byte here, so that a wait sees them at once.
int wakeUp[2] = {-1, -1};

void wake() {
    if (wakeUp[1] >= 0) {
        const ssize_t ignored = ::write(wakeUp[1], "", 1);
        (void)ignored;
    }
}

extern "C" void onResize(int) {
    terminalResized = 1;
    wake();
}

extern "C" void onSuspend(int) {
    suspendAsked = 1;
    wake();
}

// Back from a stop that cannot be caught (SIGSTOP): raw keys again, and the whole grid drawn anew,
// since the shell has written over it.
extern "C" void onContinue(int) {
    const int savedErrno = errno;
    if (termiosSaved) ::tcsetattr(0, TCSANOW, &rawTermios);
    terminalResized = 1;
    wake();
    errno = savedErrno;
}

void handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a wait returns and the display draws at once
    ::sigaction(signal, &action, nullptr);
}

// ---- the device -------------------------------------------------------------------------------

// The smallest terminal that holds the grid.
std::string_view tooSmallNotice(Language language) {
    return language == Language::English ? "the window must be at least 80x25" : "нужно окно не меньше 80x25";
}

// NO_COLOR set to anything but the empty string asks for no colours (https://no-color.org).
bool coloursWanted() {
    const char* noColour = std::getenv("NO_COLOR");
    return !noColour || !*noColour;
}

// A palette index holds blue in bit 0 and red in bit 2 (bit 3 is the bright half); an ANSI colour
// number holds red in bit 0 and blue in bit 2. The table swaps the two for the dark eight.
const int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// How long the terminal may take to answer the questions about its graphics at start.
constexpr int kAnswerTimeoutMs = 400;
// Text frames are drawn as they are printed, at most this often; pictures only at waits.
constexpr double kTextInterval = 1.0 / 30;
// A wait that follows another keeps to the schedule the first began, so that the time spent
// between them (drawing, a picture encoded) is not added to every step of an animation; a program
// that fell further behind (it was stopped, say) begins a schedule anew.
constexpr double kScheduleSlack = 1.0;
// How long the end and a stop wait for a link that takes nothing before they give up on it.
constexpr double kLinkPatience = 2.0;

class TerminalDevice : public Device {
public:
    TerminalDevice(TerminalControls controls, int outFd, bool transcriptToStandardOutput, Language language,
                   Clock& clock)
        : clock_(clock),
          controls_(std::move(controls)),
          out_(outFd),
          charset_(terminalCharsetOfLocale()),
          keys_(charset_),
          language_(language) {
        if (transcriptToStandardOutput) transcript_ = std::make_unique<Transcript>(writeStandardOutput);
    }

    ScreenObserver* transcript() { return transcript_.get(); }

    bool open() {
        if (tcgetattr(0, &savedTermios) != 0) return false;
        restoreFd = out_.fd();
        composeRestoreSequence();
        termiosSaved = 1;
        setEmergencyRestore(restoreTerminal);
        std::atexit(restoreTerminal);
        if (wakeUp[0] < 0 && pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) wakeUp[0] = wakeUp[1] = -1;
        termios raw = savedTermios;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_lflag |= NOFLSH;  // keys typed just before Ctrl-Z are still there after fg
        raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        rawTermios = raw;
        handle(SIGWINCH, onResize);
        handle(SIGTSTP, onSuspend);
        handle(SIGCONT, onContinue);
        // TCSANOW: keys typed before the program took the terminal stay, in order, for its questions.
        tcsetattr(0, TCSANOW, &raw);
        colours_ = controls_.colours && coloursWanted();
        glyphs_ = terminalGlyphs(charset_);
        const std::string notice = inCharset(noPicturesNoticeIn(language_)) + "\r\n";
        noPicturesNoticeLength = std::min(notice.size(), sizeof noPicturesNotice);
        std::memcpy(noPicturesNotice, notice.data(), noPicturesNoticeLength);
        startPictures();
        out_.append(controls_.plain + controls_.clear + controls_.hideCursor);
        shown_.fill(kNothingShown);
        tooSmall_ = !holdsTheGrid();
        if (tooSmall_) out_.append(inCharset(tooSmallNotice(language_)));
        out_.pump();
        return true;
    }

    ~TerminalDevice() override {
        // The last changes before the end are drawn, as far as the link takes them in time.
        terminalResized = 0;
        if (model_ && out_.drain(kLinkPatience)) {
            dirty_ = false;
            present(*model_);
            out_.drain(kLinkPatience);
        }
        giveBack(true);
        setEmergencyRestore(nullptr);
        restoreFd = -1;
    }

    int readKey(const ScreenModel& model) override {
        model_ = &model;
        scheduled_ = false;
        // A wait whose key was typed ahead is over before it began: as a state whose time is over,
        // it is not drawn, and the link is left to the states that follow.
        if (keys_.empty()) present(model);
        else dirty_ = true;
        while (keys_.empty()) waitFor(kNoDeadline);
        return keys_.take();
    }

    void sleep(double seconds, const ScreenModel& model) override {
        model_ = &model;
        const double t = clock_.now();
        double start = t;
        if (scheduled_ && lastDeadline_ <= t && t - lastDeadline_ < kScheduleSlack) start = lastDeadline_;
        const double deadline = start + seconds;
        // A state whose wait is already over (the drawing before it took longer) is not drawn:
        // the next one is, and the animation keeps its time.
        if (clock_.now() < deadline) present(model);
        else dirty_ = true;
        while (clock_.now() < deadline) waitFor(deadline);
        scheduled_ = true;
        lastDeadline_ = deadline;
    }

    void changed(const ScreenModel& model) override {
        model_ = &model;
        endIfSignalled();
        if (suspendAsked) suspend();
        if (!out_.idle()) out_.pump();
        // A picture is drawn at the next wait, when the frame is whole.
        if (pictures_ && model.mode == ScreenMode::Graphics && !tooSmall_) return;
        if (clock_.now() - lastPresent_ >= kTextInterval) present(model);
    }

private:
    // One round of waiting: until the deadline (kNoDeadline: none), input, the link freeing, a signal.
    void waitFor(double deadline) {
        pollfd p[4] = {{0, POLLIN, 0},
                       {wakeUp[0], POLLIN, 0},
                       {endingSignalWakeFd(), POLLIN, 0},
                       {out_.fd(), static_cast<short>(out_.idle() ? 0 : POLLOUT), 0}};
        const double block = clock_.blockFor(deadline);
        const int timeout = block == kNoDeadline ? -1 : static_cast<int>(std::ceil(block * 1000));
        const int r = ::poll(p, 4, timeout);
        if (r < 0 && errno != EINTR) throw InputEnded{};  // the terminal is gone
        endIfSignalled();
        if (suspendAsked) {
            suspend();  // what this round saw is stale: the next one looks again
            return;
        }
        if (r > 0 && p[1].revents) {
            char drained[64];
            while (::read(wakeUp[0], drained, sizeof drained) > 0) {
            }
        }
        if (r > 0 && p[0].revents) readInput();
        if (r > 0 && p[3].revents && out_.pump() && dirty_ && model_) present(*model_);
        if (terminalResized && model_) present(*model_);
    }

    void readInput() {
        char buffer[4096];
        ssize_t n;
        do n = ::read(0, buffer, sizeof buffer);
        while (n < 0 && errno == EINTR && !endingSignal());
        endIfSignalled();
        if (n <= 0) throw InputEnded{};  // the terminal is gone
        keys_.feed(std::string_view(buffer, static_cast<size_t>(n)));
    }

    // Whatever is typed and not yet read, into the program's own queue (before a stop, so that the
    // shell does not run it as a command).
    void takeTypedAhead() {
        pollfd p{0, POLLIN, 0};
        while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
            char buffer[4096];
            const ssize_t n = ::read(0, buffer, sizeof buffer);
            if (n <= 0) return;
            keys_.feed(std::string_view(buffer, static_cast<size_t>(n)));
        }
    }

    // Ctrl-Z: the shell gets its terminal back as it was before the program, and the keys typed
    // ahead stay the program's. Continued (fg), the grid is drawn anew.
    void suspend() {
        suspendAsked = 0;
        takeTypedAhead();
        giveBack(false);
        handle(SIGTSTP, SIG_DFL);
        sigset_t stop;
        sigemptyset(&stop);
        sigaddset(&stop, SIGTSTP);
        sigprocmask(SIG_UNBLOCK, &stop, nullptr);
        raise(SIGTSTP);
        // Continued (fg), or never stopped: a process group that no shell controls ignores the stop.
        handle(SIGTSTP, onSuspend);
        termiosSaved = 1;
        tcsetattr(0, TCSANOW, &rawTermios);
        out_.append(controls_.hideCursor);
        terminalResized = 1;
    }

    // The terminal as it was: the restore sequence after what waits (given up on a stalled link),
    // the modes restored; at the end also what is said after it.
    void giveBack(bool atTheEnd) {
        if (!termiosSaved) return;
        out_.append(atTheEnd && model_ ? endSequence(*model_) : std::string(restoreSequence, restoreLength));
        if (!out_.drain(kLinkPatience)) out_.abandon();
        restoreModes(atTheEnd);
        if (atTheEnd) {
            std::string said(noPicturesNotice, noticeAtEnd ? noPicturesNoticeLength : 0);
            noticeAtEnd = 0;
            out_.append(said);
            out_.drain(kLinkPatience);
            writeAll(2, farewell, farewellLength);
        }
    }

    // A text of the display in the terminal's character set.
    std::string inCharset(std::string_view utf8) const {
        std::string text;
        for (char c : toCp866(utf8)) text += glyphs_[static_cast<unsigned char>(c)];
        return text;
    }

    // The end: as the restore sequence, but the cursor goes to the line after the last one the
    // final screen uses, so that the shell's prompt comes below it and the screen stays readable;
    // only a screen that reaches the terminal's last row scrolls up one row for the prompt. The
    // notice that the terminal draws no pictures, on the line below the grid, stays above it too.
    std::string endSequence(const ScreenModel& model) const {
        int last = 0;
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kCols; ++c) {
                const Cell& cell = model.cell(r, c);
                if (cell.ch != ' ' || cell.bg != 0) last = r;
            }
        if (pictureOnScreen_) last = pictures_->rowsTaken();
        if (noticeShown_ && !noticeAtEnd) last = kRows + 1;
        const int rows = terminalSize().ws_row > 0 ? terminalSize().ws_row : kRows;
        std::string end = "\x18" + controls_.plain + controls_.showCursor;
        if (last < std::min(rows, kRows + 1)) return end + controls_.move(last + 1, 1);
        return end + controls_.move(std::min(rows, kRows + 1), 1) + "\n";
    }

    void composeRestoreSequence() {
        // The line feed leaves the line below the grid to the notice said after it.
        const std::string s = "\x18" + controls_.plain + controls_.showCursor + controls_.move(kRows + 1, 1) + "\n";
        restoreLength = std::min(s.size(), sizeof restoreSequence);
        std::memcpy(restoreSequence, s.data(), restoreLength);
    }

    // The terminal's size in cells and pixels; zeros where it does not say.
    winsize terminalSize() const {
        winsize size{};
        if (ioctl(out_.fd(), TIOCGWINSZ, &size) != 0) size = winsize{};
        return size;
    }

    bool holdsTheGrid() const {
        const winsize size = terminalSize();
        if (size.ws_col == 0 || size.ws_row == 0) return true;  // it does not say
        return size.ws_col >= kCols && size.ws_row >= kRows;
    }

    void present(const ScreenModel& model) {
        if (terminalResized) {
            terminalResized = 0;
            if (!out_.idle()) out_.abandon();  // the old size's drawing is of no use any more
            clearAll();
            tooSmall_ = !holdsTheGrid();
            if (tooSmall_)
                out_.append(controls_.move(1, 1) + inCharset(tooSmallNotice(language_)) + controls_.hideCursor);
            if (pictures_) resizePictures();
        }
        // While earlier output waits for the link, nothing new is drawn: the state of the moment
        // the link frees is drawn then, and the states between are never sent.
        if (!out_.idle() && !out_.pump()) {
            dirty_ = true;
            return;
        }
        dirty_ = false;
        lastPresent_ = clock_.now();
        // The session goes on while the terminal is too small; the grid is drawn again when it
        // holds it (the resize redraws).
        if (tooSmall_) return;
        if (!(pictures_ && presentPicture(model))) presentText(model);
        out_.pump();
    }

    void presentText(const ScreenModel& model) {
        std::string text;
        int fg = -1, bg = -1;
        for (int r = 1; r <= kRows; ++r) {
            int lastCol = -2;
            for (int c = 1; c <= kCols; ++c) {
                const Cell& cell = model.cell(r, c);
                Cell& shown = shown_[static_cast<size_t>((r - 1) * kCols + (c - 1))];
                if (cell == shown) continue;
                shown = cell;
                if (lastCol != c - 1) text += controls_.move(r, c);
                lastCol = c;
                if (colours_ && (cell.fg != fg || cell.bg != bg)) {
                    fg = cell.fg;
                    bg = cell.bg;
                    text += "\x1b[" + std::to_string((fg < 8 ? 30 : 90) + kAnsi[fg & 7]) + ";" +
                            std::to_string((bg < 8 ? 40 : 100) + kAnsi[bg & 7]) + "m";
                }
                text += glyphs_[cell.ch];
            }
        }
        if (model.mode == ScreenMode::Graphics && !pictures_ && !noticeShown_) text += notice();
        if (model.lineInput) text += controls_.move(model.row, std::min(model.col, kCols)) + controls_.showCursor;
        else text += controls_.hideCursor;
        out_.append(text);
    }

    // Sixel pictures, when the terminal draws them (or TVLAB_SIXEL says so). Only a terminal that
    // reads ANSI control sequences is asked: a VT52 would show the questions as text.
    void startPictures() {
        const int override = sixelOverride();
        if (override == 0 || (!controls_.ansi && override != 1)) return;
        if (!out_.drain(kLinkPatience)) return;
        std::string typedAhead;
        const TerminalGraphics graphics = askTerminalGraphics(0, out_.fd(), kAnswerTimeoutMs, typedAhead);
        keys_.feed(typedAhead);
        if (graphics.unbelievable || (!graphics.sixel && override != 1)) return;
        pictures_ = std::make_unique<SixelPictures>(graphics, terminalSize().ws_row);
        // xterm keeps the cell size to itself unless window operations are allowed, but tells the
        // window's pixels with its size in cells.
        if (!graphics.cellSizeTold) resizePictures();
    }

    // The cells' size in pixels from the terminal's size, where it gives its pixels too.
    void resizePictures() {
        const winsize size = terminalSize();
        if (size.ws_col > 0 && size.ws_row > 0)
            pictures_->resized(size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row, size.ws_row);
        else pictures_->resized(0, 0, 0);
    }

    // Clears the terminal: every cell of the grid is drawn again by the next presentation.
    void clearAll() {
        out_.append(controls_.plain + controls_.clear);
        shown_.fill(kNothingShown);
        if (pictures_) pictures_->forget();
    }

    // A graphics frame as a picture; a text frame clears the picture away. True when the frame
    // is shown as a picture.
    bool presentPicture(const ScreenModel& model) {
        if (model.mode != ScreenMode::Graphics) {
            if (pictureOnScreen_) {
                pictureOnScreen_ = false;
                clearAll();
            }
            return false;
        }
        if (!pictureOnScreen_) {  // the text of a text frame goes where the picture leaves room
            pictureOnScreen_ = true;
            clearAll();
        }
        std::string picture = controls_.hideCursor;
        pictures_->present(model, picture);
        out_.append(picture);
        return true;
    }

    std::string notice() {
        noticeShown_ = true;
        if (terminalSize().ws_row > kRows)
            return controls_.plain + controls_.move(kRows + 1, 1) + inCharset(noPicturesNoticeIn(language_));
        noticeAtEnd = 1;  // no line below the grid
        return {};
    }

    Clock& clock_;  // of the waits and of the text's display rate
    TerminalControls controls_;
    TerminalOutput out_;
    std::string charset_;
    TerminalKeys keys_;
    std::array<std::string, 256> glyphs_;
    Language language_;  // of the display's own notices
    std::unique_ptr<Transcript> transcript_;
    std::unique_ptr<SixelPictures> pictures_;
    bool pictureOnScreen_ = false;
    bool noticeShown_ = false;
    // What each cell of the terminal shows; kNothingShown differs from every cell of a model.
    static constexpr Cell kNothingShown{0, 255, 255};
    std::array<Cell, kRows * kCols> shown_{};
    bool colours_ = true;
    bool tooSmall_ = false;
    bool dirty_ = false;                  // a state waits to be drawn until the link frees
    const ScreenModel* model_ = nullptr;  // the screen's model, which outlives its device
    double lastPresent_ = -kNoDeadline;   // long ago
    bool scheduled_ = false;  // the last call was a wait: the next one keeps to its schedule
    double lastDeadline_ = 0;
};

}  // namespace

void sayWhenTheTerminalIsRestored(std::string_view text) {
    farewellLength = 0;  // a signal meanwhile writes nothing rather than half a text
    const size_t length = std::min(text.size(), sizeof farewell);
    std::memcpy(farewell, text.data(), length);
    farewellLength = length;
}

Display terminalDisplay(Language language, Clock& clock) {
    // Standard input must be a terminal; the display draws on it, also when standard output goes
    // to a file (videoamp > session.txt), which then takes the transcript. A terminal that cannot
    // place the cursor (TERM=dumb) is served by the stream display.
    auto suits = [] { return isatty(0) && whyTerminalCannotPlaceTheCursor().empty(); };
    return {"terminal", suits,
            [language, &clock](std::string_view) {
                if (!isatty(0)) return cannotOpen("standard input is not a terminal");
                std::string whyNot;
                std::optional<TerminalControls> controls = terminalControls(kRows + 1, kCols, whyNot);
                if (!controls) return cannotOpen(whyNot);
                const bool toFile = !isatty(1);
                auto device =
                    std::make_unique<TerminalDevice>(std::move(*controls), toFile ? 0 : 1, toFile, language, clock);
                if (!device->open()) return cannotOpen("the terminal's modes cannot be read");
                ScreenObserver* transcript = device->transcript();
                return openedWith(std::move(device), transcript);
            },
            true};
}

}  // namespace tvlab
