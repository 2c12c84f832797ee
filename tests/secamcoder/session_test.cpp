// Whole sessions of the encoder study through the stream display, along every branch of the menus.
#include <gtest/gtest.h>

#include "secamcoder/dialogue.h"
#include "support.h"

namespace secamcoder {
namespace {

// Which frame a snapshot shows, by a text only that frame has (0 when none matches).
int frameOf(const tvlab::ScreenModel& m) {
    // The whole screen is searched as one string, so a mark may stand in any row, but the blanks
    // inside it must match the frame's text exactly, doubled ones included.
    const std::string text = m.text();
    const struct {
        const char* mark;
        int frame;
    } marks[] = {
        {"КОДИРОВАНИЕ  СИГНАЛОВ  В  СИСТЕМЕ  СЕКАМ", 1},
        {"Программа позволяет  исполнителю", 2},
        {"Яркостный сигнал занимает", 3},
        {"УПРОЩЕННАЯ СТРУКТУРНАЯ СХЕМА", 4},
        {"ГОСТ 7845-92", 5},
        {"П  О  Л  О  С  А", 7},
        {"Укажите количество", 6},
        {"ОСЦИЛЛОГРАММА СИГНАЛА ЯРКОСТИ", 8},
        {"Осциллограмма сигнала   DR'", 9},
        {"Модулированная поднесущая строки  DR", 10},
        {"ЦВЕТОВОГО СИГНАЛА СТРОКИ  DR", 11},
        {"Осциллограмма сигнала DB'", 12},
        {"Модулированная поднесущая строки  DB", 13},
        {"ЦВЕТОВОГО СИГНАЛА СТРОКИ  DB", 14},
        {"ЧАСТОТНАЯ ХАРАКТЕРИСТИКА ЦЕПИ", 15},
        {"ВОСПРОИЗВЕДЕНИЕ ФРОНТА ИМПУЛЬСА", 16},
        {"Теперь  можно  изменяя", 18},
        {"ВЫСОКОЧАСТОТНЫЕ   ПРЕДЫСКАЖЕНИЯ", 17},
        {"Программа завершена", 19},
    };
    // The first mark found decides, so the order of the table matters: a screen holding the marks
    // of both 7 and 6 counts as 7, and one holding those of 18 and 17 counts as 18.
    for (const auto& k : marks)
        if (text.find(k.mark) != std::string::npos) return k.frame;
    return 0;
}

// The frames of a run in the order shown, each once per visit.
std::vector<int> framesOf(const tvlab::StreamRun& r) {
    std::vector<int> frames;
    // Neighbouring snapshots of one frame collapse into one entry, while a later return adds a new
    // one: 6, 6, 7, 8, 6 gives 6, 7, 8, 6. A screen with no known mark enters the list as 0 and so
    // makes the comparison with the expected frames fail.
    for (const auto& m : r.snapshots) {
        int f = frameOf(m);
        if (frames.empty() || frames.back() != f) frames.push_back(f);
    }
    return frames;
}

// These key strings leave out the answers to the menus of frames 8 and 19. Each test adds those
// itself, which lets the same blocks serve different branches.
const std::string kIntroduction = "\n\n\n\n\n";       // keys for frames 1 to 5
const std::string kOneWhiteBar = "1\n1\n1\n1\n\n";     // count, ER', EG', EB', key after the bar
const std::string kChroma = "\n\n\n\n\n\n";           // frames 9 to 14
const std::string kPreEmphasis = "\n\n\n\n\n";        // frames 15, 16, 17, the explorer's ENTER and one more key
const std::vector<int> kIntroFrames = {1, 2, 3, 4, 5, 6, 7, 8};
// The closing menu, 19, follows frame 14 directly, so it belongs to this list although its answer
// is not among the six keys of kChroma.
const std::vector<int> kChromaFrames = {9, 10, 11, 12, 13, 14, 19};

std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Waits of the title frame, the scheme animation and the pulse front animation, seconds.
const double kTitleWaits = 3 + 2 + 2 + 2;
const double kSchemeWaits = 16 * 2;
// 3 + 4.5 + 18 = 25.5 seconds, spent only on the branch that passes through frame 16.
const double kPulseWaits = 3 + 3 * 1.5 + 180 * 0.1;

// The waits check the route independently of the pictures. The default path takes 9 + 32 = 41
// seconds, and answering 5 at the first menu adds 25.5 for 66.5. Closing with 5 repeats the
// introduction and doubles the sum to 82, while closing with 7 stays at 41, because it re-enters
// at frame 6, past the title and the scheme.
TEST(Session, EveryBranchShowsItsFramesInOrder) {
    const struct {
        const char* path;
        std::string keys;
        std::vector<int> frames;
        double seconds;
    } cases[] = {
        {"default at both menus", kIntroduction + kOneWhiteBar + "\n" + kChroma + "\n",
         join({kIntroFrames, kChromaFrames}), kTitleWaits + kSchemeWaits},
        {"5: the pre-emphasis frames, then still the chroma frames",
         kIntroduction + kOneWhiteBar + "5\n" + kPreEmphasis + kChroma + "\n",
         join({kIntroFrames, {15, 16, 17, 18}, kChromaFrames}), kTitleWaits + kSchemeWaits + kPulseWaits},
        {"6: new bar data at once", kIntroduction + kOneWhiteBar + "6\n" + kOneWhiteBar + "\n" + kChroma + "\n",
         join({kIntroFrames, {6, 7, 8}, kChromaFrames}), kTitleWaits + kSchemeWaits},
        {"closing 5: the whole study again", kIntroduction + kOneWhiteBar + "\n" + kChroma + "5\n" +
                                                 kIntroduction + kOneWhiteBar + "\n" + kChroma + "\n",
         join({kIntroFrames, kChromaFrames, kIntroFrames, kChromaFrames}), 2 * (kTitleWaits + kSchemeWaits)},
        {"closing 7: new bar data without the introduction",
         kIntroduction + kOneWhiteBar + "\n" + kChroma + "7\n" + kOneWhiteBar + "\n" + kChroma + "\n",
         join({kIntroFrames, kChromaFrames, {6, 7, 8}, kChromaFrames}), kTitleWaits + kSchemeWaits},
        {"closing 6 ends", kIntroduction + kOneWhiteBar + "\n" + kChroma + "6\n",
         join({kIntroFrames, kChromaFrames}), kTitleWaits + kSchemeWaits},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The keys must match the questions one for one. If a frame gains a question, the later
        // answers shift to the wrong places, and the input may run out before the session ends, so
        // the strings have to be recounted.
        auto r = tvlab::runStream(run, c.keys);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(framesOf(r), c.frames);
        // The tolerance absorbs rounding: waits of 0.1 second have no exact binary value, and 180
        // of them are summed.
        EXPECT_NEAR(r.virtualSeconds, c.seconds, 1e-6);
    }
}

// Codes are compared as typed, without rounding: 5.5 does not act as 5, nor 7.01 as 7. The same
// code can mean different things at the two menus: 6 leads to new bar data after the oscillogram
// but ends the session at the closing frame, and 7 is a code only at the closing frame. Anything
// else, an empty line included, takes the menu's default.
TEST(Session, OnlyExactCodesBranch) {
    const struct {
        Frame from;
        const char* typed;
        Frame next;
    } cases[] = {
        {Frame::LuminanceOscillogram, "5", Frame::LfCharacteristic},
        {Frame::LuminanceOscillogram, "6", Frame::BarCount},
        {Frame::LuminanceOscillogram, "7", Frame::DRPre},
        {Frame::LuminanceOscillogram, "0", Frame::DRPre},
        {Frame::LuminanceOscillogram, "5.5", Frame::DRPre},
        {Frame::LuminanceOscillogram, "", Frame::DRPre},
        {Frame::Closing, "5", Frame::Title},
        {Frame::Closing, "7", Frame::BarCount},
        {Frame::Closing, "6", Frame::End},
        {Frame::Closing, "7.01", Frame::End},
        {Frame::Closing, "", Frame::End},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(k.from)) + ": " + k.typed);
        // One white bar replaces the entries of frames 6 and 7. A new coder for each case keeps
        // one case from affecting the next.
        Coder c = testing::coderWithBars({"white"});
        Frame next = Frame::End;
        // The body given to runOn returns nothing, so the frame chosen by showFrame comes out
        // through the captured variable.
        auto r = testing::runOn(c, [&](tvlab::Screen& s, Coder& coder) { next = showFrame(s, coder, k.from); },
                                std::string(k.typed) + "\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(next, k.next);
    }
}

TEST(Session, MenusAndClosingFrameText) {
    auto r = tvlab::runStream(run, kIntroduction + kOneWhiteBar + "\n" + kChroma + "\n");
    const tvlab::ScreenModel* menu = nullptr;
    // Keeps the last snapshot of frame 8. The pointer leads into r.snapshots, so r must outlive it
    // and stay unchanged.
    for (const auto& m : r.snapshots)
        if (frameOf(m) == 8) menu = &m;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(testing::cellsText(*menu, 20, 20, 34), " Для продолжения работы введите 5 ");
    EXPECT_EQ(testing::cellsText(*menu, 22, 21, 34), " Для ввода новых данных введите 6 ");
    EXPECT_EQ(menu->rowText(23), "?");
    // The closing menu is the last thing shown, since its empty answer ends the session.
    const tvlab::ScreenModel& closing = r.snapshots.back();
    EXPECT_EQ(closing.text(),
              "                    Программа завершена\n\n"
              "          Для возврата к началу программы введите 5\n\n"
              "              Для ввода новых данных введите 7\n\n"
              "                   Для выхода нажмите ENTER\n?\n");
}

TEST(Session, TitleFrameRows) {
    // A single key gets past the title only and the input then runs out, so the test looks at the
    // first snapshot and does not check the status.
    auto r = tvlab::runStream(run, "\n");
    ASSERT_FALSE(r.snapshots.empty());
    const tvlab::ScreenModel& title = r.snapshots.front();
    EXPECT_EQ(title.mode, tvlab::ScreenMode::Graphics);
    EXPECT_EQ(title.rowText(3), "               КОДИРОВАНИЕ  СИГНАЛОВ  В  СИСТЕМЕ  СЕКАМ");
    EXPECT_EQ(title.rowText(6), "                  Программа разработана в 1994 году");
    EXPECT_EQ(title.rowText(8), "                          Наставниковым Н. Н.");
    EXPECT_EQ(title.rowText(13), "   Программа дает возможность ознакомиться  с  процессом  кодирования");
    EXPECT_EQ(title.rowText(19), "изменяется, на экране появляются необходимые пояснения.");
    EXPECT_EQ(title.cell(3, 16).fg, 14);
}

}  // namespace
}  // namespace secamcoder
