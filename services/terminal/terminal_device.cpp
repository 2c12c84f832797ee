// The terminal display: the text grid drawn with ANSI escapes in UTF-8, raw single keys, and the
// terminal restored on every exit (normal end, error, Ctrl-C, hang-up, termination) and while the
// program is suspended (Ctrl-Z). Ctrl-C, hang-up and termination end the run through the harness.
#include "services/terminal/terminal_device.h"
#include "services/terminal/terminal_capabilities.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "services/core/cp866.h"
#include "services/terminal/sixel.h"
#include "services/core/utf8.h"

namespace tvlab {

namespace {

termios savedTermios;
termios rawTermios;
volatile sig_atomic_t termiosSaved = 0;
const char kRestoreSequence[] = "\x1b[0m\x1b[?25h\x1b[26;1H\r\n";

// What restoreTerminal writes to standard error after the terminal is back (signal-safe storage).
char farewell[4096];
size_t farewellLength = 0;
// Shown once per run below the grid when a graphics frame comes and the terminal draws no
// pictures; in a terminal without a line below the grid, when the program ends. In the run's
// language, chosen when the terminal is opened (before any signal handler can read it).
const char kNoPicturesNoticeRussian[] =
    "Рисунки видны в терминале с графикой sixel или в окне (TVLAB_DISPLAY=window)\r\n";
const char kNoPicturesNoticeEnglish[] = "Pictures show in a sixel terminal or in the window (TVLAB_DISPLAY=window)\r\n";
std::string_view noPicturesNotice = kNoPicturesNoticeRussian;
volatile sig_atomic_t noticeAtEnd = 0;

void restoreTerminal() {
    if (termiosSaved) {
        tcsetattr(0, TCSAFLUSH, &savedTermios);
        ssize_t ignored = write(1, kRestoreSequence, sizeof kRestoreSequence - 1);
        if (noticeAtEnd) ignored = write(1, noPicturesNotice.data(), noPicturesNotice.size());
        if (farewellLength > 0) ignored = write(2, farewell, farewellLength);
        (void)ignored;
        termiosSaved = 0;
        noticeAtEnd = 0;
    }
}

// Set when the terminal window changed its size or the program comes back from a suspension: the
// grid is drawn again from scratch.
volatile sig_atomic_t terminalResized = 0;
// The signal handlers also write a byte here, so that a wait for a key sees a redraw that was
// asked for just before it began to wait.
int wakeUp[2] = {-1, -1};

void askForRedraw() {
    terminalResized = 1;
    if (wakeUp[1] >= 0) {
        ssize_t ignored = write(wakeUp[1], "", 1);
        (void)ignored;
    }
}

extern "C" void onResize(int) { askForRedraw(); }

// Ctrl-Z: the shell gets its terminal back as it was before the program; typed-ahead keys stay.
extern "C" void onSuspend(int) {
    const int savedErrno = errno;
    if (termiosSaved) {
        tcsetattr(0, TCSADRAIN, &savedTermios);
        ssize_t ignored = write(1, kRestoreSequence, sizeof kRestoreSequence - 1);
        (void)ignored;
    }
    signal(SIGTSTP, SIG_DFL);
    sigset_t suspend;
    sigemptyset(&suspend);
    sigaddset(&suspend, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &suspend, nullptr);
    raise(SIGTSTP);
    // Continued (fg), or never stopped: a process group that no shell controls ignores the stop.
    signal(SIGTSTP, onSuspend);
    if (termiosSaved) tcsetattr(0, TCSADRAIN, &rawTermios);
    askForRedraw();
    errno = savedErrno;
}

// Back from any stop (Ctrl-Z, or a stop signal that cannot be caught): raw keys again, and the
// whole grid drawn anew, since the shell has written over it.
extern "C" void onContinue(int) {
    const int savedErrno = errno;
    if (termiosSaved) tcsetattr(0, TCSADRAIN, &rawTermios);
    askForRedraw();
    errno = savedErrno;
}

// The smallest terminal that holds the grid.
std::string_view tooSmallNotice(Language language) {
    return language == Language::English ? "the window must be at least 80x25" : "нужно окно не меньше 80x25";
}

// The terminal's size in cells and pixels; zeros where it does not say.
winsize terminalSize() {
    winsize size{};
    if (ioctl(1, TIOCGWINSZ, &size) != 0) size = winsize{};
    return size;
}

bool holdsTheGrid() {
    const winsize size = terminalSize();
    if (size.ws_col == 0 || size.ws_row == 0) return true;  // it does not say
    return size.ws_col >= kCols && size.ws_row >= kRows;
}

// NO_COLOR set to anything but the empty string asks for no colours (https://no-color.org).
bool coloursWanted() {
    const char* noColour = std::getenv("NO_COLOR");
    return !noColour || !*noColour;
}

// The first terminating signal ends the run through the harness, which writes its files (the
// report) once the terminal is restored: the device throws Interrupted at its next wait, drawing or
// key. A second one, or one that comes while no device is open, ends the program at once.
volatile sig_atomic_t deviceOpen = 0;
volatile sig_atomic_t pendingSignal = 0;

extern "C" void onTerminatingSignal(int sig) {
    if (deviceOpen && !pendingSignal) {
        pendingSignal = sig;
        if (wakeUp[1] >= 0) {
            ssize_t ignored = write(wakeUp[1], "", 1);
            (void)ignored;
        }
        return;
    }
    restoreTerminal();
    signal(sig, SIG_DFL);
    raise(sig);
}

void throwIfInterrupted() {
    if (pendingSignal) throw Interrupted{pendingSignal};
}

constexpr int kTerminatingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// A palette index holds blue in bit 0 and red in bit 2 (bit 3 is the bright half); an ANSI colour
// number holds red in bit 0 and blue in bit 2. The table swaps the two for the dark eight.
const int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// How long the terminal may take to answer the questions about its graphics at start.
constexpr int kAnswerTimeoutMs = 400;

class TerminalDevice : public Device {
public:
    explicit TerminalDevice(Language language) : tooSmallText_(tooSmallNotice(language)) {
        noPicturesNotice = language == Language::English ? kNoPicturesNoticeEnglish : kNoPicturesNoticeRussian;
    }

    bool open() {
        if (!isatty(0) || !isatty(1) || tcgetattr(0, &savedTermios) != 0) return false;
        termiosSaved = 1;
        std::atexit(restoreTerminal);
        pendingSignal = 0;
        deviceOpen = 1;
        for (int sig : kTerminatingSignals) signal(sig, onTerminatingSignal);
        if (wakeUp[0] < 0 && pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) wakeUp[0] = wakeUp[1] = -1;
        signal(SIGWINCH, onResize);
        termios raw = savedTermios;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_lflag |= NOFLSH;  // keys typed just before Ctrl-Z are still there after fg
        raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        rawTermios = raw;
        signal(SIGTSTP, onSuspend);
        signal(SIGCONT, onContinue);
        tcsetattr(0, TCSAFLUSH, &raw);
        colours_ = coloursWanted();
        for (int code = 0; code < 256; ++code) {
            char b = static_cast<char>(code < 32 || code == 127 ? ' ' : code);
            glyphs_[code] = fromCp866(std::string_view(&b, 1));
        }
        startPictures();
        out_ = "\x1b[0m\x1b[2J\x1b[H\x1b[?25l";
        shown_.fill(kNothingShown);
        tooSmall_ = !holdsTheGrid();
        if (tooSmall_) out_ += tooSmallText_;
        flush();
        return true;
    }
    ~TerminalDevice() override {
        restoreTerminal();
        if (!deviceOpen) return;
        deviceOpen = 0;
        // The signal that interrupted the run stays caught until the harness has finished and
        // ends the program by it; with none, a signal from now on ends the program at once.
        if (!pendingSignal)
            for (int sig : kTerminatingSignals) signal(sig, SIG_DFL);
    }

    int readKey(const ScreenModel& model) override {
        throwIfInterrupted();
        present(model);
        while (true) {
            throwIfInterrupted();
            if (terminalResized) present(model);
            settlePicture(model, 1e300);
            if (terminalResized) continue;
            int key = readByte(-1);
            if (key == -2) continue;
            int mapped = mapKey(key);
            if (mapped >= 0) return mapped;
        }
    }

    void sleep(double seconds, const ScreenModel& model) override {
        throwIfInterrupted();
        present(model);
        timespec deadline;
        clock_gettime(CLOCK_MONOTONIC, &deadline);
        long long ns = deadline.tv_nsec + static_cast<long long>(seconds * 1e9);
        deadline.tv_sec += static_cast<time_t>(ns / 1000000000LL);
        deadline.tv_nsec = static_cast<long>(ns % 1000000000LL);
        settlePicture(model, now() + seconds);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) throwIfInterrupted();
    }

    void changed(const ScreenModel& model) override {
        throwIfInterrupted();
        double t = now();
        if (t - lastPresent_ >= 1.0 / 30) present(model);
    }

private:
    // A byte, or -2 when nothing came within the timeout; the end of input throws.
    int readByte(int timeoutMs) {
        if (pushedBack_ >= 0) {
            int c = pushedBack_;
            pushedBack_ = -1;
            return c;
        }
        if (!typedAhead_.empty()) {  // keys typed while the terminal answered at start
            unsigned char c = static_cast<unsigned char>(typedAhead_.front());
            typedAhead_.erase(0, 1);
            return c;
        }
        while (true) {
            throwIfInterrupted();
            if (terminalResized) return -2;  // the caller redraws
            pollfd p[2] = {{0, POLLIN, 0}, {wakeUp[0], POLLIN, 0}};
            int r = ::poll(p, wakeUp[0] >= 0 ? 2 : 1, timeoutMs);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) throw InputEnded{};  // the terminal is gone
            if (r == 0) return -2;
            if (p[0].revents) break;
            char drained[64];
            while (read(wakeUp[0], drained, sizeof drained) > 0) {
            }
        }
        unsigned char c;
        ssize_t n;
        do n = ::read(0, &c, 1);
        while (n < 0 && errno == EINTR);
        if (n <= 0) throw InputEnded{};
        return c;
    }

    // A raw byte (or the start of a UTF-8 character or escape sequence) to a key, -1 to ignore.
    int mapKey(int b) {
        if (b == '\r' || b == '\n') return kKeyEnter;
        if (b == 127 || b == 8) return kKeyBackspace;
        if (b == 0x1b) {  // function and cursor keys: not used by the programs, dropped whole
            dropEscapeSequence();
            return -1;
        }
        if (b < 0x80) return b;
        std::string utf8(1, static_cast<char>(b));
        for (size_t i = 1; i < utf8Length(static_cast<unsigned char>(b)); ++i) {
            int next = readByte(50);
            if (next < 0) return -1;
            utf8.push_back(static_cast<char>(next));
        }
        const Utf8Character c = decodeUtf8(utf8);
        const std::optional<std::uint8_t> code = c.valid ? cp866Code(c.codePoint) : std::nullopt;
        return code ? *code : -1;  // a character the screen cannot show is no key
    }

    // Escape has come: the rest of an escape sequence (CSI, or SS3 with its one letter) that the
    // terminal sends at once is dropped. Anything else after it is a key of its own: Escape
    // followed at once by digits (pasted, or typed fast) loses only the Escape.
    void dropEscapeSequence() {
        constexpr int kSequenceMs = 15;  // the bytes of one sequence arrive together
        int next = readByte(kSequenceMs);
        if (next < 0) return;
        if (next == '[') {
            while (true) {
                int c = readByte(kSequenceMs);
                if (c < 0) return;
                if (c >= 0x40 && c <= 0x7E) return;  // the final byte
                if (c < 0x20 || c > 0x3F) {          // not a parameter or intermediate byte
                    pushedBack_ = c;
                    return;
                }
            }
        }
        if (next == 'O') {
            int c = readByte(kSequenceMs);
            if (c >= 0 && !(c >= 0x40 && c <= 0x7E)) pushedBack_ = c;
            return;
        }
        pushedBack_ = next;
    }

    void present(const ScreenModel& model) {
        lastPresent_ = now();
        if (terminalResized) {
            terminalResized = 0;
            clearAll();
            tooSmall_ = !holdsTheGrid();
            if (tooSmall_) out_ += "\x1b[H" + std::string(tooSmallText_) + "\x1b[?25l";
            if (pictures_) resizePictures();
        }
        // The session goes on while the terminal is too small; the grid is drawn again when it
        // holds it (the resize redraws).
        if (tooSmall_) {
            pictureDue_ = 0;  // no picture waits while there is no room for it
            flush();
            return;
        }
        if (pictures_ && presentPicture(model)) return;
        int fg = -1, bg = -1;
        for (int r = 1; r <= kRows; ++r) {
            int lastCol = -2;
            for (int c = 1; c <= kCols; ++c) {
                const Cell& cell = model.cell(r, c);
                Cell& shown = shown_[static_cast<size_t>((r - 1) * kCols + (c - 1))];
                if (cell == shown) continue;
                shown = cell;
                if (lastCol != c - 1) out_ += "\x1b[" + std::to_string(r) + ";" + std::to_string(c) + "H";
                lastCol = c;
                if (colours_ && (cell.fg != fg || cell.bg != bg)) {
                    fg = cell.fg;
                    bg = cell.bg;
                    out_ += "\x1b[" + std::to_string((fg < 8 ? 30 : 90) + kAnsi[fg & 7]) + ";" +
                            std::to_string((bg < 8 ? 40 : 100) + kAnsi[bg & 7]) + "m";
                }
                out_ += glyphs_[cell.ch];
            }
        }
        if (model.mode == ScreenMode::Graphics && !pictures_ && !noticeShown_) showNotice();
        if (model.lineInput) {
            out_ += "\x1b[" + std::to_string(model.row) + ";" + std::to_string(std::min(model.col, kCols)) + "H\x1b[?25h";
        } else {
            out_ += "\x1b[?25l";
        }
        flush();
    }

    void flush() {
        size_t done = 0;
        while (done < out_.size()) {
            ssize_t n = ::write(1, out_.data() + done, out_.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        out_.clear();
    }

    // Sixel pictures, when the terminal draws them (or TVLAB_SIXEL says so).
    void startPictures() {
        const int override = sixelOverride();
        if (override == 0) return;
        TerminalGraphics graphics = askTerminalGraphics(0, 1, kAnswerTimeoutMs, typedAhead_);
        if (!graphics.sixel && override != 1) return;
        pictures_ = std::make_unique<SixelPictures>(graphics);
        // xterm keeps the cell size to itself unless window operations are allowed, but tells the
        // window's pixels with its size in cells.
        if (!graphics.cellSizeTold) resizePictures();
    }

    // The cells' size in pixels from the terminal's size, where it gives its pixels too.
    void resizePictures() {
        const winsize size = terminalSize();
        if (size.ws_col > 0 && size.ws_row > 0)
            pictures_->resized(size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row);
        else
            pictures_->resized(0, 0);
    }

    // Clears the terminal: every cell of the grid is drawn again by the next presentation.
    void clearAll() {
        out_ += "\x1b[0m\x1b[2J";
        shown_.fill(kNothingShown);
    }

    // A graphics frame as a picture; a text frame clears the picture away. True when the frame
    // is shown as a picture.
    bool presentPicture(const ScreenModel& model) {
        if (model.mode != ScreenMode::Graphics) {
            if (pictureOnScreen_) {
                pictureOnScreen_ = false;
                pictureDue_ = 0;
                clearAll();
            }
            return false;
        }
        if (!pictureOnScreen_) {  // the text of a text frame goes where the picture leaves room
            pictureOnScreen_ = true;
            out_ += "\x1b[0m\x1b[2J";
            pictures_->forget();
        }
        out_ += "\x1b[?25l";
        pictureDue_ = pictures_->present(model, lastPresent_, out_);
        flush();
        return true;
    }

    // Draws a change that the picture rate held back, waiting for the rate as long as it comes
    // before `until`: an animation's last state is always shown.
    void settlePicture(const ScreenModel& model, double until) {
        while (pictureDue_ > 0 && pictureDue_ < until && !terminalResized) {
            const double wait = pictureDue_ - now();
            if (wait > 0) {
                timespec pause{static_cast<time_t>(wait), static_cast<long>((wait - static_cast<time_t>(wait)) * 1e9)};
                nanosleep(&pause, nullptr);
            }
            present(model);
        }
    }

    void showNotice() {
        noticeShown_ = true;
        if (terminalSize().ws_row > kRows)
            out_ += "\x1b[0m\x1b[" + std::to_string(kRows + 1) + ";1H" +
                    std::string(noPicturesNotice.substr(0, noPicturesNotice.size() - 2));  // without the line end
        else
            noticeAtEnd = 1;  // no line below the grid
    }

    std::unique_ptr<SixelPictures> pictures_;
    bool pictureOnScreen_ = false;
    double pictureDue_ = 0;
    bool noticeShown_ = false;
    std::string typedAhead_;
    // What each cell of the terminal shows; kNothingShown differs from every cell of a model.
    static constexpr Cell kNothingShown{0, 255, 255};
    std::array<Cell, kRows * kCols> shown_{};
    bool colours_ = true;
    bool tooSmall_ = false;
    std::string_view tooSmallText_;
    int pushedBack_ = -1;  // a byte read after Escape that belongs to the next key
    std::string glyphs_[256];
    std::string out_;
    double lastPresent_ = 0;
};

}  // namespace

void sayWhenTheTerminalIsRestored(std::string_view text) {
    farewellLength = 0;  // a signal meanwhile writes nothing rather than half a text
    const size_t length = std::min(text.size(), sizeof farewell);
    std::memcpy(farewell, text.data(), length);
    farewellLength = length;
}

Display terminalDisplay(Language language) {
    // A terminal that cannot place the cursor (TERM=dumb) is served by the stream display.
    auto suits = [] { return isatty(0) && isatty(1) && whyTerminalCannotPlaceTheCursor().empty(); };
    return {"terminal", suits, [language](std::string_view) {
                if (isatty(0) && isatty(1)) {
                    const std::string whyNot = whyTerminalCannotPlaceTheCursor();
                    if (!whyNot.empty()) return cannotOpen(whyNot);
                }
                auto device = std::make_unique<TerminalDevice>(language);
                if (!device->open()) return cannotOpen("standard input and output are not both a terminal");
                return openedWith(std::move(device));
            }};
}

}  // namespace tvlab
