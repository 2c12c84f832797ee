// The structural scheme frame: its 270 steps of delay-line filling and the picture it ends on.
#include <gtest/gtest.h>

#include "helpers.h"
#include "secamdecoder/dialogue.h"

namespace secamdecoder {
namespace {

tvlab::StreamRun schemeRun() {
    DecoderState st = testing::startState();
    return testing::runFrame(st, Frame::Scheme, "\n");
}

TEST(Scheme, AnimationTakes270StepsAndEndsOnTheSeventhLine) {
    const auto r = schemeRun();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.waits, 270);
    EXPECT_NEAR(r.virtualSeconds, 270 * 0.15, 1e-9);
    const auto waiting = testing::framesWith(r, 1, "УПРОЩЕННАЯ СТРУКТУРНАЯ СХЕМА");
    ASSERT_EQ(waiting.size(), 1u);
    const tvlab::ScreenModel& m = *waiting.front();  // waiting for the key

    // Six lines filled completely, the seventh (DR', red) 30 of its 40 steps over the blue DB' line.
    for (int y = 170; y <= 200; ++y) EXPECT_EQ(m.pixel(55, y), 12) << y;
    for (int y = 201; y <= 210; ++y) EXPECT_EQ(m.pixel(55, y), 9) << y;
    EXPECT_EQ(m.pixel(60, 70), 12);   // AM detector shows the DR' line
    EXPECT_EQ(m.pixel(60, 120), 12);  // and so does the HF corrector on the direct path

    // R-Y takes the direct contact (y 104), B-Y the delayed one (y 184); the other contacts are open.
    EXPECT_EQ(m.pixel(130, 105), 12);
    EXPECT_EQ(m.pixel(130, 115), 0);
    EXPECT_EQ(m.pixel(130, 185), 9);
    EXPECT_EQ(m.pixel(130, 195), 0);

    // The waiting notice is gone.
    for (int x = 520; x <= 636; x += 4)
        for (int y = 6; y <= 45; y += 3) ASSERT_EQ(m.pixel(x, y), 0) << x << "," << y;

    EXPECT_EQ(m.rowText(1), "    УПРОЩЕННАЯ СТРУКТУРНАЯ СХЕМА ДЕКОДИРОВАНИЯ СИГНАЛОВ СЕКАМ");
    EXPECT_EQ(m.rowText(17).rfind("  О Б О З Н А Ч Е Н И Я :", 0), 0u);
    EXPECT_EQ(m.pixel(500, 190), 1);   // B output line
    EXPECT_EQ(m.pixel(400, 150), 10);  // G-Y matrix
}

}  // namespace
}  // namespace secamdecoder
