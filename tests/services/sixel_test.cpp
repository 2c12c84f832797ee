// Sixel pictures in the terminal display: the image written for a graphics frame, decoded again,
// is the plane scaled as the window scales it; the terminal's answers at start are read from the
// input without losing a key, and a terminal that never answers costs only the timeout.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sixel.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "services/terminal/sixel.h"
#include "services/stream/stream_device.h"
#include "services/scaler/picture_scaler.h"

namespace {

using tvlab::kHeight;
using tvlab::kPalette;
using tvlab::kWidth;

// A graphics frame with what the SECAM frames hold: text in several colours on filled boxes and
// one-pixel lines of every colour, horizontal, vertical and slanted.
tvlab::ScreenModel sampleFrame() {
    auto run = tvlab::runStream(
        [](tvlab::Screen& s) {
            s.setMode(tvlab::ScreenMode::Graphics);
            s.colour(14);
            s.locate(1, 10);
            s.print("ОСЦИЛЛОГРАММА СИГНАЛА ЯРКОСТИ");
            s.fillBox(40, 40, 200, 90, 1);
            s.colour(15, 1);
            s.locate(4, 8);
            s.print("EY'= 0.526");
            for (int c = 1; c < 16; ++c) {
                s.line(30 + 37 * c, 120, 30 + 37 * c, 330, c);       // vertical
                s.line(20, 100 + 15 * c, 620, 100 + 15 * c, c);      // horizontal
                s.line(300 + 20 * c, 340, 340 + 20 * c, 110, c);     // slanted
            }
            s.waitKey();
        },
        "\r");
    return run.model;
}

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB
};

Decoded decode(const std::string& sixel) {
    Decoded d;
    unsigned char* pixels = nullptr;
    unsigned char* palette = nullptr;
    int colours = 0;
    std::string copy = sixel;
    SIXELSTATUS status = sixel_decode_raw(reinterpret_cast<unsigned char*>(copy.data()), static_cast<int>(copy.size()),
                                          &pixels, &d.width, &d.height, &palette, &colours, nullptr);
    EXPECT_FALSE(SIXEL_FAILED(status));
    if (SIXEL_FAILED(status)) return d;
    for (int i = 0; i < d.width * d.height; ++i) {
        const unsigned char* p = palette + 3 * pixels[i];
        d.pixels.push_back(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
    }
    std::free(pixels);
    std::free(palette);
    return d;
}

int channelError(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift : {16, 8, 0})
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

// Sixel colour registers hold percentages: a channel comes back within half a percent step.
constexpr int kRegisterRounding = 2;

struct AreaCase {
    int cellWidth, cellHeight, registers;
};

class SixelImage : public ::testing::TestWithParam<AreaCase> {};

// The decoded image has the grid's pixel size and shows the plane as the window's scaler paints
// it into an area of that size: the palette colours exactly, wherever the scaled plane has them;
// and no one-pixel line is lost.
TEST_P(SixelImage, DecodesToThePlaneScaledAsInTheWindow) {
    const AreaCase c = GetParam();
    const tvlab::ScreenModel frame = sampleFrame();
    const int w = 80 * c.cellWidth, h = 25 * c.cellHeight;
    tvlab::SixelEncoder encoder;
    const std::string sixel = encoder.encode(frame.plane.data(), w, h, c.registers);
    ASSERT_EQ(sixel.rfind("\x1bP", 0), 0u) << "a DCS sequence";
    ASSERT_EQ(sixel.substr(sixel.size() - 2), "\x1b\\");

    tvlab::PictureScaler scaler;
    scaler.configure(w, h);
    std::vector<std::uint32_t> expected(static_cast<size_t>(w * h));
    scaler.paintAll(frame.plane.data(), kPalette, expected.data());

    const Decoded got = decode(sixel);
    ASSERT_EQ(got.width, w);
    ASSERT_EQ(got.height, h);
    std::set<std::uint32_t> colours(expected.begin(), expected.end());
    const bool allFit = colours.size() <= static_cast<size_t>(c.registers);
    for (size_t i = 0; i < expected.size(); ++i) {
        const bool pure = std::find(kPalette.begin(), kPalette.end(), expected[i]) != kPalette.end();
        if (pure || allFit) {
            const auto perRow = static_cast<size_t>(w);
            ASSERT_LE(channelError(got.pixels[i], expected[i]), kRegisterRounding) << "pixel " << i % perRow << "," << i / perRow;
        }
    }

    // Every one-pixel line still shows along its whole length: in each picture row (column) it
    // crosses, some pixel near it is not black.
    const tvlab::PixelRect pic = tvlab::pictureRect(w, h);
    auto lit = [&](int x, int y) { return got.pixels[static_cast<size_t>(y * w + x)] != 0; };
    for (int colour = 1; colour < 16; ++colour) {
        const int planeX = 30 + 37 * colour;
        const int x0 = pic.x + planeX * pic.w / kWidth, x1 = pic.x + (planeX + 1) * pic.w / kWidth;
        const int y0 = pic.y + 125 * pic.h / kHeight, y1 = pic.y + 325 * pic.h / kHeight;
        for (int y = y0; y < y1; ++y) {
            bool seen = false;
            for (int x = x0; x <= x1 && !seen; ++x) seen = lit(x, y);
            ASSERT_TRUE(seen) << "vertical line of colour " << colour << " lost at picture row " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CellSizesAndRegisters, SixelImage,
                         ::testing::Values(AreaCase{8, 16, 256},    // the cell size assumed when not told
                                           AreaCase{9, 19, 16},     // a VT340's 16 registers
                                           AreaCase{10, 20, 256}, AreaCase{7, 14, 16}));

// ---- the terminal's answers -------------------------------------------------------------------

struct AnswerCase {
    const char* input;
    bool answered, sixel;
    int cellWidth, cellHeight, registers;
    const char* keys;
    int largestWidth = 0, largestHeight = 0;
};

class Answers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Answers, AreTakenOutOfTheInputAndTheRestStaysKeys) {
    const AnswerCase c = GetParam();
    tvlab::TerminalAnswers answers;
    for (const char* p = c.input; *p; ++p) answers.feed(static_cast<unsigned char>(*p));
    answers.finish();
    EXPECT_EQ(answers.attributesSeen(), c.answered);
    EXPECT_EQ(answers.graphics().sixel, c.sixel);
    EXPECT_EQ(answers.graphics().cellWidth, c.cellWidth);
    EXPECT_EQ(answers.graphics().cellHeight, c.cellHeight);
    EXPECT_EQ(answers.graphics().colourRegisters, c.registers);
    EXPECT_EQ(answers.keys(), c.keys);
    EXPECT_EQ(answers.graphics().largestWidth, c.largestWidth);
    EXPECT_EQ(answers.graphics().largestHeight, c.largestHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Answers,
    ::testing::Values(
        // xterm -ti vt340: cell size, 16 registers, largest image, attributes with 4 (sixel)
        AnswerCase{"\x1b[6;19;9t\x1b[?1;0;16S\x1b[?2;0;1000;1000S\x1b[?63;1;2;3;4;6;9;15;22c", true, true, 9, 19,
                   16, "", 1000, 1000},
        // a terminal without sixel that knows neither of the other questions
        AnswerCase{"\x1b[?62;22c", true, false, 8, 16, 256, ""},
        // the Linux console: class 6, no features
        AnswerCase{"\x1b[?6c", true, false, 8, 16, 256, ""},
        // keys typed among the answers, an arrow key among them, stay keys in their order
        AnswerCase{"4\x1b[6;20;10t2\x1b[A\x1b[?64;4c\r", true, true, 10, 20, 256, "42\x1b[A\r"},
        // refused register and size questions and a cell size of nonsense change nothing
        AnswerCase{"\x1b[?1;3;0S\x1b[?2;3;0S\x1b[6;0;0t\x1b[?65;4c", true, true, 8, 16, 256, ""},
        // ESC typed alone, ESC and a letter, and a sequence cut off by the timeout
        AnswerCase{"\x1b" "7\x1bx\x1b[6;1", false, false, 8, 16, 256, "\x1b" "7\x1bx\x1b[6;1"}));

// ---- asking a pseudo-terminal ------------------------------------------------------------------

struct Pty {
    int master = -1, slave = -1;
    Pty() {
        winsize size{30, 100, 0, 0};
        EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
        termios raw{};
        tcgetattr(slave, &raw);
        cfmakeraw(&raw);
        tcsetattr(slave, TCSANOW, &raw);
    }
    ~Pty() {
        ::close(master);
        ::close(slave);
    }
    std::string readMaster(size_t atLeast) {
        std::string got;
        while (got.size() < atLeast) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) break;
            char buf[256];
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }
    void writeMaster(const std::string& s) { ASSERT_EQ(::write(master, s.data(), s.size()), ssize_t(s.size())); }
    // What is still waiting on the program's side, read without blocking.
    std::string pendingInput() {
        std::string got;
        pollfd p{slave, POLLIN, 0};
        while (::poll(&p, 1, 100) > 0) {
            char buf[256];
            ssize_t n = ::read(slave, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }
};

TEST(AskTerminalGraphics, ReadsAnAnsweringTerminalAndKeepsTheKeysTyped) {
    Pty pty;
    std::string questions;
    std::thread terminal([&] {
        questions = pty.readMaster(sizeof tvlab::kGraphicsQuestions - 1);
        // The student types while the answers are on their way; more keys follow the last answer.
        pty.writeMaster("1");
        pty.writeMaster("\x1b[6;20;10t");
        pty.writeMaster("2");
        pty.writeMaster("\x1b[?1;0;256S\x1b[?64;1;4;22c");
        pty.writeMaster("3\r");
    });
    std::string keys;
    const auto start = std::chrono::steady_clock::now();
    const tvlab::TerminalGraphics g = tvlab::askTerminalGraphics(pty.slave, pty.slave, 2000, keys);
    const auto took = std::chrono::steady_clock::now() - start;
    terminal.join();
    EXPECT_EQ(questions, tvlab::kGraphicsQuestions);
    EXPECT_TRUE(g.answered);
    EXPECT_TRUE(g.sixel);
    EXPECT_EQ(g.cellWidth, 10);
    EXPECT_EQ(g.cellHeight, 20);
    EXPECT_EQ(g.colourRegisters, 256);
    EXPECT_LT(took, std::chrono::milliseconds(1500)) << "returns at the attributes, not at the timeout";
    EXPECT_EQ(keys + pty.pendingInput(), "123\r");
}

TEST(AskTerminalGraphics, ASilentTerminalCostsOnlyTheTimeout) {
    Pty pty;
    std::thread terminal([&] {
        pty.readMaster(sizeof tvlab::kGraphicsQuestions - 1);
        pty.writeMaster("7");  // a key, but no answer ever
    });
    std::string keys;
    const auto start = std::chrono::steady_clock::now();
    const tvlab::TerminalGraphics g = tvlab::askTerminalGraphics(pty.slave, pty.slave, 300, keys);
    const auto took = std::chrono::steady_clock::now() - start;
    terminal.join();
    EXPECT_FALSE(g.answered);
    EXPECT_FALSE(g.sixel);
    EXPECT_EQ(g.cellWidth, 8);
    EXPECT_EQ(g.cellHeight, 16);
    EXPECT_GE(took, std::chrono::milliseconds(290));
    EXPECT_LT(took, std::chrono::milliseconds(1000));
    EXPECT_EQ(keys + pty.pendingInput(), "7");
}

// ---- the terminal display on a scripted terminal -----------------------------------------------

// A text frame that reads a number, then an animation in a graphics frame: thirty steps of 20 ms,
// each a box in the next colour, and at once after the last step the box light red, within the
// tenth of a second that the picture rate holds back. Ends with status 0 after a key when the
// number read was 42.
void numberThenAnimation(tvlab::Screen& s) {
    s.printLine("Число:");
    if (s.readNumber() != 42) std::_Exit(7);
    s.setMode(tvlab::ScreenMode::Graphics);
    for (int step = 0; step < 30; ++step) {
        s.fillBox(100, 100, 540, 250, 1 + step % 10);
        s.wait(0.02);
    }
    s.fillBox(100, 100, 540, 250, 12);
    s.waitKey();
}

struct DisplayCase {
    const char* override;  // TVLAB_SIXEL, nullptr for none
    const char* answer;    // what the terminal answers to the questions, nullptr for silence
    bool pictures;
    int cellWidth = 8;     // the cells the picture is made for
    int cellHeight = 16;
    bool pixelsInSize = false;  // the terminal's size in pixels goes with its size in cells
    int width = 0;         // the picture's size when not the grid's (the terminal's largest image)
    int height = 0;
};

class TerminalPictures : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(TerminalPictures, ShowGraphicsFramesAsSixelOnlyWhereTheTerminalDrawsThem) {
    const DisplayCase c = GetParam();
    int master = -1;
    winsize size{30, 100, 0, 0};
    if (c.pixelsInSize) size.ws_xpixel = 100 * 10, size.ws_ypixel = 30 * 20;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        setenv("TVLAB_DISPLAY", "terminal", 1);
        unsetenv("TVLAB_SNAPSHOTS");
        if (c.override) setenv("TVLAB_SIXEL", c.override, 1);
        else unsetenv("TVLAB_SIXEL");
        _exit(tvlab::runProgram("test", numberThenAnimation));
    }
    std::string output;
    auto readFor = [&](int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            char buf[65536];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) {  // the program has closed the terminal
                std::this_thread::sleep_until(end);
                return;
            }
            output.append(buf, static_cast<size_t>(n));
        }
    };
    auto readUntil = [&](const std::string& text) {
        for (int i = 0; i < 100 && output.find(text) == std::string::npos; ++i) readFor(20);
        return output.find(text) != std::string::npos;
    };
    auto type = [&](const std::string& keys) { ASSERT_EQ(::write(master, keys.data(), keys.size()), ssize_t(keys.size())); };
    const bool asks = !(c.override && std::string(c.override) == "0");
    EXPECT_TRUE(readUntil(asks ? std::string(tvlab::kGraphicsQuestions) : "Число:")) << "started";
    type("42\r");  // typed before the terminal has answered
    readFor(50);
    if (asks && c.answer) type(c.answer);
    readFor(1500);  // the timeout, the animation and its last picture
    EXPECT_EQ(output.find(tvlab::kGraphicsQuestions) != std::string::npos, asks);
    // The window grows (with a larger font where the terminal tells its pixels): drawn again.
    const size_t beforeResize = output.size();
    winsize larger{40, 120, 0, 0};
    if (c.pixelsInSize) larger.ws_xpixel = 120 * 12, larger.ws_ypixel = 40 * 24;
    ioctl(master, TIOCSWINSZ, &larger);
    readFor(300);
    type("x");
    int status = 0;
    for (int i = 0; i < 100 && ::waitpid(pid, &status, WNOHANG) == 0; ++i) readFor(20);
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ADD_FAILURE() << "the program did not end";
    }
    readFor(50);
    ::close(master);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the number typed during the questions was read";
    EXPECT_NE(output.find("Число:"), std::string::npos) << "the text frame stays text";

    const std::string notice = "Рисунки видны в терминале с графикой sixel или в окне";
    const size_t first = output.find("\x1bP");
    if (!c.pictures) {
        EXPECT_EQ(first, std::string::npos);
        const size_t at = output.find(notice);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(output.find(notice, at + 1), std::string::npos) << "said once";
        return;
    }
    EXPECT_EQ(output.find(notice), std::string::npos);
    ASSERT_NE(first, std::string::npos);
    const size_t clear = output.rfind("\x1b[2J", first);
    EXPECT_TRUE(clear != std::string::npos && clear > output.find("Число:")) << "the text frame cleared away";
    // At most ten pictures a second over the 0.6 s of the animation, and the last one shows its
    // last state: light red in the middle of the picture.
    int pictures = 0;
    size_t last = first;
    for (size_t at = first; at < beforeResize; at = output.find("\x1bP", at + 1)) ++pictures, last = at;
    EXPECT_LE(pictures, 9);
    auto pictureAt = [&](size_t at) {
        const size_t end = output.find("\x1b\\", at);
        return end == std::string::npos ? Decoded{} : decode(output.substr(at, end + 2 - at));
    };
    auto showsLastState = [&](const Decoded& picture) {
        const size_t middle = static_cast<size_t>(picture.height / 2 * picture.width + picture.width / 2);
        return picture.pixels.size() > middle && channelError(picture.pixels[middle], kPalette[12]) <= kRegisterRounding;
    };
    const Decoded picture = pictureAt(last);
    const int width = c.width ? c.width : 80 * c.cellWidth, height = c.height ? c.height : 25 * c.cellHeight;
    EXPECT_EQ(picture.width, width);
    EXPECT_EQ(picture.height, height);
    EXPECT_TRUE(showsLastState(picture));
    const size_t redrawn = output.find("\x1bP", beforeResize);
    ASSERT_NE(redrawn, std::string::npos) << "drawn again after the resize";
    const Decoded again = pictureAt(redrawn);
    EXPECT_EQ(again.width, c.pixelsInSize ? 80 * 12 : width);
    EXPECT_EQ(again.height, c.pixelsInSize ? 25 * 24 : height);
    EXPECT_TRUE(showsLastState(again));
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalPictures,
    ::testing::Values(DisplayCase{nullptr, "\x1b[?63;1;4c", true},   // sixel graphics, cells of 8x16 assumed
                      DisplayCase{nullptr, "\x1b[6;18;9t\x1b[?63;1;4c", true, 9, 18},  // cells it tells
                      DisplayCase{nullptr, "\x1b[?63;1;4c", true, 10, 20, true},      // cells from its pixels
                      DisplayCase{nullptr, "\x1b[?2;0;600;300S\x1b[?63;1;4c", true, 8, 16, false, 600, 300},  // the largest image it shows
                      DisplayCase{nullptr, "\x1b[?62;22c", false},   // one without
                      DisplayCase{nullptr, nullptr, false},          // one that never answers
                      DisplayCase{"1", nullptr, true},               // the override against silence
                      DisplayCase{"0", "\x1b[?63;1;4c", false}));    // the override: no questions at all

}  // namespace
