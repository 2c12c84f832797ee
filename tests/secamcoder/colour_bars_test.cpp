// The bar count and bar values dialogue, driven through the stream display.
#include <gtest/gtest.h>

#include "secamcoder/colour_bars.h"
#include "support.h"
#include "tests/support/session.h"

namespace secamcoder {
namespace {

const std::string kTooMany = "Количество полос   Н Е  Б О Л Е Е    восьми ";
const std::string kTooFew = "Количество полос не менее одной ";
const std::string kQuestion = "Укажите количество вертикальных полос, расположенных  \nна интервале строки  ? ";

// The count has to be stored first: barValuesDialogue receives only the Coder, so barCount is how
// it learns the number of bars to ask for.
void countAndValues(tvlab::Screen& s, Coder& c) {
    c.barCount = barCountFrame(s);
    barValuesDialogue(s, c);
}

TEST(BarCount, WholePartFrom1To8IsTaken) {
    const struct {
        const char* typed;
        // A refused answer uses up the 2 that follows it, while an accepted one leaves that 2
        // unread. So 8.99 is cut to 8 and passes, 0.99 is cut to 0 and ends as 2, and an empty
        // line counts as zero.
        float barCount;           // what the answer gives, before a valid count of 2 follows
        const std::string* notice;
    } cases[] = {
        {"8", 8, nullptr}, {"8.99", 8, nullptr}, {"1", 1, nullptr},
        {"9", 2, &kTooMany}, {"0.99", 2, &kTooFew}, {"-1", 2, &kTooFew}, {"", 2, &kTooFew},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Coder coder;
        auto r = testing::runOn(coder, [](tvlab::Screen& s, Coder& counted) { counted.barCount = barCountFrame(s); },
                                std::string(c.typed) + "\n2\n");
        EXPECT_EQ(coder.barCount, c.barCount);
        if (c.notice) {
            // The notice stays on the screen above the question asked again.
            EXPECT_NE(r.transcript.find(std::string(c.typed) + "\n" + *c.notice + "\n" + kQuestion + "2\n"),
                      std::string::npos)
                << r.transcript;
            // These words occur once in each question, so the count shows how often it was asked.
            EXPECT_EQ(tvlab::testing::countOf(r.transcript, "Укажите количество"), 2);
        } else {
            EXPECT_EQ(tvlab::testing::countOf(r.transcript, "Укажите количество"), 1);
            // With a capital letter these words begin both notices but do not occur in the
            // question, so one search rules out either notice.
            EXPECT_EQ(r.transcript.find("Количество полос"), std::string::npos);
        }
    }
}

const std::string kWhiteBlock =
    "EY'= 1.000\n"
    "             DR'= 0.000\n"
    "Девиация   частоты=   0. кГц\n"
    "Частота поднесущей=4406. кГц\n"
    "Размах  поднесущей=.306\n"
    "             DB'= 0.000\n"
    "Девиация   частоты=   0. кГц\n"
    "Частота поднесущей=4250. кГц\n"
    "Размах  поднесущей=.238\n";

// EY' of yellow is 0.6645, stored as the nearest single-precision value 0.66449998 (below the
// middle), so the picture shows 0.664.
const std::string kYellowBlock =
    "EY'= 0.664\n"
    "             DR'=-0.162\n"
    "Девиация   частоты= -45. кГц\n"
    "Частота поднесущей=4361. кГц\n"
    "Размах  поднесущей=.263\n"
    "             DB'=-0.997\n"
    "Девиация   частоты=-229. кГц\n"
    "Частота поднесущей=4021. кГц\n"
    "Размах  поднесущей=.517\n";

const std::string kBar1 = "                  П  О  Л  О  С  А         1 \n";
const std::string kBar2 = "                  П  О  Л  О  С  А         2 \n";
// The echoed answers are part of the text, so a match also proves which value was typed at which
// prompt.
const std::string kPrompts1 =
    "Величина сигнала красного= 1\nВеличина сигнала зеленого= 1\nВеличина  сигнала  синего= 1\n";
const std::string kPrompts2 =
    "Величина сигнала красного= 0.75\nВеличина сигнала зеленого= 0.75\nВеличина  сигнала  синего= 0\n";

TEST(BarValues, WhiteAndYellowBarsPrintTheirEncoderValues) {
    Coder c;
    // The count, then red, green and blue for each bar; the last empty line ends the wait after
    // the final bar.
    auto r = testing::runOn(c, countAndValues, "2\n1\n1\n1\n0.75\n0.75\n0\n\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.transcript.find(kBar1 + kPrompts1 + kWhiteBlock + kBar2 + kPrompts2 + kYellowBlock),
              std::string::npos)
        << r.transcript;
    EXPECT_FLOAT_EQ(c.barTable[0].EY, 1);
    // 1.5 x (0 - 0.6645) = -0.99675, checked more finely than the three printed decimals allow.
    EXPECT_NEAR(c.barTable[1].DB, -0.99675, 1e-5);
}

TEST(BarValues, ValueAbove1AsksTheWholeBarAgainFromRed) {
    Coder c;
    // 1 is accepted; 1.001 for blue throws away red and green of that bar.
    auto r = testing::runOn(c, countAndValues, "1\n0\n0\n1.001\n1\n1\n1\n\n");
    EXPECT_EQ(r.status, 0);
    const std::string rejected =
        "Величина сигнала красного= 0\nВеличина сигнала зеленого= 0\nВеличина  сигнала  синего= 1.001\n"
        "Величина сигнала не более 1 \n";
    // The bar heading follows the notice directly, so no values were printed for the refused
    // attempt.
    EXPECT_NE(r.transcript.find(kBar1 + rejected + kBar1 + kPrompts1 + kWhiteBlock), std::string::npos)
        << r.transcript;
    EXPECT_FLOAT_EQ(c.barTable[0].EY, 1);
}

TEST(BarValues, FewerBarsLeaveTheLaterEntriesUntouched) {
    Coder c;
    std::string eightBars = "8\n";
    for (const auto& bar : testing::kReferenceBars) {
        // Comparing floats with == works here because 0.75 and 1 are exact in binary; any other
        // value would be typed as 0.
        for (float v : {bar.ER, bar.EG, bar.EB}) eightBars += (v == 0.75f ? "0.75" : v == 1 ? "1" : "0") + std::string("\n");
    }
    testing::runOn(c, countAndValues, eightBars + "\n");
    // The same Coder is used again, so entries 3 to 7 can only hold what the eight-bar run stored.
    // Three black bars overwrite the first three with EY' 0.
    auto r = testing::runOn(c, countAndValues, "3\n0\n0\n0\n0\n0\n0\n0\n0\n0\n\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(c.barCount, 3);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(c.barTable[i].EY, 0);
    for (size_t i = 3; i < 8; ++i) {
        SCOPED_TRACE(testing::kReferenceBars[i].name);
        EXPECT_NEAR(c.barTable[i].EY, testing::kReferenceBars[i].EY, 0.0001);
        EXPECT_NEAR(c.barTable[i].DR, testing::kReferenceBars[i].DR, 0.00001);
        EXPECT_NEAR(c.barTable[i].DB, testing::kReferenceBars[i].DB, 0.00001);
    }
}

}  // namespace
}  // namespace secamcoder
