// The terminal display on a pseudo-terminal, as a student meets it: it draws the grid with the
// terminal's own controls, reads raw keys (and nothing of the terminal's answers as keys), keeps
// every key typed, draws the last state before the end, and gives the terminal back in its old
// state however the program ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "services/program/program.h"
#include "services/screen.h"
#include "services/stream/stream_device.h"
#include "services/terminal/terminal_device.h"
#include "tests/support/child.h"
#include "tests/support/stage_assignment.h"
#include "tests/support/test_clock.h"

namespace {

using namespace std::chrono_literals;
using tvlab::testing::Ending;
using tvlab::testing::Environment;
using tvlab::testing::exited;
using tvlab::testing::killedBy;
using tvlab::testing::PtyChild;

struct Options {
    unsigned short rows = 30, cols = 100;
    const char* term = "xterm";        // TERM
    const char* display = "terminal";  // TVLAB_DISPLAY, null for the automatic choice
    Environment more = {};             // more variables
    std::function<void()> setUp = {};
    bool underAShell = false;
    std::function<int()> run = {};  // the child's body instead of runProgram on the dialogue
};

// A dialogue in a child process on the terminal display of a new pseudo-terminal, through the
// programs' harness, in a plain environment (no desktop, no locale: UTF-8).
PtyChild start(void (*dialogue)(tvlab::Screen&), Options options = {}) {
    Environment environment = {
        {"TVLAB_DISPLAY", options.display ? std::optional<std::string>(options.display) : std::nullopt},
        {"TERM", options.term},
        {"DISPLAY", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"TVLAB_SNAPSHOTS", std::nullopt},
        {"TVLAB_SIXEL", std::nullopt},
        {"NO_COLOR", std::nullopt},
        {"TVLAB_LANG", std::nullopt},
        {"LC_ALL", std::nullopt},
        {"LC_CTYPE", std::nullopt},
        {"LANG", std::nullopt}};
    environment.insert(environment.end(), options.more.begin(), options.more.end());
    PtyChild::Options o;
    o.rows = options.rows;
    o.cols = options.cols;
    o.environment = environment;
    o.setUp = options.setUp;
    o.underAShell = options.underAShell;
    if (options.run) return PtyChild(options.run, o);
    return PtyChild([dialogue] { return tvlab::runProgram("test", dialogue); }, o);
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

// The display shows the cursor only while a line is read (xterm's cnorm ends with this).
const std::string kLineCursor = "\x1b[?25h";
// What xterm's terminfo gives the terminal back with: attributes reset (sgr0) and the cursor
// shown (cnorm); at the end the cursor goes to the line after the last one the screen uses.
const std::string kXtermRestored = "\x1b(B\x1b[m\x1b[?12l\x1b[?25h";
std::string xtermRestoredAt(int row) { return kXtermRestored + "\x1b[" + std::to_string(row) + ";1H"; }

}  // namespace

TEST(TerminalDisplay, DrawsReadsAndRestoresTheTerminalOnANormalEnd) {
    PtyChild c = start(askOneNumber);
    ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
    EXPECT_FALSE(c.canonicalWithEcho());  // raw keys while the program runs
    c.type("4\x7f" "25\r");                // a typing slip corrected with Backspace
    ASSERT_TRUE(c.readUntil("Было")) << c.output;
    ASSERT_TRUE(c.readUntil("25")) << c.output;
    c.type("x");
    EXPECT_EQ(c.wait(), exited(0));
    EXPECT_TRUE(c.canonicalWithEcho());
    EXPECT_NE(c.output.find("Число:"), std::string::npos);  // UTF-8 on the terminal
    EXPECT_TRUE(c.output.ends_with(xtermRestoredAt(4))) << c.output;  // below "Было  25"
}

// Typed characters arrive in UTF-8 and become CP866 keys; one without a CP866 code is no key.
TEST(TerminalDisplay, TypedCyrillicBecomesCp866Keys) {
    PtyChild c = start(showThreeKeys);
    ASSERT_TRUE(c.readUntil("Клавиши:")) << c.output;
    c.output.clear();
    c.type("Ж€д\r");  // Ж is 0x86 and д 0xA4 in CP866; the euro sign has no code
    ASSERT_TRUE(c.readUntil("Конец")) << c.output;
    const size_t zhe = c.output.find("134"), de = c.output.find("164", zhe), enter = c.output.find("13", de);
    EXPECT_NE(zhe, std::string::npos) << c.output;
    EXPECT_NE(de, std::string::npos) << c.output;
    EXPECT_NE(enter, std::string::npos) << c.output;
    c.type("x");
    EXPECT_EQ(c.wait(), exited(0));
}

TEST(TerminalDisplay, ResizedTerminalIsDrawnAgain) {
    PtyChild c = start(askOneNumber);
    ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
    c.output.clear();
    c.resize(40, 120);
    ASSERT_TRUE(c.readUntil("Число:")) << c.output;
    EXPECT_NE(c.output.find("\x1b[2J"), std::string::npos);
    c.type("7\rx");
    EXPECT_EQ(c.wait(), exited(0));
}

// Waits for 3 s, then says so and waits for a key.
void pauseThenKey(tvlab::Screen& s) {
    s.printLine("Пауза");
    s.wait(3);
    s.printLine("Продолжение");
    s.waitKey();
}

// A resize during a pause is drawn at once, not when the pause ends.
TEST(TerminalDisplay, AResizeDuringAPauseIsDrawnAtOnce) {
    PtyChild c = start(pauseThenKey);
    ASSERT_TRUE(c.readUntil("Пауза")) << c.output;
    const size_t before = c.output.size();
    c.resize(40, 120);
    ASSERT_TRUE(c.readUntil("Пауза", 5s, before)) << c.output;
    const size_t redrawn = c.output.find("Пауза", before);
    EXPECT_NE(c.output.rfind("\x1b[2J", redrawn), std::string::npos);
    EXPECT_TRUE(c.readUntil("Продолжение", 5s)) << c.output;
    EXPECT_LT(redrawn, c.output.find("Продолжение")) << "drawn before the pause ended";
    c.type("x");
    EXPECT_EQ(c.wait(), exited(0));
}

// Ctrl-Z gives the shell its terminal back as it was, without the keys typed ahead (the shell would
// run them as a command); fg draws the grid again and the program has them all.
TEST(TerminalDisplay, CtrlZGivesTheShellItsTerminalButKeepsTheKeysTypedAhead) {
    PtyChild c = start(echoWholeNumber, {.underAShell = true});
    ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
    c.type("4");
    c.type("2\x1a");  // a digit, then Ctrl-Z at once
    ASSERT_TRUE(c.readUntil("[stopped")) << c.output;
    const size_t stopped = c.output.find("[stopped");
    EXPECT_EQ(c.output.find(PtyChild::kStoppedCooked), stopped) << c.output;
    // Continued: the whole grid again (it may come in the same read as the shell's words).
    ASSERT_TRUE(c.readUntil("Число:", 2s, stopped)) << c.output;
    ASSERT_TRUE(c.readUntil(kLineCursor, 2s, stopped)) << c.output;
    EXPECT_EQ(c.output.find(PtyChild::kShellRead), std::string::npos) << c.output;
    EXPECT_NE(c.output.find("\x1b[2J", stopped), std::string::npos);
    EXPECT_FALSE(c.canonicalWithEcho());
    c.type("\r");
    ASSERT_TRUE(c.readUntil("Было:42")) << c.output;
    c.type("x");
    EXPECT_EQ(c.wait(), exited(0));
    EXPECT_TRUE(c.canonicalWithEcho());
}

// A line typed while the program is busy (drawing, computing; it reads no keys then), then Ctrl-Z:
// the line is the program's, not the shell's.
TEST(TerminalDisplay, ALineTypedWhileTheProgramIsBusyStaysTheProgramsOverCtrlZ) {
    PtyChild c = start(
        [](tvlab::Screen& s) {
            s.printLine("Пауза");
            s.wait(0.01);
            std::this_thread::sleep_for(2s);  // busy: no call of the display
            echoWholeNumber(s);
        },
        {.underAShell = true});
    ASSERT_TRUE(c.readUntil("Пауза")) << c.output;
    std::this_thread::sleep_for(500ms);  // well into the busy time
    c.type("12\r\x1a");
    ASSERT_TRUE(c.readUntil("[stopped")) << c.output;
    ASSERT_TRUE(c.readUntil("Было:12", 4s)) << c.output;
    EXPECT_EQ(c.output.find(PtyChild::kShellRead), std::string::npos) << c.output;
    c.type("x");
    EXPECT_EQ(c.wait(), exited(0));
}

// Keys typed before the program takes the terminal over (while it starts) are its first keys.
TEST(TerminalDisplay, KeysTypedBeforeTheProgramStartsAreKept) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    PtyChild c = start(echoWholeNumber, {.setUp = [&] {
                           char b;
                           ssize_t n = ::read(ready[0], &b, 1);  // the keys are typed
                           (void)n;
                       }});
    ::close(ready[0]);
    c.type("7\r");
    c.readUntil("7", 1s);  // the terminal's own echo, while it is still cooked
    ASSERT_EQ(::write(ready[1], "", 1), 1);
    ::close(ready[1]);
    ASSERT_TRUE(c.readUntil("Было:7", 3s)) << c.output;
    c.type("x");
    EXPECT_EQ(c.wait(), exited(0));
}

TEST(TerminalDisplay, SmallTerminalAsksForRoomAndLosesNothingTyped) {
    PtyChild c = start(askOneNumber, {.rows = 24, .cols = 80});
    ASSERT_TRUE(c.readUntil("нужно окно не меньше 80x25")) << c.output;
    EXPECT_EQ(c.output.find("Число:"), std::string::npos);
    c.type("3.5\r");  // typed while the grid cannot be shown
    EXPECT_FALSE(c.readUntil("Было", 300ms));
    c.output.clear();
    c.resize(25, 80);
    ASSERT_TRUE(c.readUntil("Было")) << c.output;
    ASSERT_TRUE(c.readUntil("3.5")) << c.output;
    EXPECT_NE(c.output.find("Число:"), std::string::npos);
    c.type("x");
    EXPECT_EQ(c.wait(), exited(0));
}

TEST(TerminalDisplay, ItsNoticesAndTheScreensSpeakTheLanguageOfTheRun) {
    PtyChild c = start(askOneNumber, {.rows = 24, .cols = 80, .more = {{"TVLAB_LANG", "en"}}});
    ASSERT_TRUE(c.readUntil("the window must be at least 80x25")) << c.output;
    c.resize(25, 80);
    ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
    c.type("abc\r");
    // Cells that stay blank are not drawn again: the notice comes word by word.
    for (const char* word : {"Invalid", "input:", "type", "one", "number,", "decimal", "point"})
        ASSERT_TRUE(c.readUntil(word)) << word << "\n" << c.output;
    c.type("7\rx");
    EXPECT_EQ(c.wait(), exited(0));
    EXPECT_EQ(c.output.find("нужно окно"), std::string::npos);
}

TEST(TerminalDisplay, NoColourKeepsThePlacesWithoutColours) {
    for (const char* noColour : {"1", ""}) {  // an empty NO_COLOR asks for nothing
        SCOPED_TRACE(std::string("NO_COLOR=") + noColour);
        PtyChild c = start(askOneNumber, {.more = {{"NO_COLOR", noColour}}});
        ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
        c.type("1\rx");
        c.wait();
        const bool coloured = c.output.find("\x1b[37;40m") != std::string::npos;
        EXPECT_EQ(coloured, !*noColour);
        EXPECT_NE(c.output.find("\x1b[1;1H"), std::string::npos);  // the grid is still placed
    }
}

// The terminal's own controls from its terminfo entry: a VT52 places the cursor with ESC Y and
// reads no ANSI sequence at all (so it is not asked about graphics either); xterm-mono has no
// colours.
TEST(TerminalDisplay, FollowsTheTerminalsCapabilities) {
    struct Case {
        const char* term;
        std::string placed;  // the first text, placed at row 1, column 1
        bool ansi, colours;
    } cases[] = {
        {"vt52", "\x1bY  Число:", false, false},
        {"xterm-mono", "\x1b[1;1HЧисло:", true, false},
        {"xterm", "\x1b[1;1H\x1b[37;40mЧисло:", true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.term);
        PtyChild c = start(askOneNumber, {.term = k.term});
        ASSERT_TRUE(c.readUntil("Число:")) << c.output;
        c.type("5\r");
        ASSERT_TRUE(c.readUntil("Было")) << c.output;
        c.type("x");
        EXPECT_EQ(c.wait(), exited(0));
        EXPECT_NE(c.output.find(k.placed), std::string::npos) << c.output;
        EXPECT_EQ(c.output.find("\x1b[") != std::string::npos, k.ansi) << c.output;
        EXPECT_EQ(c.output.find("\x1b[37;40m") != std::string::npos, k.colours) << c.output;
        EXPECT_TRUE(c.canonicalWithEcho());
    }
}

TEST(TerminalDisplay, EscapeSequencesAndTheTerminalsAnswersAreNoKeys) {
    struct Case {
        std::vector<std::string> typed;  // pieces typed 30 ms apart, later than a key's bytes come
        const char* shown;
    } cases[] = {
        {{"\x1b"
          "42\r"},
         "Было:42"},                  // Escape, then digits at once
        {{"\x1b[A5\r"}, "Было:5"},    // cursor up
        {{"\x1b[15~6\r"}, "Было:6"},  // F5
        {{"\x1bOP7\r"}, "Было:7"},    // F1
        {{"8\x1b[1;5D\x1b"
          "9\r"},
         "Было:89"},                                            // Ctrl-Left between digits
        {{"\x1b[?2;0", ";1000;10", "00S1\r"}, "Было:1"},        // a late answer, split
        {{"\x1b", "[6;19;", "9t2\r"}, "Было:2"},                // split right after the Escape
        {{"\x1bP1$r0m\x1b\\3\r"}, "Было:3"},                    // a DCS answer (DECRQSS)
        {{"\x1b]11;rgb:0000/0000/0000\x07", "4\r"}, "Было:4"},  // OSC answers, ended by BEL
        {{"\x1b]10;rgb:ffff/ffff/ffff\x1b\\5\r"}, "Было:5"},    // and by ST
        {{"\x1b_Gi=1;OK\x1b\\6\r"}, "Было:6"},                  // an APC answer
        {{"\xd0", "3\r"}, "Было:3"},                            // a stray UTF-8 lead byte
        {{"7\xbf\r"}, "Было:7"},                                // a stray continuation byte
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.shown);
        PtyChild c = start(echoWholeNumber);
        ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
        for (const std::string& piece : k.typed) {
            c.type(piece);
            std::this_thread::sleep_for(30ms);
        }
        EXPECT_TRUE(c.readUntil(k.shown)) << c.output;
        c.type("x");
        EXPECT_EQ(c.wait(), exited(0));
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
        const bool echo = k.echo;
        PtyChild c = start(askOneNumber, {.term = k.term, .display = k.display, .setUp = [echo] {
                                              if (echo) return;
                                              termios t{};
                                              tcgetattr(0, &t);
                                              t.c_lflag &= ~tcflag_t{ECHO};
                                              tcsetattr(0, TCSANOW, &t);
                                          }});
        ASSERT_TRUE(c.readUntil("? ")) << c.output;
        // The line is there once: from the terminal's own echo, which also ends its line, so that
        // the transcript goes on at the start of the next; without an echo, from the transcript.
        c.type("5\n");
        ASSERT_TRUE(c.readUntil("Было  5 ")) << c.output;
        EXPECT_EQ(c.output, k.notice + "Число:\r\n? 5\r\nБыло  5 ");  // and no escape sequences at all
        c.type("\n");
        EXPECT_EQ(c.wait(), exited(0));
    }
}

// A session typed on the terminal with its transcript saved (test > session.txt): the terminal
// shows the questions, the file gets the transcript with the typed lines. On a terminal that cannot
// place the cursor the stream display serves and says where the questions went.
TEST(TerminalDisplay, TranscriptSavedFromTheTerminalWhileTheTerminalShowsTheQuestions) {
    struct Case {
        const char* term;
        bool drawn;         // the terminal display shows the questions
        std::string shown;  // else: what the terminal shows, whole
    } cases[] = {
        {"xterm", true, ""},
        {"dumb", false,
         "test: the questions go to standard output, which is not a terminal: the terminal shows only what is "
         "typed\r\n5\r\n\r\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.term);
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        const int toFile = saved[1];
        PtyChild c = start(askOneNumber, {.term = k.term, .display = nullptr, .setUp = [toFile] { dup2(toFile, 1); }});
        ::close(saved[1]);
        if (k.drawn) {
            ASSERT_TRUE(c.readUntil("Число:")) << c.output;
            ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
        } else {
            ASSERT_TRUE(c.readUntil("typed\r\n")) << c.output;
        }
        c.type("5\r");
        if (k.drawn) {
            ASSERT_TRUE(c.readUntil("Было")) << c.output;
        }
        c.type("\r");
        EXPECT_EQ(c.wait(), exited(0));
        std::string transcript;
        char buf[4096];
        for (ssize_t n; (n = ::read(saved[0], buf, sizeof buf)) > 0;) transcript.append(buf, static_cast<size_t>(n));
        ::close(saved[0]);
        EXPECT_EQ(transcript, "Число:\n? 5\nБыло  5 ");
        if (k.drawn) {
            EXPECT_TRUE(c.output.ends_with(xtermRestoredAt(4))) << c.output;
        } else {
            EXPECT_EQ(c.output, k.shown);
        }
    }
}

TEST(TerminalDisplay, WhyNoWindowOpenedIsSaidOnceTheTerminalIsGivenBack) {
    for (const char* ending : {"x", "\x03"}) {  // a normal end, Ctrl-C
        SCOPED_TRACE(ending[0] == 'x' ? "normal end" : "Ctrl-C");
        PtyChild c = start(askOneNumber, {.display = "window"});  // and no desktop
        ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
        const std::string notice =
            "test: no window can be opened (no desktop: neither DISPLAY nor WAYLAND_DISPLAY is set); using the "
            "terminal display\r\n";
        c.type(ending[0] == 'x' ? "1\r" : ending);
        if (ending[0] == 'x') {
            ASSERT_TRUE(c.readUntil("Было")) << c.output;
            c.type("x");
        }
        c.wait();
        // Said last, after the terminal is restored below the screen, where nothing draws over it.
        EXPECT_TRUE(c.output.ends_with(xtermRestoredAt(ending[0] == 'x' ? 4 : 3) + notice)) << c.output;
    }
}

// ---- the end ----------------------------------------------------------------------------------

// Prints its closing words and ends at once, as pushpull does.
void closingWords(tvlab::Screen& s) {
    s.printLine("Работа");
    s.waitKey();
    s.cls();
    s.locate(12, 30);
    s.print("ПРОГРАММА ЗАВЕРШЕHА");
}

TEST(TerminalDisplay, TheLastChangesBeforeTheEndAreDrawnAndStay) {
    PtyChild c = start(closingWords);
    ASSERT_TRUE(c.readUntil("Работа")) << c.output;
    c.type("x");
    EXPECT_EQ(c.wait(), exited(0));
    const size_t last = c.output.rfind("\x1b[12;30H");
    ASSERT_NE(last, std::string::npos) << c.output;
    // The blank between the words is there already: the cursor moves over it.
    EXPECT_NE(c.output.find("ПРОГРАММА\x1b[12;40HЗАВЕРШЕHА", last), std::string::npos) << c.output;
    // Then only the cursor goes below it, for the shell's prompt: the screen is not cleared.
    EXPECT_EQ(c.output.find("\x1b[2J", last), std::string::npos) << c.output;
    EXPECT_TRUE(c.output.ends_with(xtermRestoredAt(13))) << c.output;
}

// A graphics frame, then a text frame down to the last row of the grid.
void pictureThenLastRow(tvlab::Screen& s) {
    s.setMode(tvlab::ScreenMode::Graphics);
    s.line(0, 0, 639, 349, tvlab::Colour::White);
    s.waitKey();
    s.setMode(tvlab::ScreenMode::Text);
    s.locate(25, 1);
    s.print("Последняя строка");
    s.waitKey();
}

// The notice that the terminal draws no pictures stands on the line below the grid; the end leaves
// it there and the shell's prompt goes below it, not over it.
TEST(TerminalDisplay, TheNoticeBelowTheGridStaysAboveThePromptAtTheEnd) {
    PtyChild c = start(pictureThenLastRow, {.more = {{"TVLAB_SIXEL", "0"}}});
    ASSERT_TRUE(c.readUntil("\x1b[26;1H")) << c.output;
    ASSERT_TRUE(c.readUntil("sixel")) << c.output;
    c.type("x");
    ASSERT_TRUE(c.readUntil("Последняя")) << c.output;
    c.type("x");
    EXPECT_EQ(c.wait(), exited(0));
    EXPECT_TRUE(c.output.ends_with(kXtermRestored + "\x1b[26;1H\r\n"))
        << ::testing::PrintToString(c.output.substr(c.output.size() - 40));
}

// Every signal that ends the program gives the terminal back, and for those the harness can wait
// for, the run ends through it (the last frame is written to the snapshot folder) before the
// program ends as the signal ends it. abort() and a fault restore the terminal from their handler.
TEST(TerminalDisplay, EverySignalThatEndsTheProgramGivesTheTerminalBack) {
    namespace fs = std::filesystem;
    const fs::path frames = fs::temp_directory_path() / ("tvlab-signals-" + std::to_string(::getpid()));
    struct Case {
        int signal;
        const char* how;  // "typed" (the key), "kill", "abort" or "fault" (the dialogue itself)
        bool throughTheHarness;
    } cases[] = {
        {SIGINT, "typed", true},  {SIGQUIT, "typed", true},  {SIGTERM, "kill", true},   {SIGHUP, "kill", true},
        {SIGUSR1, "kill", true},  {SIGUSR2, "kill", true},   {SIGALRM, "kill", true},   {SIGPIPE, "kill", true},
        {SIGRTMIN, "kill", true}, {SIGABRT, "abort", false}, {SIGSEGV, "fault", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(strsignal(k.signal)) + ", " + k.how);
        fs::remove_all(frames);
        static std::string how;
        how = k.how;
        PtyChild c = start(
            [](tvlab::Screen& s) {
                s.printLine("Число:");
                s.readNumber();
                s.printLine("Дальше");  // a frame that only the harness's end hands over
                s.wait(how == "abort" || how == "fault" ? 0.3 : 30);
                if (how == "abort") std::abort();
                if (how == "fault") raise(SIGSEGV);
            },
            {.more = {{"TVLAB_SNAPSHOTS", frames.string()}}});
        ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
        c.type("1\r");
        ASSERT_TRUE(c.readUntil("Дальше")) << c.output;
        if (std::string(k.how) == "typed") c.type(k.signal == SIGINT ? "\x03" : "\x1c");
        if (std::string(k.how) == "kill") ::kill(c.pid(), k.signal);
        const Ending ending = c.wait();
        // A sanitizer reports the fault itself and ends with its own status.
        if (std::string(k.how) != "fault") {
            EXPECT_EQ(ending, killedBy(k.signal)) << tvlab::testing::describe(ending);
        } else {
            EXPECT_NE(ending, exited(0));
        }
        EXPECT_TRUE(c.canonicalWithEcho());
        EXPECT_NE(c.output.find(kXtermRestored, c.output.find("Дальше")), std::string::npos) << c.output;
        std::ifstream last(frames / "0002.txt");
        std::string rows((std::istreambuf_iterator<char>(last)), {});
        EXPECT_EQ(rows.find("Дальше") != std::string::npos, k.throughTheHarness) << rows;
    }
    fs::remove_all(frames);
}

// A signal that was ignored when the program started stays ignored (nohup, a background job).
TEST(TerminalDisplay, ASignalIgnoredAtStartStaysIgnored) {
    PtyChild c = start(askOneNumber, {.setUp = [] { signal(SIGUSR1, SIG_IGN); }});
    ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
    ::kill(c.pid(), SIGUSR1);
    c.type("6\r");
    ASSERT_TRUE(c.readUntil("Было")) << c.output;
    c.type("x");
    EXPECT_EQ(c.wait(), exited(0));
}

// ---- a run on a teacher's assignment ------------------------------------------------------------

// In the terminal the assignment has a screen of its own before the dialogue and the goals one after
// it, each left by a key that is none of the session's (the record holds the session's keys only);
// the goals are said once more on standard error after the terminal is given back.
TEST(TerminalDisplay, TheAssignmentsScreensComeBeforeAndAfterTheSessionAndTheirKeysAreNotItsKeys) {
    const tvlab::testing::StageFolder folder("tvlab-terminal-assignment");
    PtyChild c =
        start(nullptr, {.rows = 25, .cols = 80, .more = {{"TVLAB_SIXEL", "0"}}, .run = [&] {
                            tvlab::testing::TestClock clock;
                            const tvlab::Display displays[] = {tvlab::terminalDisplay(tvlab::Language::Russian, clock),
                                                               tvlab::stdioStreamDisplay()};
                            tvlab::ProgramOptions options{"", folder.record, ""};
                            options.assignmentFile = folder.file;
                            return static_cast<int>(tvlab::runProgramOn(displays, tvlab::testing::kStage,
                                                                        tvlab::testing::computesTheStage,
                                                                        tvlab::Language::Russian, options));
                        }});
    // Cells that stay blank are not drawn again: the texts come word by word.
    for (const char* word : {"Задание:", "Каскад,", "вариант", "Рассчитайте", "(вес", "Нажмите", "любую", "клавишу"})
        ASSERT_TRUE(c.readUntil(word)) << word << "\n" << c.output;
    c.readFor(std::chrono::milliseconds(100));
    EXPECT_EQ(c.output.find("Q?"), std::string::npos) << "the dialogue waits for the key";
    c.type("x");
    ASSERT_TRUE(c.readUntil(kLineCursor)) << c.output;
    c.type("15\r");
    ASSERT_TRUE(c.readUntil(".15")) << c.output;
    const size_t session = c.output.size();
    c.type("y");
    for (const char* word : {"67", "зачтено", "выполнено,", ".15", "Нажмите", "клавишу"})
        ASSERT_TRUE(c.readUntil(word, std::chrono::milliseconds(2000), session)) << word << "\n" << c.output;
    c.type("z");
    EXPECT_EQ(c.wait(), exited(0));
    std::ifstream in(folder.record, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "15\ny");
    // Standard error after the terminal's own end: the lines, each ended as the terminal ends it.
    std::string said;
    for (const std::string& line : tvlab::outcomeLines(
             tvlab::testing::stageAssignment(), tvlab::testing::stageOutcome(tvlab::GivenState::Given, ".15", 0.15f),
             tvlab::Language::Russian))
        said += line + "\r\n";
    const size_t restored = c.output.rfind(kXtermRestored);
    ASSERT_NE(restored, std::string::npos) << c.output;
    EXPECT_NE(c.output.find(said, restored), std::string::npos) << c.output;
    EXPECT_TRUE(c.output.ends_with(said)) << c.output;
}

// ---- another character set ----------------------------------------------------------------------

// Under a KOI8-R locale the terminal gets KOI8-R and sends it: the display converts both ways.
TEST(TerminalDisplay, SpeaksTheCharacterSetOfTheLocale) {
    const tvlab::testing::Koi8rLocale locale;
    if (!locale.made()) GTEST_SKIP() << "localedef cannot make the KOI8-R locale here (Debian package locales)";
    PtyChild c = start(showThreeKeys, {.more = locale.environment()});
    // "Клавиши:" in KOI8-R
    const std::string keys = "\xeb\xcc\xc1\xd7\xc9\xdb\xc9:";
    ASSERT_TRUE(c.readUntil(keys)) << c.output;
    EXPECT_EQ(c.output.find("Клавиши"), std::string::npos) << "no UTF-8";
    c.output.clear();
    c.type("\xf6\xc4\r");                                          // Ж and д in KOI8-R: 134 and 164 in CP866
    ASSERT_TRUE(c.readUntil("\xeb\xcf\xce\xc5\xc3")) << c.output;  // "Конец"
    const size_t zhe = c.output.find("134"), de = c.output.find("164", zhe);
    EXPECT_NE(zhe, std::string::npos) << c.output;
    EXPECT_NE(de, std::string::npos) << c.output;
    c.type("x");
    EXPECT_EQ(c.wait(), exited(0));
}
