// Whole sessions of the video amplifier calculator through the stream display.
#include <gtest/gtest.h>

#include "services/stream/stream_device.h"
#include "tests/support/session.h"
#include "videoamp/dialogue.h"

namespace {

// Input y = 0.6 + 0.05 ln x; output IB = 0.01 IK (power).
const std::string kCharacteristics =
    "3\n1,0.6\n2.718282,0.65\n7.389056,0.7\n"
    "3\n1,0.01\n2,0.02\n10,0.1\n";
const std::string kStage = "1,10\n1,0.1\n";

tvlab::StreamRun session(const std::string& rest) { return tvlab::runStream(videoamp::run, kCharacteristics + kStage + rest); }

using tvlab::testing::countOf;

}  // namespace

TEST(VideoampDialogue, WholeSessionTextsInOrder) {
    auto r = session("555\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(tvlab::testing::inOrder(r.transcript, {
        "ПРОГРАММА РАСЧЕТА ВИДЕОУСИЛИТЕЛЬНОГО КАСКАДА\n     С УЧЕТЕОМ НЕЛИНЕЙНОСТИ ТРАНЗИСТОРА     \n\n"
        " УКАЖИТЕ КОЛИЧЕСТВО ТОЧЕК ВХОДНОЙ ХАРАКТЕРИСТИКИ \n? 3\nВВЕДИТЕ ЗНАЧЕНИЯ   I   И   U   ТОЧКИ  1 \n? 1,0.6\n",
        " КОЭФФИЦИЕНТЫ УРАВНЕНИЯ ВХОДНОЙ ХАРАКТЕРИСТИКИ\n          A1= .6",
        "\n                        R1= ",
        "       В Ы Х О Д Н А Я     Х А Р А К Т Е Р И С Т И К А\nУКАЖИТЕ КОЛИЧЕСТВО ТОЧЕК ВЫХОДНОЙ ХАРАКЕРИСТИКИ\n? 3\n"
        " ВВЕДИТЕ ЗНАЧЕНИЯ   Iк   И   Iв   ТОЧКИ  1 \n",
        " УРАВНЕНИЕ ВЫХОДНОЙ ХАРАКТЕРИСТИКИ  IB=A3*(IK)^B3 \n ЕГО КОЭФФИЦИЕНТЫ \n          A3= ",
        "       ОПРЕДЕЛНИЕ   ОСНОВНЫХ   ПАРАМЕТРОВ   КАСКАДА\n УКАЖИТЕ ЗНАЧЕНИЯ   IK min   и   IK max  ТОКА КОЛЛЕКТОРА \n"
        "? 1,10\n ВВЕДИТЕ ВЕЛИЧИНЫ    Rk    И     Re  \n BНИМАНИЕ ! ЕСЛИ ТОК В  мА  ТО СОПРОТИВЛЕНИЕ В кОм  \n? 1,0.1\n"
        " КОЭФФИЦИЕНТ НЕЛИНЕЙНОСТИ  Kn= ",
        " КОЭФФИЦИЕНТ УСИЛЕНИЯ    Ku= 8.7",
        " ВХОДНОЕ СОПРОТИВЛЕНИЕ   Rin= 12.",
        " ПОСТОЯННЫЙ ТОК БАЗЫ  IBdc= .055",
        " ВХОДНОЙ СИГНАЛ   UI= 1.024",
        " ВХОДНОЕ ПОСТОЯННОЕ НАПРЯЖЕНИЕ   UIdc= .98",
        "       В А Ш И    Д А Л Ь Н Е Й Ш И Е  Н А М Е Р Е Н И Я ?     \n ДЛЯ ВЫЧИСЛЕНИЯ  U(IK)  ВВЕДИТЕ  111 \n"
        " ДЛЯ НОВЫХ  IK MIN   И   IK MAX  ВВЕДИТЕ   222 \n ДЛЯ НОВЫХ ЗНАЧЕНИЙ ПАРАМЕТРОВ НАГРУЗКИ ВВЕДИТЕ  333 \n"
        " ДЛЯ ОКОНЧАНИЯ РАБОТЫ ВВЕДИТЕ  555 \n? 555\n",
    }));
    EXPECT_TRUE(r.transcript.ends_with("? 555\n"));
}

TEST(VideoampDialogue, MenuCodes) {
    const std::string evaluationHeader = " ДЛЯ ВЫЧИСЛЕНИЯ  U(Ik) ВВЕДИТЕ ВЕЛИЧИНУ ТОКА КОЛЛЕКТОРА  Ik  \n";
    const std::string stageHeading = "       ОПРЕДЕЛНИЕ   ОСНОВНЫХ   ПАРАМЕТРОВ   КАСКАДА\n";
    const std::string outputHeading = "       В Ы Х О Д Н А Я     Х А Р А К Т Е Р И С Т И К А\n";
    const std::string inputCoefficients = " КОЭФФИЦИЕНТЫ УРАВНЕНИЯ ВХОДНОЙ ХАРАКТЕРИСТИКИ";
    struct Case {
        const char* keys;
        int evaluations, stageHeadings, outputHeadings;
    } cases[] = {
        {"111\n44444\n555\n", 1, 1, 1},
        {"0\n44444\n555\n", 1, 1, 1},
        {"444\n44444\n1\n44444\n555\n", 2, 1, 1},
        {"222\n2,8\n1,0\n555\n", 0, 2, 1},
        {"333\n2\n1,0.01\n10,0.1\n1,10\n1,0.1\n555\n", 0, 2, 2},
    };
    for (const Case& c : cases) {
        auto r = session(c.keys);
        EXPECT_EQ(r.status, 0) << c.keys;
        EXPECT_EQ(countOf(r.transcript, evaluationHeader), c.evaluations) << c.keys;
        EXPECT_EQ(countOf(r.transcript, stageHeading), c.stageHeadings) << c.keys;
        EXPECT_EQ(countOf(r.transcript, outputHeading), c.outputHeadings) << c.keys;
        EXPECT_EQ(countOf(r.transcript, inputCoefficients), 1) << c.keys;  // never printed again
    }
}

TEST(VideoampDialogue, EvaluationModeLinesInPrintZones) {
    auto r = session("111\n5\n-0\n44444\n555\n");
    // IK = 5: IB = 0.05 (printed as 5.000001E-02 or .05 depending on rounding), U about 0.9552.
    size_t line = r.transcript.find("Ik= 5 ");
    ASSERT_NE(line, std::string::npos);
    std::string row = r.transcript.substr(line, r.transcript.find('\n', line) - line);
    EXPECT_EQ(row.find("Iв="), 14u);  // column 15
    EXPECT_NE(row.find(" Uв= .955"), std::string::npos) << row;
    // 0 under the power equation is a numeric error.
    EXPECT_EQ(r.status, 1);
}

TEST(VideoampDialogue, CodeThreeHundredThirtyThreeEntersTheOutputCharacteristicAgain) {
    auto r = session("333\n2\n1,0.01\n10,0.1\n2,8\n1,0.1\n555\n");
    size_t second = r.transcript.find("       В Ы Х О Д Н А Я", r.transcript.find("? 333"));
    ASSERT_NE(second, std::string::npos);
    std::string after = r.transcript.substr(second);
    EXPECT_NE(after.find(" ВВЕДИТЕ ЗНАЧЕНИЯ   Iк   И   Iв   ТОЧКИ  1 \n"), std::string::npos);
    EXPECT_NE(after.find(" УКАЖИТЕ ЗНАЧЕНИЯ   IK min"), std::string::npos);
    EXPECT_NE(after.find("? 2,8\n"), std::string::npos);
}

TEST(VideoampDialogue, EqualCurrentsEndWithTheNumericErrorReport) {
    auto r = tvlab::runStream(videoamp::run, kCharacteristics + "5,5\n1,0.1\n\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.transcript.find(" КОЭФФИЦИЕНТ НЕЛИНЕЙНОСТИ  Kn="), std::string::npos);  // printed before the error
    EXPECT_NE(r.transcript.find("Ошибка вычислений: деление на ноль."), std::string::npos);
    EXPECT_EQ(r.transcript.find("Ku="), std::string::npos);
}

TEST(VideoampDialogue, InputRunningOutEndsWithStatusThree) {
    EXPECT_EQ(tvlab::runStream(videoamp::run, kCharacteristics).status, 3);
    EXPECT_EQ(tvlab::runStream(videoamp::run, "3\n1,0.6").status, 3);  // ends mid-line
}

TEST(VideoampDialogue, ExponentialEquationHeadingHasNoTrailingBlank) {
    // IB = 0.01 exp(0.2 IK) exactly: the exponential fit wins.
    auto r = tvlab::runStream(videoamp::run, "3\n1,0.6\n2.718282,0.65\n7.389056,0.7\n"
                                             "3\n1,0.012214028\n5,0.027182818\n10,0.073890561\n"
                                             "1,10\n1,0.1\n111\n0\n-1\n44444\n555\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.transcript.find(" УРАВНЕНИЕ ВЫХОДНОЙ ХАРАКТЕРИСТИКИ  IB=A2*EXP(IK*B2)\n ЕГО КОЭФФИЦИЕНТЫ\n          A2= "),
              std::string::npos);
    EXPECT_NE(r.transcript.find("Ik=-1 "), std::string::npos);  // evaluated without error
}

TEST(VideoampDialogue, OutputPointsWithASmallRelativeSpreadAreFitted) {
    // Distinct collector currents of 1000, 1001 and 1002: the exponential fit evaluated separately
    // in single precision gives A2 = 6.177780E-07, B2 = 9.692192E-03, R2 = 0.9258776.
    auto r = tvlab::runStream(videoamp::run, "3\n1,0.6\n2.718282,0.65\n7.389056,0.7\n"
                                             "3\n1000,0.01\n1001,0.0101\n1002,0.0102\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.transcript.find("Ошибка вычислений"), std::string::npos);
    EXPECT_NE(r.transcript.find("          A2= 6.17778E-07 \n          B2= 9.692192E-03 \n"
                                "                        R2= .9258776 \n"),
              std::string::npos)
        << r.transcript;
}
