// The terminal display on a pseudo-terminal: it draws the grid, reads raw keys, and gives the
// terminal back in its old state on a normal end and on Ctrl-C.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "services/screen.h"

namespace {

struct Child {
    pid_t pid = -1;
    int master = -1;
    std::string output;

    // Reads what the program wrote until `text` appears (at `from` or after it) or the time (two
    // seconds) passes.
    bool readUntil(const std::string& text, std::chrono::milliseconds time = std::chrono::seconds(2), size_t from = 0) {
        auto deadline = std::chrono::steady_clock::now() + time;
        while (output.find(text, from) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char buf[4096];
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) return false;
            output.append(buf, static_cast<size_t>(n));
        }
        return true;
    }
    void type(const std::string& keys) { ASSERT_EQ(::write(master, keys.data(), keys.size()), ssize_t(keys.size())); }
    int waitStatus() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }
    // The exit status once the program has ended; -1 when a signal ended it.
    int exitStatus() {
        const int status = waitStatus();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool canonicalWithEcho() {
        termios t{};
        tcgetattr(master, &t);
        return (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
    }
};

struct Options {
    unsigned short rows = 30, cols = 100;
    const char* noColour = nullptr;  // NO_COLOR
    const char* term = "xterm";      // TERM
    const char* display = "terminal";  // TVLAB_DISPLAY, null for the automatic choice
    bool underAShell = false;        // in a process group of its own, as a shell starts a job
    int standardOutput = -1;         // standard output there instead of the terminal
    bool echo = true;                // the terminal echoes what is typed (stty -echo when false)
    const char* language = nullptr;  // TVLAB_LANG
};

// What the little job-control shell of `underAShell` writes when its job stops.
const std::string kStoppedCooked = "[stopped; the terminal is cooked]";
const std::string kStoppedRaw = "[stopped; the terminal is still raw]";

// Starts a dialogue in a child process on the terminal display of a new pseudo-terminal.
Child start(void (*dialogue)(tvlab::Screen&), Options options = {}) {
    Child c;
    winsize size{options.rows, options.cols, 0, 0};
    c.pid = forkpty(&c.master, nullptr, nullptr, &size);
    if (c.pid == 0) {
        if (options.display) setenv("TVLAB_DISPLAY", options.display, 1);
        else unsetenv("TVLAB_DISPLAY");
        setenv("TERM", options.term, 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("TVLAB_SNAPSHOTS");
        if (options.language) setenv("TVLAB_LANG", options.language, 1);
        else unsetenv("TVLAB_LANG");
        if (options.noColour) setenv("NO_COLOR", options.noColour, 1);
        else unsetenv("NO_COLOR");
        if (options.standardOutput >= 0) dup2(options.standardOutput, 1);
        if (!options.echo) {
            termios t{};
            tcgetattr(0, &t);
            t.c_lflag &= ~tcflag_t{ECHO};
            tcsetattr(0, TCSANOW, &t);
        }
        if (!options.underAShell) _exit(tvlab::runProgram("test", dialogue));
        // A shell's job control: the program runs as the foreground job; when it stops, the shell
        // says how it found the terminal and continues it in the foreground (fg).
        signal(SIGTTOU, SIG_IGN);
        signal(SIGTSTP, SIG_IGN);
        pid_t job = fork();
        if (job == 0) {
            setpgid(0, 0);
            tcsetpgrp(0, getpgrp());
            signal(SIGTTOU, SIG_DFL);
            signal(SIGTSTP, SIG_DFL);
            _exit(tvlab::runProgram("test", dialogue));
        }
        setpgid(job, job);
        while (true) {
            int status = 0;
            waitpid(job, &status, WUNTRACED);
            if (!WIFSTOPPED(status)) _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
            termios t{};
            tcgetattr(0, &t);
            const std::string& said = (t.c_lflag & ICANON) && (t.c_lflag & ECHO) ? kStoppedCooked : kStoppedRaw;
            ssize_t ignored = ::write(1, said.data(), said.size());
            (void)ignored;
            tcsetpgrp(0, job);
            kill(-job, SIGCONT);
        }
    }
    return c;
}

void askOneNumber(tvlab::Screen& s) {
    s.printLine("Число:");
    float v = s.readNumber();
    s.print("Было ");
    s.printNumber(v);
    s.waitKey();
}

// Shows the codes of the next three keys one below the other, then waits for one more.
void showThreeKeys(tvlab::Screen& s) {
    s.printLine("Клавиши:");
    const int a = s.waitKey(), b = s.waitKey(), c = s.waitKey();
    for (int code : {a, b, c}) {
        s.printNumber(code);
        s.newline();
    }
    s.print("Конец");
    s.waitKey();
}

// The number read, as whole digits right after the text, so that the terminal draws them together.
void echoWholeNumber(tvlab::Screen& s) {
    s.printLine("Число:");
    float v = s.readNumber();
    s.print("Было:" + std::to_string(static_cast<long>(v)));
    s.waitKey();
}

// The display shows the cursor only while a line is read.
const std::string kLineCursor = "\x1b[?25h";

}  // namespace

TEST(TerminalDisplay, DrawsReadsAndRestoresTheTerminalOnANormalEnd) {
    Child c = start(askOneNumber);
    ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
    EXPECT_FALSE(c.canonicalWithEcho());  // raw keys while the program runs
    c.type("4\x7f" "25\r");                // a typing slip corrected with Backspace
    ASSERT_TRUE(c.readUntil("Было")) << c.output;
    ASSERT_TRUE(c.readUntil("25")) << c.output;
    c.type("x");
    EXPECT_EQ(c.exitStatus(), 0);
    EXPECT_TRUE(c.canonicalWithEcho());
    EXPECT_NE(c.output.find("Число:"), std::string::npos);  // UTF-8 on the terminal
    ::close(c.master);
}

// Typed characters arrive in UTF-8 and become CP866 keys; one without a CP866 code is no key.
TEST(TerminalDisplay, TypedCyrillicBecomesCp866Keys) {
    Child c = start(showThreeKeys);
    ASSERT_TRUE(c.readUntil("Клавиши:")) << c.output;
    c.output.clear();
    c.type("Ж€д\r");  // Ж is 0x86 and д 0xA4 in CP866; the euro sign has no code
    ASSERT_TRUE(c.readUntil("Конец")) << c.output;
    const size_t zhe = c.output.find("134"), de = c.output.find("164", zhe), enter = c.output.find("13", de);
    EXPECT_NE(zhe, std::string::npos) << c.output;
    EXPECT_NE(de, std::string::npos) << c.output;
    EXPECT_NE(enter, std::string::npos) << c.output;
    c.type("x");
    EXPECT_EQ(c.exitStatus(), 0);
    ::close(c.master);
}

TEST(TerminalDisplay, ResizedTerminalIsDrawnAgain) {
    Child c = start(askOneNumber);
    ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
    c.output.clear();
    winsize size{40, 120, 0, 0};
    ioctl(c.master, TIOCSWINSZ, &size);  // the kernel sends the program SIGWINCH
    ASSERT_TRUE(c.readUntil("Число:")) << c.output;
    EXPECT_NE(c.output.find("\x1b[2J"), std::string::npos);
    c.type("7\rx");
    EXPECT_EQ(c.exitStatus(), 0);
    ::close(c.master);
}

TEST(TerminalDisplay, CtrlCEndsTheProgramWithTheTerminalRestored) {
    Child c = start(askOneNumber);
    ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
    c.type("\x03");
    int status = c.waitStatus();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    EXPECT_TRUE(c.canonicalWithEcho());
    // The last thing written resets the colours and shows the cursor again.
    c.readUntil("\x1b[0m\x1b[?25h");
    EXPECT_NE(c.output.find("\x1b[0m\x1b[?25h"), std::string::npos);
    ::close(c.master);
}

TEST(TerminalDisplay, CtrlZGivesTheShellItsTerminalAndFgDrawsTheGridAgain) {
    Child c = start(echoWholeNumber, {.underAShell = true});
    ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
    c.type("4\x1a");  // a digit, then Ctrl-Z at once: the digit is kept for after fg
    ASSERT_TRUE(c.readUntil("[stopped")) << c.output;
    const size_t stopped = c.output.find("[stopped");
    EXPECT_EQ(c.output.find(kStoppedCooked), stopped) << c.output;
    // Continued: the whole grid again (it may come in the same read as the shell's words).
    const std::chrono::seconds time(2);
    ASSERT_TRUE(c.readUntil("Число:", time, stopped)) << c.output;
    ASSERT_TRUE(c.readUntil(kLineCursor, time, stopped)) << c.output;
    EXPECT_NE(c.output.find("\x1b[2J", stopped), std::string::npos);
    EXPECT_FALSE(c.canonicalWithEcho());
    c.type("2\r");
    ASSERT_TRUE(c.readUntil("Было:42")) << c.output;
    c.type("x");
    EXPECT_EQ(c.exitStatus(), 0);
    EXPECT_TRUE(c.canonicalWithEcho());
    ::close(c.master);
}

TEST(TerminalDisplay, SmallTerminalAsksForRoomAndLosesNothingTyped) {
    Child c = start(askOneNumber, {.rows = 24, .cols = 80});
    ASSERT_TRUE(c.readUntil("нужно окно не меньше 80x25")) << c.output;
    EXPECT_EQ(c.output.find("Число:"), std::string::npos);
    c.type("3.5\r");  // typed while the grid cannot be shown
    EXPECT_FALSE(c.readUntil("Было", std::chrono::milliseconds(300)));
    c.output.clear();
    winsize size{25, 80, 0, 0};
    ioctl(c.master, TIOCSWINSZ, &size);
    ASSERT_TRUE(c.readUntil("Было")) << c.output;
    ASSERT_TRUE(c.readUntil("3.5")) << c.output;
    EXPECT_NE(c.output.find("Число:"), std::string::npos);
    c.type("x");
    EXPECT_EQ(c.exitStatus(), 0);
    ::close(c.master);
}

TEST(TerminalDisplay, ItsNoticesAndTheScreensSpeakTheLanguageOfTheRun) {
    Child c = start(askOneNumber, {.rows = 24, .cols = 80, .language = "en"});
    ASSERT_TRUE(c.readUntil("the window must be at least 80x25")) << c.output;
    winsize size{25, 80, 0, 0};
    ioctl(c.master, TIOCSWINSZ, &size);
    ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
    c.type("abc\r");
    // Cells that stay blank are not drawn again: the notice comes word by word.
    for (const char* word : {"Invalid", "input:", "type", "one", "number,", "decimal", "point"})
        ASSERT_TRUE(c.readUntil(word)) << word << "\n" << c.output;
    c.type("7\rx");
    EXPECT_EQ(c.exitStatus(), 0);
    EXPECT_EQ(c.output.find("нужно окно"), std::string::npos);
    ::close(c.master);
}

TEST(TerminalDisplay, NoColourKeepsThePlacesWithoutColours) {
    for (const char* noColour : {"1", ""}) {  // an empty NO_COLOR asks for nothing
        SCOPED_TRACE(std::string("NO_COLOR=") + noColour);
        Child c = start(askOneNumber, {.noColour = noColour});
        ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
        c.type("1\rx");
        c.waitStatus();
        c.readUntil("\x1b[0m\x1b[?25h");
        bool coloured = c.output.find("\x1b[37;40m") != std::string::npos;
        EXPECT_EQ(coloured, !*noColour);
        EXPECT_NE(c.output.find("\x1b[1;1H"), std::string::npos);  // the grid is still placed
        ::close(c.master);
    }
}

TEST(TerminalDisplay, EscapeSequencesAreDroppedAndTheKeysAfterThemArrive) {
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"\x1b" "42\r", "Было:42"},         // Escape, then digits at once
        {"\x1b[A5\r", "Было:5"},            // cursor up
        {"\x1b[15~6\r", "Было:6"},          // F5
        {"\x1bOP7\r", "Было:7"},            // F1
        {"8\x1b[1;5D\x1b" "9\r", "Было:89"},  // Ctrl-Left between digits
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.shown);
        Child c = start(echoWholeNumber);
        ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
        c.type(k.typed);
        EXPECT_TRUE(c.readUntil(k.shown)) << c.output;
        c.type("x");
        int status = c.waitStatus();
        EXPECT_TRUE(WIFEXITED(status));
        ::close(c.master);
    }
}

TEST(TerminalDisplay, TerminalThatCannotPlaceTheCursorIsServedByTheStream) {
    struct Case {
        const char* term;
        const char* display;
        std::string notice;  // on standard error, which is the terminal too
        bool echo = true;
    } cases[] = {
        {"dumb", "terminal", "test: TERM=dumb cannot place the cursor; using the stream display\r\n"},
        {"no-such-terminal", "terminal",
         "test: TERM=no-such-terminal is not in the terminal database; using the stream display\r\n"},
        {"dumb", nullptr, ""},  // not chosen automatically: no notice
        {"dumb", nullptr, "", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.term) + (k.display ? " asked for" : " automatic") + (k.echo ? "" : ", no echo"));
        Child c = start(askOneNumber, {.term = k.term, .display = k.display, .echo = k.echo});
        ASSERT_TRUE(c.readUntil("? ")) << c.output;
        // The line is there once: from the terminal's own echo, which also ends its line, so that
        // the transcript goes on at the start of the next; without an echo, from the transcript.
        c.type("5\n");
        ASSERT_TRUE(c.readUntil("Было  5 ")) << c.output;
        EXPECT_EQ(c.output, k.notice + "Число:\r\n? 5\r\nБыло  5 ");  // and no escape sequences at all
        c.type("\n");
        EXPECT_EQ(c.exitStatus(), 0);
        ::close(c.master);
    }
}

// A transcript saved from a session typed on the terminal (test > session.txt) keeps the typed lines,
// while the terminal shows only its own echo of them.
TEST(TerminalDisplay, StreamTranscriptSavedFromTheTerminalKeepsTheTypedLines) {
    int saved[2];
    ASSERT_EQ(::pipe(saved), 0);
    Child c = start(askOneNumber, {.term = "dumb", .display = nullptr, .standardOutput = saved[1]});
    ::close(saved[1]);
    c.type("5\n\n");
    EXPECT_EQ(c.exitStatus(), 0);
    std::string transcript;
    char buf[4096];
    for (ssize_t n; (n = ::read(saved[0], buf, sizeof buf)) > 0;) transcript.append(buf, static_cast<size_t>(n));
    ::close(saved[0]);
    EXPECT_EQ(transcript, "Число:\n? 5\nБыло  5 ");
    c.readUntil("\r\n\r\n", std::chrono::milliseconds(500));
    EXPECT_EQ(c.output, "5\r\n\r\n");
    ::close(c.master);
}

TEST(TerminalDisplay, WhyNoWindowOpenedIsSaidOnceTheTerminalIsGivenBack) {
    for (const char* ending : {"x", "\x03"}) {  // a normal end, Ctrl-C
        SCOPED_TRACE(ending[0] == 'x' ? "normal end" : "Ctrl-C");
        Child c = start(askOneNumber, {.display = "window"});  // and no desktop
        ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
        const std::string notice =
            "test: no window can be opened (no desktop: neither DISPLAY nor WAYLAND_DISPLAY is set); using the "
            "terminal display\r\n";
        c.type(ending[0] == 'x' ? "1\r" : ending);
        if (ending[0] == 'x') {
            ASSERT_TRUE(c.readUntil("Было")) << c.output;
            c.type("x");
        }
        c.waitStatus();
        c.readUntil(notice);
        // Said last, after the terminal is restored below the grid, where nothing draws over it.
        EXPECT_TRUE(c.output.ends_with(notice)) << c.output;
        const size_t restored = c.output.rfind("\x1b[0m\x1b[?25h\x1b[26;1H");
        ASSERT_NE(restored, std::string::npos) << c.output;
        EXPECT_EQ(c.output.find("test: no window", restored), c.output.size() - notice.size()) << c.output;
        ::close(c.master);
    }
}
