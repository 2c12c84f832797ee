// Sixel pictures in the terminal display: the image written for a graphics frame, decoded again,
// is the plane scaled as the window scales it; the terminal's answers at start are read from the
// input without losing a key, and a terminal that never answers costs only the timeout.
#include <gtest/gtest.h>
#include <poll.h>
#include <sixel.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "services/scaler/picture_scaler.h"
#include "services/stream/stream_device.h"
#include "services/terminal/sixel.h"
#include "suite_programs.h"
#include "tests/support/child.h"
#include "tests/support/recording_stream.h"
#include "tests/support/sixel_screen.h"

namespace {

using namespace std::chrono_literals;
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

int channelError(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift : {16, 8, 0})
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

// Sixel colour registers hold percentages: a channel comes back within half a percent step.
constexpr int kRegisterRounding = 2;

// The colours of the registers: with 256 the 16 of the palette and every two of them mixed at one
// third and two thirds, with 16 the palette alone.
std::vector<std::uint32_t> registerColoursOf(int registers) {
    std::vector<std::uint32_t> colours(kPalette.begin(), kPalette.end());
    if (registers < 256) return colours;
    for (size_t a = 0; a < 16; ++a)
        for (size_t b = a + 1; b < 16; ++b)
            for (int third : {1, 2}) {
                std::uint32_t mixed = 0;
                for (int shift : {16, 8, 0}) {
                    const double ca = (kPalette[a] >> shift) & 0xFF, cb = (kPalette[b] >> shift) & 0xFF;
                    mixed |= static_cast<std::uint32_t>(std::lround((ca * (3 - third) + cb * third) / 3)) << shift;
                }
                colours.push_back(mixed);
            }
    return colours;
}

// The nearest of the colours (in the sum of squared channel differences), the first of equals.
std::uint32_t nearestOf(const std::vector<std::uint32_t>& colours, std::uint32_t colour) {
    auto squared = [](std::uint32_t a, std::uint32_t b) {
        long sum = 0;
        for (int shift : {16, 8, 0}) {
            const long d = static_cast<long>((a >> shift) & 0xFF) - static_cast<long>((b >> shift) & 0xFF);
            sum += d * d;
        }
        return sum;
    };
    std::uint32_t best = colours[0];
    for (std::uint32_t c : colours)
        if (squared(c, colour) < squared(best, colour)) best = c;
    return best;
}

struct AreaCase {
    int cellWidth, cellHeight, registers;
};

// ctest names the case as, for example, Cells9x19With16Registers.
std::string nameOf(const ::testing::TestParamInfo<AreaCase>& info) {
    const AreaCase& c = info.param;
    return "Cells" + std::to_string(c.cellWidth) + "x" + std::to_string(c.cellHeight) + "With" +
           std::to_string(c.registers) + "Registers";
}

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

    const tvlab::testing::DecodedSixel got = tvlab::testing::decodeSixel(sixel);
    ASSERT_EQ(got.width, w);
    ASSERT_EQ(got.height, h);
    // libsixel's decoder reads the same pixels (it makes the last sixel row whole).
    {
        unsigned char* indices = nullptr;
        unsigned char* palette = nullptr;
        int width = 0, height = 0, colours = 0;
        std::string copy = sixel;
        ASSERT_FALSE(
            SIXEL_FAILED(sixel_decode_raw(reinterpret_cast<unsigned char*>(copy.data()), static_cast<int>(copy.size()),
                                          &indices, &width, &height, &palette, &colours, nullptr)));
        ASSERT_EQ(width, w);
        ASSERT_GE(height, h);
        for (size_t i = 0; i < got.pixels.size(); ++i) {
            const unsigned char* p = palette + 3 * indices[i];
            ASSERT_EQ(got.pixels[i], static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2])) << "pixel " << i;
        }
        std::free(indices);
        std::free(palette);
    }
    // A palette colour exactly; a blend as the nearest colour of the registers.
    const std::vector<std::uint32_t> registers = registerColoursOf(c.registers);
    std::map<std::uint32_t, std::uint32_t> nearest;
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto perRow = static_cast<size_t>(w);
        auto [at, added] = nearest.try_emplace(expected[i], 0);
        if (added) at->second = nearestOf(registers, expected[i]);
        ASSERT_LE(channelError(got.pixels[i], at->second), kRegisterRounding)
            << "pixel " << i % perRow << "," << i / perRow;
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
                         ::testing::Values(AreaCase{8, 16, 256},  // the cell size assumed when not told
                                           AreaCase{9, 19, 16},   // a VT340's 16 registers
                                           AreaCase{10, 20, 256}, AreaCase{7, 14, 16}),
                         nameOf);

// ---- the terminal's answers -------------------------------------------------------------------

struct AnswerCase {
    const char* name;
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
        AnswerCase{"XtermAsVt340", "\x1b[6;19;9t\x1b[?1;0;16S\x1b[?2;0;1000;1000S\x1b[?63;1;2;3;4;6;9;15;22c", true,
                   true, 9, 19, 16, "", 1000, 1000},
        // a terminal without sixel that knows neither of the other questions
        AnswerCase{"NoSixel", "\x1b[?62;22c", true, false, 8, 16, 256, ""},
        // the Linux console: class 6, no features
        AnswerCase{"LinuxConsole", "\x1b[?6c", true, false, 8, 16, 256, ""},
        // keys typed among the answers, an arrow key among them, stay keys in their order
        AnswerCase{"KeysAmongTheAnswers", "4\x1b[6;20;10t2\x1b[A\x1b[?64;4c\r", true, true, 10, 20, 256, "42\x1b[A\r"},
        // refused register and size questions and a cell size of nothing change nothing
        AnswerCase{"RefusedQuestions", "\x1b[?1;3;0S\x1b[?2;3;0S\x1b[6;0;0t\x1b[?65;4c", true, true, 8, 16, 256, ""},
        // ESC typed alone, ESC and a letter, and a sequence cut off by the timeout
        AnswerCase{"EscapeKeysAndACutSequence",
                   "\x1b"
                   "7\x1bx\x1b[6;1",
                   false, false, 8, 16, 256,
                   "\x1b"
                   "7\x1bx\x1b[6;1"}),
    [](const ::testing::TestParamInfo<AnswerCase>& param) { return std::string(param.param.name); });

// A cell size no terminal has is not believed: the terminal display then draws text.
TEST(TerminalAnswers, AnUnbelievableCellSizeIsNotTaken) {
    for (const char* answer :
         {"\x1b[6;1000;1000t\x1b[?63;1;4c", "\x1b[6;20;1000t\x1b[?63;1;4c", "\x1b[6;1;1t\x1b[?63;1;4c"}) {
        SCOPED_TRACE(answer + 1);
        tvlab::TerminalAnswers answers;
        for (const char* p = answer; *p; ++p) answers.feed(static_cast<unsigned char>(*p));
        EXPECT_TRUE(answers.graphics().unbelievable);
        EXPECT_FALSE(answers.graphics().cellSizeTold);
        EXPECT_EQ(answers.graphics().cellWidth, 8);
    }
}

// The picture's area: the grid's cells in pixels, bounded by the largest image the terminal
// shows and by the largest picture drawn at all, one row short where the terminal has 25 rows.
TEST(SixelPictures, AreaIsBoundedByTheTerminalAndBySense) {
    struct Case {
        int cellWidth, cellHeight, largestWidth, largestHeight, terminalRows, width, height;
    } cases[] = {
        {9, 19, 0, 0, 30, 720, 475},      {9, 19, 0, 0, 25, 720, 456},  // off the last row
        {9, 19, 0, 0, 0, 720, 456},        // a terminal that does not say how many rows it has
        {9, 19, 600, 300, 30, 600, 300},   // the largest image it shows
        {48, 96, 0, 0, 30, 3840, 2400},    // a 4K screen
        {128, 256, 0, 0, 30, 4096, 4096},  // beyond the largest picture drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cellWidth) + "x" + std::to_string(c.cellHeight) + " rows " +
                     std::to_string(c.terminalRows));
        tvlab::TerminalGraphics g;
        g.cellWidth = c.cellWidth;
        g.cellHeight = c.cellHeight;
        g.cellSizeTold = true;
        g.largestWidth = c.largestWidth;
        g.largestHeight = c.largestHeight;
        const tvlab::SixelPictures pictures(g, c.terminalRows);
        EXPECT_EQ(pictures.areaWidth(), c.width);
        EXPECT_EQ(pictures.areaHeight(), c.height);
    }
}

// ---- pictures drawn in parts ---------------------------------------------------------------------

// The screen at every wait of secamdecoder's delay line, its first `steps`.
std::vector<tvlab::ScreenModel> delayLine(size_t steps) {
    auto device = std::make_unique<tvlab::testing::RecordingStream>("\n\n", 0.15);  // on to the scheme
    const tvlab::testing::RecordingStream* recorder = device.get();
    tvlab::Screen screen(std::move(device));
    for (const tvlab::SuiteProgram& p : tvlab::kSuitePrograms)
        if (p.about->name == std::string_view("secamdecoder")) tvlab::runDialogue(screen, p.run);
    std::vector<tvlab::ScreenModel> states;
    for (size_t k = 0; k < recorder->pauses.size() && k < steps; ++k) states.push_back(recorder->pauses[k].model);
    return states;
}

tvlab::TerminalGraphics sixelTerminal(int cellWidth, int cellHeight, int registers) {
    tvlab::TerminalGraphics g;
    g.answered = g.sixel = g.cellSizeTold = true;
    g.cellWidth = cellWidth;
    g.cellHeight = cellHeight;
    g.colourRegisters = registers;
    return g;
}

// The pixels of the picture's area that differ between two screens played back, beyond the
// registers' rounding; the first of them.
::testing::AssertionResult sameArea(const tvlab::testing::SixelScreen& a, const tvlab::testing::SixelScreen& b,
                                    int width, int height) {
    int wrong = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (channelError(a.pixel(x, y), b.pixel(x, y)) > kRegisterRounding && wrong++ == 0) firstX = x, firstY = y;
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ, the first at " << firstX << "," << firstY;
}

// A fresh picture of the model at the terminal's size, played back.
tvlab::testing::SixelScreen freshPicture(const tvlab::ScreenModel& model, const tvlab::TerminalGraphics& g, int cols,
                                         int rows) {
    tvlab::SixelPictures pictures(g, rows);
    std::string out;
    pictures.present(model, out);
    tvlab::testing::SixelScreen screen(cols, rows, g.cellWidth, g.cellHeight);
    screen.feed(out);
    return screen;
}

struct PartsCase {
    int cellWidth, cellHeight, registers;
};

class PicturesInParts : public ::testing::TestWithParam<PartsCase> {};

// After the first whole picture each state goes as the rectangles that changed, each a small part
// of the picture; played back, every state shows exactly what a fresh picture of it shows, blends
// and all: the colours a pixel gets never depend on what was drawn before.
TEST_P(PicturesInParts, EveryStateShowsWhatAFreshPictureShows) {
    const PartsCase c = GetParam();
    const tvlab::TerminalGraphics g = sixelTerminal(c.cellWidth, c.cellHeight, c.registers);
    const std::vector<tvlab::ScreenModel> states = delayLine(60);
    ASSERT_EQ(states.size(), 60u);
    tvlab::SixelPictures pictures(g, 25);
    const int w = pictures.areaWidth(), h = pictures.areaHeight();
    tvlab::testing::SixelScreen screen(80, 25, c.cellWidth, c.cellHeight);
    size_t wholeBytes = 0;
    for (size_t k = 0; k < states.size(); ++k) {
        SCOPED_TRACE("state " + std::to_string(k));
        std::string out;
        pictures.present(states[k], out);
        screen.feed(out);
        if (k == 0) wholeBytes = out.size();
        else EXPECT_LT(out.size() * 10, wholeBytes) << "a part, not the picture";
        if (k % 10 == 9 || k + 1 == states.size()) {
            ASSERT_TRUE(sameArea(screen, freshPicture(states[k], g, 80, 25), w, h));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CellSizesAndRegisters, PicturesInParts,
                         ::testing::Values(PartsCase{6, 12, 256},  // a mobile link's small font
                                           PartsCase{9, 19, 256}, PartsCase{10, 20, 16},
                                           PartsCase{48, 96, 256}),  // 3840x2304
                         [](const ::testing::TestParamInfo<PartsCase>& param) {
                             return "Cells" + std::to_string(param.param.cellWidth) + "x" +
                                    std::to_string(param.param.cellHeight) + "With" +
                                    std::to_string(param.param.registers) + "Registers";
                         });

// Random changes (boxes, lines, text) between the states, and the terminal resized with new cells
// in the middle: the last picture is a fresh picture of the last state at the new size.
TEST(PicturesInParts, AfterAResizeThePictureIsWhatAFreshOneOfThatSizeShows) {
    std::vector<tvlab::ScreenModel> states;
    tvlab::runStream(
        [&states](tvlab::Screen& s) {
            s.setMode(tvlab::ScreenMode::Graphics);
            unsigned seed = 7;
            auto next = [&seed](int n) {
                seed = seed * 1103515245u + 12345u;
                return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
            };
            for (int step = 0; step < 40; ++step) {
                const int x = next(600), y = next(330), colour = next(16);
                if (step % 3 == 0) s.fillBox(x, y, x + next(40), y + next(20), colour);
                else if (step % 3 == 1) s.line(x, y, next(640), next(350), colour);
                else s.locate(1 + next(25), 1 + next(70)), s.colour(colour), s.print("ДЛЯ ВЫХОДА");
                states.push_back(s.model());
            }
        },
        "");
    const tvlab::TerminalGraphics before = sixelTerminal(9, 19, 256), after = sixelTerminal(12, 24, 256);
    tvlab::SixelPictures pictures(before, 25);
    tvlab::testing::SixelScreen first(80, 25, 9, 19), second(140, 45, 12, 24);
    for (size_t k = 0; k < states.size(); ++k) {
        std::string out;
        if (k == 20) pictures.resized(12, 24, 45);
        pictures.present(states[k], out);
        (k < 20 ? first : second).feed(out);
        if (k == 19) {
            EXPECT_TRUE(sameArea(first, freshPicture(states[k], before, 80, 25), 720, 456));
        }
    }
    EXPECT_TRUE(sameArea(second, freshPicture(states.back(), after, 140, 45), 960, 600));
}

// ---- asking a pseudo-terminal ------------------------------------------------------------------

using Pty = tvlab::testing::PtyPair;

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
    const tvlab::TerminalGraphics g = tvlab::askTerminalGraphics(pty.slave(), pty.slave(), 20000, keys);
    const auto took = std::chrono::steady_clock::now() - start;
    terminal.join();
    EXPECT_EQ(questions, tvlab::kGraphicsQuestions);
    EXPECT_TRUE(g.answered);
    EXPECT_TRUE(g.sixel);
    EXPECT_EQ(g.cellWidth, 10);
    EXPECT_EQ(g.cellHeight, 20);
    EXPECT_EQ(g.colourRegisters, 256);
    EXPECT_LT(took, std::chrono::milliseconds(10000)) << "returns at the attributes, not at the timeout";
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
    const tvlab::TerminalGraphics g = tvlab::askTerminalGraphics(pty.slave(), pty.slave(), 300, keys);
    const auto took = std::chrono::steady_clock::now() - start;
    terminal.join();
    EXPECT_FALSE(g.answered);
    EXPECT_FALSE(g.sixel);
    EXPECT_EQ(g.cellWidth, 8);
    EXPECT_EQ(g.cellHeight, 16);
    EXPECT_GE(took, std::chrono::milliseconds(290));
    EXPECT_LT(took, std::chrono::milliseconds(5000)) << "gives up at the timeout";  // however loaded the machine
    EXPECT_EQ(keys + pty.pendingInput(), "7");
}

// ---- the terminal display on a scripted terminal -----------------------------------------------

// Where the dialogue says, on a pipe of the test's, that it waits for its last key.
int atTheLastKey = -1;

// A text frame that reads a number, then an animation in a graphics frame: thirty steps of 20 ms,
// each a box in the next colour, and at once after the last step the box light red. Ends with
// status 0 after a key when the number read was 42.
void numberThenAnimation(tvlab::Screen& s) {
    s.printLine("Число:");
    if (s.readNumber() != 42) std::_Exit(7);
    s.setMode(tvlab::ScreenMode::Graphics);
    for (int step = 0; step < 30; ++step) {
        s.fillBox(100, 100, 540, 250, 1 + step % 10);
        s.wait(0.02);
    }
    s.fillBox(100, 100, 540, 250, 12);
    if (atTheLastKey >= 0 && ::write(atTheLastKey, "", 1) != 1) std::_Exit(9);
    s.waitKey();
}

struct DisplayCase {
    const char* name;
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

// Whether the screen played back shows the light red box of the last state in the middle of the
// picture of the given area.
bool showsLastState(const tvlab::testing::SixelScreen& screen, int width, int height) {
    return !screen.images().empty() &&
           channelError(screen.pixel(width / 2, height / 2), kPalette[12]) <= kRegisterRounding;
}

// Reads the program's output into `screen` (from `from` on) until it shows the last state; the time
// is only a bound for a program that never does.
bool readUntilTheLastState(tvlab::testing::PtyChild& child, tvlab::testing::SixelScreen& screen, size_t from,
                           int width, int height) {
    size_t fed = from;
    for (int i = 0; i < 600; ++i) {
        screen.feed(std::string_view(child.output).substr(fed));
        fed = child.output.size();
        if (showsLastState(screen, width, height)) return true;
        child.readFor(50ms);
    }
    return false;
}

TEST_P(TerminalPictures, ShowGraphicsFramesAsSixelOnlyWhereTheTerminalDrawsThem) {
    const DisplayCase c = GetParam();
    int lastKey[2];
    ASSERT_EQ(::pipe(lastKey), 0);
    atTheLastKey = lastKey[1];
    tvlab::testing::PtyChild::Options options;
    if (c.pixelsInSize) options.xPixels = 100 * 10, options.yPixels = 30 * 20;
    options.environment = {{"TVLAB_DISPLAY", "terminal"},
                           {"TVLAB_SNAPSHOTS", std::nullopt},
                           {"TERM", "xterm"},
                           {"TVLAB_SIXEL", c.override ? std::optional<std::string>(c.override) : std::nullopt}};
    tvlab::testing::PtyChild child([] { return tvlab::runProgram("test", numberThenAnimation); }, options);
    ::close(lastKey[1]);
    atTheLastKey = -1;
    const bool asks = !(c.override && std::string(c.override) == "0");
    EXPECT_TRUE(child.readUntil(asks ? std::string(tvlab::kGraphicsQuestions) : "Число:", 10s)) << "started";
    child.type("42\r");  // typed before the terminal has answered
    child.readFor(50ms);
    if (asks && c.answer) child.type(c.answer);
    // The timeout, the animation: the program waits for its last key.
    for (int i = 0; i < 600; ++i) {
        pollfd p{lastKey[0], POLLIN, 0};
        if (::poll(&p, 1, 0) > 0) break;
        child.readFor(50ms);
    }
    ::close(lastKey[0]);
    EXPECT_EQ(child.output.find(tvlab::kGraphicsQuestions) != std::string::npos, asks);
    const int width = c.width ? c.width : 80 * c.cellWidth, height = c.height ? c.height : 25 * c.cellHeight;
    const int cellWidth = c.pixelsInSize ? 12 : c.cellWidth, cellHeight = c.pixelsInSize ? 24 : c.cellHeight;
    const int newWidth = c.pixelsInSize ? 80 * 12 : width, newHeight = c.pixelsInSize ? 25 * 24 : height;
    tvlab::testing::SixelScreen screen(100, 30, c.cellWidth, c.cellHeight);
    tvlab::testing::SixelScreen again(120, 40, cellWidth, cellHeight);
    if (c.pictures) {
        EXPECT_TRUE(readUntilTheLastState(child, screen, 0, width, height)) << "the last state shown";
    }
    // The window grows (with a larger font where the terminal tells its pixels): drawn again.
    const size_t beforeResize = child.output.size();
    if (c.pixelsInSize) child.resize(40, 120, 120 * 12, 40 * 24);
    else child.resize(40, 120);
    if (c.pictures) {
        EXPECT_TRUE(readUntilTheLastState(child, again, beforeResize, newWidth, newHeight)) << "drawn again";
    }
    child.type("x");
    EXPECT_EQ(child.wait(), tvlab::testing::exited(0)) << "the number typed during the questions was read";
    const std::string& output = child.output;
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
    // The first picture is the whole area, and so is the first after the resize.
    ASSERT_FALSE(screen.images().empty());
    EXPECT_EQ(screen.images()[0].width, width);
    EXPECT_EQ(screen.images()[0].height, height);
    ASSERT_FALSE(again.images().empty());
    EXPECT_EQ(again.images()[0].width, newWidth);
    EXPECT_EQ(again.images()[0].height, newHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalPictures,
    ::testing::Values(DisplayCase{"SixelCellsAssumed", nullptr, "\x1b[?63;1;4c", true},
                      DisplayCase{"SixelCellsTold", nullptr, "\x1b[6;18;9t\x1b[?63;1;4c", true, 9, 18},
                      DisplayCase{"SixelCellsFromItsPixels", nullptr, "\x1b[?63;1;4c", true, 10, 20, true},
                      DisplayCase{"SixelLargestImage", nullptr, "\x1b[?2;0;600;300S\x1b[?63;1;4c", true, 8, 16, false,
                                  600, 300},
                      DisplayCase{"NoSixel", nullptr, "\x1b[?62;22c", false},
                      DisplayCase{"Silent", nullptr, nullptr, false},
                      DisplayCase{"OverrideAgainstSilence", "1", nullptr, true},
                      DisplayCase{"OverrideNoQuestions", "0", "\x1b[?63;1;4c", false}),
    [](const ::testing::TestParamInfo<DisplayCase>& param) { return std::string(param.param.name); });

}  // namespace
