// The plane is the same whenever it is brought up to date: painted at every change (a device that
// shows the screen), only at the frames an observer takes, or only at the end (a key log replaying,
// the stream display). Random sessions of every operation the screen has (text that wraps and
// scrolls off the grid, colours, clears, lines and boxes on and far off the plane, refused lines in
// graphics frames, key waits and pauses) are run each way and compared pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "services/screen.h"

namespace {

using tvlab::Screen;
using tvlab::ScreenModel;
using Plane = std::array<std::uint8_t, tvlab::kWidth * tvlab::kHeight>;

// Keys from a string; whether it shows the screen is the test's choice. A device that shows keeps
// the plane of every change it is told of, which a test can compare.
class ScriptedDevice : public tvlab::Device {
public:
    ScriptedDevice(std::string keys, bool shows) : keys_(std::move(keys)), shows_(shows) {}
    int readKey(const ScreenModel& model) override {
        look(model);
        if (next_ >= keys_.size()) throw tvlab::InputEnded{};
        const char k = keys_[next_++];
        return k == '\n' ? tvlab::kKeyEnter : static_cast<unsigned char>(k);
    }
    void sleep(double, const ScreenModel& model) override { look(model); }
    void changed(const ScreenModel& model) override { look(model); }
    bool shows() const override { return shows_; }
    std::vector<Plane>* seen = nullptr;  // every plane shown, when asked for
    int looks = 0;                       // how many times it was shown

private:
    void look(const ScreenModel& model) {
        if (!shows_) return;
        ++looks;
        if (seen) seen->push_back(model.plane);
    }
    std::string keys_;
    size_t next_ = 0;
    bool shows_;
};

// The frames an observer is handed.
struct Frames : tvlab::ScreenObserver {
    std::vector<Plane> planes;
    void snapshot(const ScreenModel& model) override { planes.push_back(model.plane); }
};

// Texts of both halves of code page 866: Latin, Cyrillic, box drawing.
const char* const kWords[] = {"Ik=", "УРОВЕНЬ", "│", "═╬═", "▓", "  ", "0.75", "ДЛЯ ВЫХОДА", "x"};

// A session of `steps` random operations; its keys are made with it (keysFor gives the same).
struct RandomSession {
    unsigned seed;
    int steps;

    void operator()(Screen& s) const {
        std::mt19937 rng(seed);
        auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        auto coordinate = [&](int size) {
            switch (pick(6)) {
                case 0: return -40000.0 + pick(80000);  // far off the plane
                case 1: return -5.0 + pick(10);         // at its edge
                default: return pick(size * 10) / 10.0 - 0.25;
            }
        };
        for (int i = 0; i < steps; ++i) {
            switch (pick(14)) {
                case 0: s.setMode(pick(2) ? tvlab::ScreenMode::Graphics : tvlab::ScreenMode::Text); break;
                case 1: s.colour(pick(16), pick(16)); break;
                case 2: s.colour(pick(16)); break;
                case 3: s.locate(1 + pick(25), 1 + pick(80)); break;
                case 4:
                case 5: {
                    std::string text;
                    for (int w = pick(12); w > 0; --w) text += kWords[pick(std::size(kWords))];
                    if (pick(2)) s.print(text);
                    else s.printLine(text);
                    break;
                }
                case 6:
                    for (int n = pick(3) ? 1 + pick(3) : 20 + pick(20); n > 0; --n) s.newline();  // scrolls
                    break;
                case 7: s.line(coordinate(640), coordinate(350), coordinate(640), coordinate(350), pick(17) - 1); break;
                case 8: s.box(coordinate(640), coordinate(350), coordinate(640), coordinate(350)); break;
                case 9: s.fillBox(coordinate(640), coordinate(350), coordinate(640), coordinate(350), pick(16)); break;
                case 10: s.lineTo(tvlab::rel(pick(200) - 100, pick(200) - 100)); break;
                case 11:
                    if (pick(2)) s.locate(25, 66 + pick(15));  // a line typed there scrolls the grid
                    s.readNumber("? ");
                    break;
                case 12: s.waitKey(); break;
                case 13: s.wait(0.1); break;
            }
        }
    }
};

// Keys for any number of questions and key waits: a refused line (edited with Backspace), then an
// accepted one; a key; and so on.
std::string keysOf(int questions) {
    std::string keys;
    for (int i = 0; i < questions; ++i) keys += "12a\b,b and more\n\b\b1.5\n" "q";
    return keys;
}

struct SessionRun {
    ScreenModel end;
    std::vector<Plane> frames;
    int looks = 0;
};

SessionRun runSession(const RandomSession& session, bool shows, bool withFrames) {
    SessionRun run;
    auto device = std::make_unique<ScriptedDevice>(keysOf(session.steps), shows);
    const ScriptedDevice* shown = device.get();
    Frames frames;
    {
        Screen screen(std::move(device));
        if (withFrames) screen.observe(frames);
        tvlab::runDialogue(screen, session);
        run.end = screen.model();
        run.looks = shown->looks;
    }
    run.frames = frames.planes;
    return run;
}

TEST(ScreenPlane, IsTheSameWheneverItIsBroughtUpToDate) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        const RandomSession session{seed, 120};
        const SessionRun painted = runSession(session, true, true);  // at every change
        const SessionRun framed = runSession(session, false, true);  // only for the frames
        const SessionRun atEnd = runSession(session, false, false);  // only at the end
        ASSERT_GT(painted.looks, 0);
        EXPECT_TRUE(painted.end.plane == framed.end.plane);
        EXPECT_TRUE(painted.end.plane == atEnd.end.plane);
        EXPECT_TRUE(painted.end.cells == atEnd.end.cells);
        ASSERT_EQ(painted.frames.size(), framed.frames.size());
        for (size_t i = 0; i < painted.frames.size(); ++i) EXPECT_TRUE(painted.frames[i] == framed.frames[i]) << i;
    }
}

// A frame that draws on and on without a clear (a hundred thousand lines, text among them) ends
// with the same plane however seldom it is brought up to date.
TEST(ScreenPlane, AFrameThatNeverClearsEndsTheSame) {
    auto draw = [](Screen& s) {
        s.setMode(tvlab::ScreenMode::Graphics);
        for (int i = 0; i < 100000; ++i) {
            s.line(i % 640, (i * 7) % 350, (i * 13) % 640, (i * 3) % 350, i % 16);
            if (i % 1000 == 0) s.print("ДЛЯ ВЫХОДА");
        }
    };
    Plane planes[2];
    for (const bool shows : {true, false}) {
        Screen screen(std::make_unique<ScriptedDevice>("", shows));
        draw(screen);
        planes[shows ? 0 : 1] = screen.model().plane;
    }
    EXPECT_TRUE(planes[0] == planes[1]);
}

// What the screen hands a device that shows it is the plane as painting at once makes it: a glyph
// painted, a line drawn, a box filled over text, each seen at its change.
TEST(ScreenPlane, ADeviceThatShowsSeesEveryChangePainted) {
    std::vector<Plane> seen;
    auto device = std::make_unique<ScriptedDevice>("", true);
    device->seen = &seen;
    Screen screen(std::move(device));
    screen.setMode(tvlab::ScreenMode::Graphics);
    screen.colour(14, 0);
    screen.print("A");  // the glyph's top rows are blank, its strokes in colour 14
    const Plane afterText = seen.back();
    screen.line(0, 100, 639, 100, 12);
    const Plane afterLine = seen.back();
    screen.fillBox(0, 0, 7, 13, 1);  // covers the glyph's cell
    const Plane afterBox = seen.back();
    auto count = [](const Plane& p, std::uint8_t colour) {
        return std::count(p.begin(), p.end(), colour);
    };
    EXPECT_GT(count(afterText, 14), 10);
    EXPECT_EQ(count(afterLine, 12), 640);
    EXPECT_EQ(count(afterBox, 14), 0);
    EXPECT_EQ(count(afterBox, 1), 8 * 14);
}

}  // namespace
