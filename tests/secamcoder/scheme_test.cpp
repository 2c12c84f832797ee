// The encoder scheme frame: its picture and the line-switching animation.
#include <gtest/gtest.h>

#include "secamcoder/scheme.h"
#include "support.h"

namespace secamcoder {
namespace {

struct SchemeRun {
    int status = 0;
    std::vector<testing::RecordingStream::Pause> pauses;
    tvlab::ScreenModel lastFrame;  // the picture while it waits for the key (its first snapshot)
    tvlab::ScreenModel end;
};

SchemeRun runScheme() {
    auto device = std::make_unique<testing::RecordingStream>("\n");
    auto* recorder = device.get();
    SchemeRun run;
    struct FirstSnapshot : tvlab::ScreenObserver {
        tvlab::ScreenModel& first;
        bool taken = false;
        explicit FirstSnapshot(tvlab::ScreenModel& f) : first(f) {}
        void snapshot(const tvlab::ScreenModel& m) override {
            if (!taken) first = m, taken = true;
        }
    } firstSnapshot(run.lastFrame);
    tvlab::Screen screen(std::move(device));
    screen.observe(firstSnapshot);
    run.status = static_cast<int>(tvlab::runDialogue(screen, encoderSchemeFrame));
    run.pauses = recorder->pauses;
    run.end = screen.model();
    return run;
}

bool waitBoxShown(const tvlab::ScreenModel& m) { return m.pixel(525, 10) == 15 && m.pixel(630, 40) == 15; }
bool waitBoxGone(const tvlab::ScreenModel& m) { return m.pixel(525, 10) == 0 && m.pixel(630, 40) == 0; }

TEST(EncoderScheme, StaticPicture) {
    SchemeRun r = runScheme();
    ASSERT_EQ(r.status, 0);
    const tvlab::ScreenModel& m = r.lastFrame;
    const struct {
        const char* element;
        int x, y, colour;
    } pixels[] = {
        {"matrix", 50, 110, 3},          {"ER' input", 30, 90, 4},
        {"EG' input", 30, 130, 2},       {"EB' input", 30, 170, 1},
        {"LF pre-emphasis DR'", 190, 130, 12}, {"LF pre-emphasis DB'", 190, 170, 9},
        {"DR' from the matrix", 140, 130, 12}, {"DB' from the matrix", 140, 170, 9},
        {"DR' contact", 270, 135, 12},   {"DB' contact", 270, 165, 9},
        {"EY' path", 200, 90, 15},       {"delay line", 280, 95, 15},
        {"adder", 530, 80, 3},           {"output", 600, 90, 3},
        {"band axis", 320, 320, 2},      {"band axis", 300, 280, 2},
        {"luminance band", 350, 260, 15}, {"luminance band falling", 505, 290, 15},
    };
    for (const auto& p : pixels) EXPECT_EQ(m.pixel(p.x, p.y), p.colour) << p.element;
    EXPECT_EQ(m.rowText(1), "УПРОЩЕННАЯ СТРУКТУРНАЯ СХЕМА КОДИРОВАНИЯ СИГНАЛОВ СИСТЕМЫ СЕКАМ");
    EXPECT_EQ(m.rowText(4), "      Матрица               Линия задержки          Схема сложения");
    EXPECT_EQ(testing::cellsText(m, 15, 14, 31), "НЧ предыскажения    Коммутатор ");
    EXPECT_EQ(testing::cellsText(m, 14, 45, 31), "ЧМ генератор   ВЧ предыскажения");
}

TEST(EncoderScheme, SixteenStepsEndOnTheDBPath) {
    SchemeRun r = runScheme();
    ASSERT_EQ(r.pauses.size(), 16u);
    for (const auto& p : r.pauses) EXPECT_EQ(p.seconds, 2);
    // DR first: the common path in colour 12 with For; then DB in colour 9 with Fob, alternately.
    for (size_t i = 0; i < r.pauses.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const tvlab::ScreenModel& m = r.pauses[i].model;
        int colour = i % 2 == 0 ? 12 : 9;
        EXPECT_EQ(m.pixel(410, 150), colour);  // FM generator
        EXPECT_EQ(m.pixel(530, 150), colour);  // HF pre-emphasis
        EXPECT_EQ(m.pixel(530, 120), colour);  // into the adder
        EXPECT_EQ(m.pixel(350, 150), colour);  // commutator to the FM generator
        EXPECT_EQ(testing::cellsText(m, 22, 55, 4), i % 2 == 0 ? "For " : "Fob ");
    }
    const tvlab::ScreenModel& m = r.lastFrame;
    EXPECT_TRUE(testing::colourNear(m, 290, 156, 9));   // DB arm
    EXPECT_FALSE(testing::colourNear(m, 290, 144, 12));  // DR arm erased
    EXPECT_EQ(m.pixel(434, 285), 9);  // DB rest frequency (the text "Fob " covers its lower end)
    EXPECT_EQ(m.pixel(439, 285), 0);  // DR rest frequency erased
    EXPECT_EQ(m.pixel(400, 290), 9);  // DB band top
    EXPECT_EQ(m.pixel(485, 290), 0);  // the part of the DR top beyond the DB band
    // Erasing the DR band after the DB top was drawn cuts the pixels they share.
    EXPECT_EQ(m.pixel(439, 290), 0);
}

TEST(EncoderScheme, WaitBoxFromTheFirstDBStepToTheEnd) {
    SchemeRun r = runScheme();
    ASSERT_EQ(r.pauses.size(), 16u);
    EXPECT_TRUE(waitBoxGone(r.pauses[0].model));
    for (size_t i = 1; i < r.pauses.size(); ++i) EXPECT_TRUE(waitBoxShown(r.pauses[i].model)) << i + 1;
    EXPECT_TRUE(waitBoxGone(r.lastFrame));
    // The key ends the frame with its picture still shown: the next frame clears it as it begins.
    EXPECT_TRUE(r.end.plane == r.lastFrame.plane);
    EXPECT_TRUE(r.end.cells == r.lastFrame.cells);
}

}  // namespace
}  // namespace secamcoder
