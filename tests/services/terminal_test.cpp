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

    // Reads what the program wrote until `text` appears or two seconds pass.
    bool readUntil(const std::string& text) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (output.find(text) == std::string::npos) {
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
    bool canonicalWithEcho() {
        termios t{};
        tcgetattr(master, &t);
        return (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
    }
};

// Starts a dialogue in a child process on the terminal display of a new pseudo-terminal.
Child start(void (*dialogue)(tvlab::Screen&)) {
    Child c;
    winsize size{30, 100, 0, 0};
    c.pid = forkpty(&c.master, nullptr, nullptr, &size);
    if (c.pid == 0) {
        setenv("TVLAB_DISPLAY", "terminal", 1);
        unsetenv("TVLAB_SNAPSHOTS");
        _exit(tvlab::runProgram("test", dialogue));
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
    int status = c.waitStatus();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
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
    int status = c.waitStatus();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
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
    int status = c.waitStatus();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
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
