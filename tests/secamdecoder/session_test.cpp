// Whole sessions through the stream display: every branch of the three menus, the restart, the
// signal choices, and the layout of the title and closing frames.
#include <gtest/gtest.h>

#include "helpers.h"
#include "secamdecoder/dialogue.h"
#include "secamdecoder/texts.h"

namespace secamdecoder {
namespace {

using namespace testing;

constexpr double kTitleSeconds = 3 + 2 + 2 + 2;
constexpr double kSchemeSeconds = 270 * 0.15;
constexpr double kStripSeconds = 2 + 2;

TEST(Session, EveryBranchOfTheThreeMenus) {
    const std::string keys = kToFrame7 + hfStudy("", "") +
                             "5\n" + hfStudy("3", "") +         // menu 1: change Q and F
                             "7\n" + kToFrame7 + hfStudy("", "") +  // menu 1: from the beginning
                             "\n" + lfStudy("2") +               // menu 1: on to the LF corrector
                             "5\n1\n0.2\n\n" +                   // menu 2: change tau and Kvkl
                             "7\n" + lfStudy("0") +              // menu 2: description again
                             "7\n" + lfStudy("3") + "7\n" + lfStudy("1") +
                             "\n";                                // menu 2: the end
    const auto r = tvlab::runStream(run, keys);
    EXPECT_EQ(r.status, 0);
    EXPECT_NEAR(r.virtualSeconds, 2 * (kTitleSeconds + kSchemeSeconds + kStripSeconds) + 3, 1e-6);

    EXPECT_EQ(framesWith(r, 3, "ИССЛЕДОВАНИЕ  ДЕКОДЕРА").size(), 2u);
    EXPECT_EQ(framesWith(r, 1, "УПРОЩЕННАЯ СТРУКТУРНАЯ СХЕМА").size(), 2u);
    EXPECT_EQ(framesWith(r, 2, "Модулированная поднесущая строки  DR").size(), 3u);
    EXPECT_EQ(framesWith(r, 1, "КОРРЕКЦИЯ  НИЗКОЧАСТОТНЫХ").size(), 4u);
    EXPECT_EQ(framesWith(r, 1, "ИЗМЕНЕНИЕ  ПОСТОЯННОЙ  ВРЕМЕНИ").size(), 5u * 3);  // two questions and the key
    // Frame 13: DR' for the choices 2 (twice, the second after new parameters), 0 and 3; DB' for 1.
    EXPECT_EQ(framesWith(r, 1, "Cигнал  DR' кодера").size(), 4u);
    EXPECT_EQ(framesWith(r, 1, "Сигнал DB' кодера").size(), 1u);
    EXPECT_EQ(countOf(r.transcript, "Теперь постоянная времени =2.870 мкс"), 1);
    EXPECT_EQ(countOf(r.transcript, "Теперь коэффициент включения=0.533"), 1);
    EXPECT_EQ(countOf(r.transcript, texts::kRussian.closing), 1);

    // The closing frame stays on the screen.
    EXPECT_EQ(r.model.rowText(10), std::string(19, ' ') + std::string(texts::kRussian.closing));
    for (int row = 1; row <= 25; ++row) {
        if (row != 10) {
            EXPECT_EQ(r.model.rowText(row), "") << row;
        }
    }
}

TEST(Session, TitleFrameLayout) {
    const auto r = tvlab::runStream(run, "");
    EXPECT_EQ(r.status, 3);
    EXPECT_NEAR(r.virtualSeconds, kTitleSeconds, 1e-9);
    const tvlab::ScreenModel& m = r.model;
    EXPECT_EQ(m.mode, tvlab::ScreenMode::Graphics);
    EXPECT_EQ(m.rowText(3), texts::kRussian.title);
    EXPECT_EQ(m.rowText(6), "              Программа  разработана  в  1995  году");
    EXPECT_EQ(m.rowText(8), texts::kRussian.credit3);
    EXPECT_EQ(m.rowText(11), "   Программа  позволяет  исследовать  процесс  декодирования  сигналов");
    EXPECT_EQ(m.rowText(19), texts::kRussian.T1[8]);
    for (int row : {1, 2, 4, 5, 9, 10, 20}) EXPECT_EQ(m.rowText(row), "") << row;
    EXPECT_EQ(m.cell(3, 14).fg, 14);
}

// Where each code of a menu leads: the frame that follows frame 9 (menu 1) or frame 13 (menu 2).
TEST(Session, MenuCodesAreComparedExactly) {
    struct Case {
        Frame menu;
        const char* code;
        Frame next;
    };
    const Case cases[] = {
        {Frame::HfCorrected, "5", Frame::HfParameters},    {Frame::HfCorrected, "5.0", Frame::HfParameters},
        {Frame::HfCorrected, "5.5", Frame::LfDescription}, {Frame::HfCorrected, "-5", Frame::LfDescription},
        {Frame::HfCorrected, "", Frame::LfDescription},    {Frame::HfCorrected, "7", Frame::Title},
        {Frame::HfCorrected, "7.0", Frame::Title},         {Frame::LfOscillogram, "5", Frame::LfParameters},
        {Frame::LfOscillogram, "7", Frame::LfDescription}, {Frame::LfOscillogram, "5.5", Frame::Closing},
        {Frame::LfOscillogram, "", Frame::Closing},
    };
    const DecoderState studied = studiedState();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "frame " << static_cast<int>(c.menu) << " code \"" << c.code << '"');
        DecoderState st = studied;
        Frame next = Frame::End;
        const auto r = runFrame(st, c.menu, std::string(c.code) + "\n", &next);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(next, c.next);
    }
}

}  // namespace
}  // namespace secamdecoder
