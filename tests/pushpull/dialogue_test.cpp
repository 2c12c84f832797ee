// Whole sessions of the push-pull stage calculator through the stream display. Every table row
// printed is checked against the stage equation solved on its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "pushpull/dialogue.h"
#include "services/stream/stream_device.h"
#include "tests/support/session.h"

namespace {

// The screens' texts.
namespace t {
// The tests look these texts up byte for byte, so the blanks at both ends count and so do the
// letters: some words here hold a Latin H where others hold the Cyrillic letter that looks the
// same. Copy a text when it has to change; a retyped one can look right and still not be found.
const std::string title = " ПРОГРАММА  ВЫЧИСЛЕHИЯ ПРОХОДHОЙ ХАРАКТЕРИСТИКИ ";
const std::string titleStage = "               ДВУХТАКТHОГО КАСКАДА";
const std::string inputHeading = "    В Х О Д Н А Я      Х А Р А К Т Е Р И С Т И К А ";
const std::string inputCount1 = "   УКАЖИТЕ КОЛИЧЕСТВО ТОЧЕК ВХОДНОЙ ХАРАКТЕРИСТИКИ ";
const std::string firstTransistor = "               ПЕРВОГО ТРАНЗИСТОРА ";
const std::string inputPoint = " ВВЕДИТЕ ЗНАЧЕНИЯ   Iб   И   Uбэ   ТОЧКИ";
const std::string inputCoefficients1 = "   КОЭФФИЦИЕНТЫ УРАВНЕНИЯ ВХОДНОЙ ХАРАКТЕРИСТИКИ ";
const std::string A1 = "          A1=";
const std::string B1 = "          B1=";
const std::string R1 = "                       R1=";
const std::string secondInput1 = "ЕСЛИ ВХОДНАЯ ХАРАКТЕРИСТИКА ВТОРОГО ТРАНЗИСТОРА ТАКАЯ ЖЕ ";
const std::string secondInput2 = "КАК И У ПЕРВОГО - ВВЕДИТЕ  111 ";
const std::string secondInput3 = " ЕСЛИ ХАРАКТЕРИСТИКИ НЕ ОДИНАКОВЫ - ВВЕДИТЕ   222 ";
// Differs from inputCount1 only in its blanks: one in front and two behind, against three and one.
// The second trailing blank is what lets a count of this text stay at 0 when only the first
// transistor was asked about.
const std::string inputCount2 = " УКАЖИТЕ КОЛИЧЕСТВО ТОЧЕК ВХОДНОЙ ХАРАКТЕРИСТИКИ  ";
const std::string secondTransistor = "              ВТОРОГО ТРАНЗИСТОРА ";
// This text is contained in inputCoefficients1, which merely has more blanks in front, so counting
// it would also count the first transistor's heading. The tests count the A2 label instead to see
// whether the second one was fitted.
const std::string inputCoefficients2 = " КОЭФФИЦИЕНТЫ УРАВНЕНИЯ ВХОДНОЙ ХАРАКТЕРИСТИКИ ";
const std::string A2 = "          A2=";
const std::string B2 = "          B2=";
const std::string R2 = "                         R2=";
const std::string outputHeading = "     В Ы Х О Д Н А Я     Х А Р А К Т Е Р И С Т И К А ";
const std::string linearOption = " ЕСЛИ ВЫХОДНАЯ ХАРАКТЕРИСТИКА ЛИНЕЙНА ВВЕДИТЕ  333 ";
const std::string nonLinearOption = " ЕСЛИ ВЫХОДНАЯ ХАРАКТЕРИСТИКА НЕЛИНЕЙНА ВВЕДИТЕ 444 ";
const std::string gains1 = " УКАЖИТЕ ВЕЛИЧИНЫ КОЭФФИЦИЕНТОВ УСИЛЕНИЯ ТОКА ПЕРВОГО И ";
const std::string gains2 = "  ВТОРОГО ТРАНЗИСТОРОВ ";
const std::string outputCount = " УКАЖИТЕ КОЛИЧЕСТВО ТОЧЕК ВЫХОДНОЙ ХАРАКТЕРИСТИКИ ";
const std::string outputFirst = " ПЕРВОГО ТРАНЗИСТОРА ";
const std::string outputPoint = " ВВЕДИТЕ ЗНАЧЕНИЯ   Ib   и    Ik   ТОЧКИ ";
const std::string outputEquation = " УРАВНЕНИЕ ВЫХОДНОЙ ХАРАКТЕРИСТИКИ  Ik=A4*(Ib)^B4 ";
const std::string outputCoefficients1 = " ЕГО КОЭФФИЦИЕНТЫ ";
const std::string A4 = "          A4=";
const std::string B4 = "          B4=";
const std::string R4 = "                        R4=";
const std::string secondOutput1 = "ЕСЛИ ВЫХОДНЫЕ ХАРАКТЕРИСТИКИ ВТОРОГО ТРАНЗИСТОРА ИДЕНТИЧНЫ ";
const std::string secondOutput2 = "ХАРАКТЕРИСТИКАМ ПЕРВОГО - ВВЕДИТЕ  555 ";
const std::string secondOutput3 = "ЕСЛИ РАЗЛИЧНЫ - ВВЕДИТЕ  666 ";
const std::string outputSecond = " ВТОРОГО ТРАНЗИСТОРА ";
const std::string outputCoefficients2a = " КОЭФФИЦИЕНТЫ УРАВНЕНИЯ , АППРОКСИМИРУЮЩЕГО ВЫХОДНУЮ ";
const std::string outputCoefficients2b = " ХАРАКТЕРИСТИКУ ВТОРОГО ТРАНЗИСТОРА ";
const std::string A5 = "          A5=";
const std::string B5 = "          B5=";
const std::string R5 = "                        R5=";
const std::string secondPartEnd = " ОКОНЧАНИЕ ВТОРОЙ ЧАСТИ ПРОГРАММЫ ";
const std::string modeMenu1 = " ВЫБОР СПОСОБА ПОСТРОЕHИЯ ПРОХОДHОЙ ХАРАКТЕРИСТИКИ ";
const std::string modeMenu2 = " ЕСЛИ ПО ПРОИЗВОЛЬHО ВЫБРАHHЫМ ЗHАЧЕHИЯМ  Uвх, ТО ВВЕДИТЕ 777 ";
const std::string modeMenu3 = " ЕСЛИ С АВТОМАТИЧЕСКИМ ИЗМЕHЕHИЕМ АРГУМЕHТА, ТО ВВЕДИТЕ 888 ";
const std::string modeMenu4 = " ДЛЯ ВЫХОДА   ВВЕДИТЕ   66666   ";
const std::string arbitraryBias = " ВВЕДИТЕ   ВЕЛИЧИHУ   Eсм ";
const std::string arbitraryResistance1 = " ВВЕДИТЕ ВЕЛИЧИНУ СОПРОТИВЛЕНИЯ   Rэ.  ВНИМАНИЕ !  ЕСЛИ ";
const std::string arbitraryResistance2 = " ТОК В  мА ,  ТО  СОПРОТИВЛЕНИЕ  В   кОм ";
const std::string arbitraryExit = " ДЛЯ ВЫХОДА ИЗ ДАHHОГО РЕЖИМА ВВЕДИТЕ 55555 ";
const std::string arbitraryVoltage = "                                    ВВЕДИТЕ ВЕЛИЧИHУ  Uвх ";
const std::string arbitraryHeader = "      Uвх         Iэ        дельта I   ";
const std::string sweepRange = " ВВЕДИТЕ МИHИМАЛЬHОЕ И МАКСИМАЛЬHОЕ ЗHАЧЕHИЯ  Uвх ";
const std::string sweepStep = " ВВЕДИТЕ ВЕЛИЧИHУ ШАГА ИЗМЕHЕHИЯ  Uвх ";
const std::string sweepBias = "ВВЕДИТЕ ВЕЛИЧИHУ СМЕЩЕHИЯ  Есм ";
const std::string sweepResistance1 = " ВВЕДИТЕ ВЕЛИЧИHУ СОПРОТИВЛЕHИЯ  Rэ. ВHИМАHИЕ ! ЕСЛИ ТОК ";
const std::string sweepResistance2 = " В  мА,  ТО СОПРОТИВЛЕHИЕ В  кОм  ";
const std::string sweepHeader = "       U вх         Iэ         дельтаI ";
const std::string endMenu1 = " ПРОГРАММА ВЫЧИСЛЕHИЙ   I(Uвх)   ВЫПОЛHЕHА ";
const std::string endMenu2 = " ДЛЯ ОКОHЧАHИЯ РАБОТЫ ВВЕДИТЕ   123   ";
const std::string endMenu3 = " ДЛЯ ПРОДОЛЖЕHИЯ ВЫЧИСЛЕHИЙ ПРИ ИЗМЕHЕHHЫХ УСЛОВИЯХ ВВЕДИТЕ 567";
const std::string overflow = " O V E R F L O W ";
const std::string overflowDone = " ПРОГРАММА ВЫПОЛНЕНА ";
const std::string noConvergence = " РЕШЕНИЕ НЕ СХОДИТСЯ ПРИ ЭТОМ  Uвх ";
const std::string programEnd = " ПРОГРАММА ЗАВЕРШЕHА  ";
const std::string stepRefused = " ШАГ ДОЛЖЕН БЫТЬ БОЛЬШЕ НУЛЯ. ПОВТОРИТЕ ВВОД ";
const std::string stepTooSmall = " ШАГ СЛИШКОМ МАЛ ДЛЯ ЭТОГО ДИАПАЗОНА. ПОВТОРИТЕ ВВОД ";
// Joined with its line feeds so that one count covers the four lines standing directly under each
// other. The text ends in a line feed, so the answer's "? " can follow it at once.
const std::string modeMenu = modeMenu1 + "\n" + modeMenu2 + "\n" + modeMenu3 + "\n" + modeMenu4 + "\n";
}  // namespace t

// Characteristics as typed: points on Uбэ = A + 0.03 ln Iб and on Ik = A*Ib^B.
const std::string kInput060 = "3\n1,0.6\n2.718282,0.63\n7.389056,0.66\n";
// The base currents are 1, e and e squared, whose logarithms are 0, 1 and 2. Each point therefore
// adds 0.03 V to the one before: 0.61, 0.64, 0.67.
const std::string kInput061 = "3\n1,0.61\n2.718282,0.64\n7.389056,0.67\n";
const std::string kOutput40 = "3\n1,40\n2,85.74188\n4,183.7917\n";  // 40 Ib^1.1
const std::string kOutput38 = "3\n1,38\n2,87.30107\n4,200.5652\n";  // 38 Ib^1.2
// 111 gives the second transistor the input characteristic of the first, and 333 picks the linear
// output, which asks for the two gains and no output points. What follows these keys is the answer
// to the mode menu.
const std::string kAlike = kInput060 + "111\n333\n50,50\n";        // two alike transistors, gains 50

// The stage the characteristics above describe.
struct Model {
    // The defaults are the curve fitted through kInput060, for both transistors.
    double A1 = 0.6, B1 = 0.03, A2 = 0.6, B2 = 0.03;
    bool nonLinear = false;
    // Used only while nonLinear is false; the power-law coefficients below are used only while it
    // is true.
    double beta1 = 50, beta2 = 50;
    double A4 = 0, B4 = 0, A5 = 0, B5 = 0;
};
const Model kAlikeModel{};
// Filled by position, so the order of the fields in Model matters. The gains are 0 because the
// power law does not read them; the values match kInput060, kInput061, kOutput40 and kOutput38.
const Model kExampleModel{0.6, 0.03, 0.61, 0.03, true, 0, 0, 40, 1.1, 38, 1.2};

// The current of the stage at input voltage U, the stage equation solved by bisection.
double expectedCurrent(const Model& m, double Esm, double Re, double U) {
    // x raises the base voltage of the first transistor and lowers that of the second by the same
    // amount. With Esm = 1.2 and the alike model, x = 0 gives both base currents the value 1 and a
    // total of 51 - 51 = 0; x = 0.03 gives e and 1/e, so about 119.9.
    auto current = [&](double x) {
        // The input characteristic U = A + B ln Ib solved for Ib, so B must not be 0.
        double Ib1 = std::exp((Esm / 2 + x - m.A1) / m.B1);
        double Ib2 = std::exp((Esm / 2 - x - m.A2) / m.B2);
        // In the linear case the base current is added to the collector current, hence gain + 1.
        // The power law is taken as it stands, without adding Ib.
        return m.nonLinear ? m.A4 * std::pow(Ib1, m.B4) - m.A5 * std::pow(Ib2, m.B5)
                           : (m.beta1 + 1) * Ib1 - (m.beta2 + 1) * Ib2;
    };
    double below = -1, above = 1;  // Ux of every voltage these sessions type lies between
    // Each pass halves an interval 2 wide, so 200 passes go far beyond the precision of double,
    // and the two ends finish at neighbouring values or as good as equal.
    for (int i = 0; i < 200; ++i) {
        // With these models and Re not negative, the left side of the equation grows with x, so it
        // has a single root. A negative value puts the root above the middle, and the conditional
        // picks which end of the interval is moved there.
        double middle = (below + above) / 2;
        (Re * current(middle) + middle - U < 0 ? below : above) = middle;
    }
    return current(below);
}

// One printed table row: the input voltage, the current at it, and the change of current when the
// voltage rises by 0.1.
struct Row {
    double U, I, deltaI;
};

// Rows of the tables: lines of three numbers after one blank. Each is checked against the stage
// equation with the bias and resistance last typed: a residual below 0.001 lets the current differ
// from the exact one by less than 0.001/Re, and the picture rounds to 0.0005.
std::vector<Row> checkedRows(const std::string& transcript, const Model& m) {
    std::vector<Row> rows;
    std::istringstream in(transcript);
    // Holds the line before the current one, which is how an echoed answer is matched to its
    // question.
    std::string line, asked;
    // Both carry over from row to row until typed again, so one transcript may hold several tables
    // with different settings.
    double Esm = 0, Re = 0;
    while (std::getline(in, line)) {
        // Answers are echoed after "? ". The resistance question takes two lines, and only its
        // second stands directly above the answer, so that is the one compared.
        if (line.starts_with("? ")) {
            if (asked == t::arbitraryBias || asked == t::sweepBias) Esm = std::atof(line.c_str() + 2);
            if (asked == t::arbitraryResistance2 || asked == t::sweepResistance2) Re = std::atof(line.c_str() + 2);
        }
        // Must come after the comparison above and before the first continue: earlier, an answer
        // would be compared with itself; later, the lines skipped below would not be remembered as
        // questions.
        asked = line;
        if (!line.starts_with(" ")) continue;
        std::istringstream words(line);
        std::vector<double> numbers;
        std::string word;
        bool allNumbers = true;
        // Stops at the first word that is not wholly a number, which rules out questions, headers
        // and coefficient lines such as "A1=". A line of blanks has no words and leaves allNumbers
        // true; the count of three below drops it.
        while (allNumbers && words >> word) {
            char* end = nullptr;
            numbers.push_back(std::strtod(word.c_str(), &end));
            allNumbers = *end == '\0';
        }
        if (!allNumbers || numbers.size() != 3) continue;
        Row row{numbers[0], numbers[1], numbers[2]};
        // For Re = 0.1 this is 0.01 + 0.0006 = 0.0106. Re divides here, so a row needs a non-zero
        // resistance: with 0 the tolerance would be infinite and the row would pass whatever it
        // held. The sessions that type 0 expect no row until 0.1 has been typed.
        double tolerance = 0.001 / Re + 0.0006;
        double I0 = expectedCurrent(m, Esm, Re, row.U);
        double I1 = expectedCurrent(m, Esm, Re, row.U + 0.1);
        EXPECT_NEAR(row.I, I0, tolerance) << line;
        // The difference is made of two solved currents, each with its own error, so the tolerance
        // is doubled.
        EXPECT_NEAR(row.deltaI, I1 - I0, 2 * tolerance) << line;
        rows.push_back(row);
    }
    // A transcript without rows passes all the checks above, so callers also have to test the
    // number of rows returned.
    return rows;
}

using tvlab::testing::countOf;
using tvlab::testing::inOrder;

// Reads the number behind the first occurrence of the label. A missing label gives NAN, which
// fails any EXPECT_NEAR, so absence cannot pass for a value of 0.
double valueAfter(const std::string& transcript, const std::string& label) {
    size_t p = transcript.find(label);
    return p == std::string::npos ? NAN : std::atof(transcript.c_str() + p + label.size());
}

// The program has ended as it should: the screen cleared and the closing text alone on it.
void expectProgramEnd(const tvlab::StreamRun& r) {
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.transcript.ends_with("\n" + t::programEnd + "\n")) << r.transcript;
    // The closing text ends in blanks, and the expected row is cut after its last other character;
    // the leading blank stays.
    EXPECT_EQ(r.model.rowText(1), t::programEnd.substr(0, t::programEnd.find_last_not_of(' ') + 1));
    for (int row = 2; row <= tvlab::kRows; ++row) EXPECT_EQ(r.model.rowText(row), "");
}

std::string row(const std::string& U) { return " " + U; }

}  // namespace

TEST(PushPullDialogue, WholeSessionTextsInOrder) {
    // The keys take the longest way through: 222, 444 and 666 ask for separate characteristics of
    // the second transistor, 777 takes one typed voltage, 55555 returns to the mode menu, 888
    // sweeps from 0 to 1 by 0.5, and 123 ends the program.
    auto r = tvlab::runStream(pushpull::run, kInput060 + "222\n" + kInput061 + "444\n" + kOutput40 + "666\n" +
                                                 kOutput38 + "777\n1.2\n0.1\n0.5\n55555\n888\n0,1\n0.5\n1.2\n0.1\n123\n");
    // Each string must appear whole, and the strings one after another. They are split where
    // computed numbers are printed, so the digits do not matter here; the coefficients and the
    // rows are checked separately below. The header after 55555 is expected although no row
    // follows it.
    EXPECT_TRUE(inOrder(r.transcript, {
        t::title + "\n" + t::titleStage + "\n" + std::string(51, ' ') + "\n" + t::inputHeading + "\n" +
            std::string(51, ' ') + "\n" + t::inputCount1 + "\n" + t::firstTransistor + "\n? 3\n" + t::inputPoint +
            " 1 \n? 1,0.6\n" + t::inputPoint + " 2 \n? 2.718282,0.63\n" + t::inputPoint + " 3 \n? 7.389056,0.66\n" +
            t::inputCoefficients1 + "\n" + t::firstTransistor + "\n" + t::A1,
        "\n" + t::B1, "\n" + t::R1,
        "\n" + t::secondInput1 + "\n" + t::secondInput2 + "\n" + t::secondInput3 + "\n? 222\n" + t::inputCount2 + "\n" +
            t::secondTransistor + "\n? 3\n" + t::inputPoint + " 1 \n? 1,0.61\n",
        t::inputCoefficients2 + "\n" + t::secondTransistor + "\n" + t::A2, "\n" + t::B2, "\n" + t::R2,
        "\n" + t::outputHeading + "\n" + std::string(46, ' ') + "\n" + t::linearOption + "\n" + t::nonLinearOption +
            "\n? 444\n" + t::outputCount + "\n" + t::outputFirst + "\n? 3\n" + t::outputPoint + " 1 \n? 1,40\n",
        t::outputEquation + "\n" + t::outputCoefficients1 + "\n" + t::A4, "\n" + t::B4, "\n" + t::R4,
        "\n" + t::secondOutput1 + "\n" + t::secondOutput2 + "\n" + t::secondOutput3 + "\n? 666\n" + t::outputCount +
            "\n" + t::outputSecond + "\n? 3\n" + t::outputPoint + " 1 \n? 1,38\n",
        t::outputCoefficients2a + "\n" + t::outputCoefficients2b + "\n" + t::A5, "\n" + t::B5, "\n" + t::R5,
        "\n" + t::secondPartEnd + "\n" + t::modeMenu + "? 777\n" + t::arbitraryBias + "\n? 1.2\n" +
            t::arbitraryResistance1 + "\n" + t::arbitraryResistance2 + "\n? 0.1\n" + t::arbitraryExit + "\n" +
            t::arbitraryVoltage + "\n? 0.5\n" + t::arbitraryHeader + "\n" + row("     0.500 "),
        "\n" + t::arbitraryVoltage + "\n? 55555\n" + t::arbitraryHeader + "\n" + t::modeMenu + "? 888\n" +
            t::sweepRange + "\n? 0,1\n" + t::sweepStep + "\n? 0.5\n" + t::sweepBias + "\n? 1.2\n" +
            t::sweepResistance1 + "\n" + t::sweepResistance2 + "\n? 0.1\n" + t::sweepHeader + "\n" +
            row("      0.000 "),
        "\n" + row("      0.500 "), "\n" + row("      1.000 "),
        "\n" + t::endMenu1 + "\n" + t::endMenu2 + "\n" + t::endMenu3 + "\n? 123\n" + t::programEnd + "\n",
    }));
    expectProgramEnd(r);
    struct Coefficient {
        const std::string& label;
        double value;
    } coefficients[] = {{t::A1, 0.6}, {t::B1, 0.03}, {t::R1, 1}, {t::A2, 0.61}, {t::B2, 0.03}, {t::R2, 1},
                        {t::A4, 40},  {t::B4, 1.1},  {t::R4, 1}, {t::A5, 38},   {t::B5, 1.2},  {t::R5, 1}};
    // The typed points lie on their curves up to rounding, so the fit must return the coefficients
    // they were made from, and 1 for each R.
    for (const Coefficient& c : coefficients) EXPECT_NEAR(valueAfter(r.transcript, c.label), c.value, 1e-3) << c.label;
    // One row for the typed 0.5 and three for the sweep: 0, 0.5 and 1.
    EXPECT_EQ(checkedRows(r.transcript, kExampleModel).size(), 4u);
}

TEST(PushPullDialogue, CharacteristicQuestions) {
    Model gains5060 = kAlikeModel;
    // Unequal gains show that the second number typed reaches the second transistor: with both
    // base currents at 1 the total is 51 - 61 = -10, not 0.
    gains5060.beta2 = 60;
    Model ownInput = kAlikeModel;
    ownInput.A2 = 0.61;
    // The second transistor repeats the first one's 40 and 1.1, which is what 555 has to produce
    // without asking for more points.
    Model sameOutput{0.6, 0.03, 0.6, 0.03, true, 0, 0, 40, 1.1, 40, 1.1};
    Model ownOutput{0.6, 0.03, 0.6, 0.03, true, 0, 0, 40, 1.1, 38, 1.2};
    // Besides the codes offered by the questions, the cases type 0 and 7. Those must act like 111,
    // 333 and 555, so only 222, 444 and 666 lead away from the default branch.
    struct Case {
        const char* what;
        std::string keys;
        Model model;
        std::vector<std::string> shown, notShown;
    } cases[] = {
        {"111, 333", kInput060 + "111\n333\n50,50\n", kAlikeModel, {t::gains1}, {t::A2, t::outputCount, t::secondOutput1}},
        {"other answers", kInput060 + "0\n0\n50,60\n", gains5060, {t::gains1}, {t::inputCount2, t::outputCount}},
        {"222", kInput060 + "222\n" + kInput061 + "333\n50,50\n", ownInput, {t::inputCount2, t::A2}, {t::outputCount}},
        {"444, 555", kInput060 + "111\n444\n" + kOutput40 + "555\n", sameOutput, {t::A4, t::secondOutput1},
         {t::gains1, t::A5, t::secondPartEnd}},
        {"444, other", kInput060 + "111\n444\n" + kOutput40 + "7\n", sameOutput, {t::A4}, {t::A5, t::secondPartEnd}},
        {"444, 666", kInput060 + "111\n444\n" + kOutput40 + "666\n" + kOutput38, ownOutput,
         {t::A5, t::secondPartEnd}, {t::gains1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same short ending serves every case: bias 1.2, resistance 0.1, one voltage, then
        // 66666 typed as a voltage, which ends the whole program. Hence the single row expected
        // below.
        auto r = tvlab::runStream(pushpull::run, c.keys + "777\n1.2\n0.1\n0.5\n66666\n");
        expectProgramEnd(r);
        // Exactly one, so a question asked twice fails as well as one left out.
        for (const auto& text : c.shown) EXPECT_EQ(countOf(r.transcript, text), 1) << text;
        for (const auto& text : c.notShown) EXPECT_EQ(countOf(r.transcript, text), 0) << text;
        EXPECT_EQ(checkedRows(r.transcript, c.model).size(), 1u);
    }
}

TEST(PushPullDialogue, ModeAndEndMenus) {
    struct Case {
        const char* keys;
        // How often each text must appear. A typed voltage and the code 55555 each bring a header,
        // while 66666 does not, so headers can outnumber the rows of that mode.
        int modeMenus, arbitraryModes, arbitraryHeaders, sweeps;
        size_t rows;
        int endMenus;
    } cases[] = {
        {"777\n1.2\n0.1\n0.5\n55555\n66666\n", 2, 1, 2, 0, 1, 0},
        {"5\n1.2\n0.1\n0.5\n55555\n66666\n", 2, 1, 2, 0, 1, 0},  // any other code: typed values
        {"777\n1.2\n0.1\n66666\n", 1, 1, 0, 0, 0, 0},            // 66666 as a voltage: no header
        {"66666\n", 1, 0, 0, 0, 0, 0},
        {"888\n0,1\n0.25\n1.2\n0.1\n123\n", 1, 0, 0, 1, 5, 1},
        {"888\n0,1\n0.25\n1.2\n0.1\n0\n", 1, 0, 0, 1, 5, 1},
        {"888\n0,1\n0.25\n1.2\n0.1\n567\n777\n1.3\n0.2\n0.5\n66666\n", 2, 1, 1, 1, 6, 1},
        {"888\n0,1\n0.25\n1.2\n0.1\n567\n888\n0,0\n1\n1.4\n1\n123\n", 2, 0, 0, 2, 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        auto r = tvlab::runStream(pushpull::run, kAlike + c.keys);
        expectProgramEnd(r);
        EXPECT_EQ(countOf(r.transcript, t::modeMenu), c.modeMenus);
        EXPECT_EQ(countOf(r.transcript, t::arbitraryExit), c.arbitraryModes);
        EXPECT_EQ(countOf(r.transcript, t::arbitraryHeader), c.arbitraryHeaders);
        EXPECT_EQ(countOf(r.transcript, t::sweepHeader), c.sweeps);
        // A sweep from 0 to 1 by 0.25 gives 5 rows, since 0.25 adds up without rounding and 1 is
        // still included. One typed voltage, or a sweep from 0 to 0, adds one more and makes 6,
        // checked with the bias and resistance typed anew after 567.
        EXPECT_EQ(checkedRows(r.transcript, kAlikeModel).size(), c.rows);
        EXPECT_EQ(countOf(r.transcript, t::endMenu1 + "\n" + t::endMenu2 + "\n" + t::endMenu3 + "\n"), c.endMenus);
    }
}

TEST(PushPullDialogue, SweepRows) {
    struct Case {
        const char* range;
        const char* step;
        // The voltages expected in order. A range whose minimum is above its maximum expects none,
        // and the program must still go on to its end menu.
        std::vector<double> voltages;
    } cases[] = {
        {"0,1", "0.25", {0, 0.25, 0.5, 0.75, 1}},
        // Ten single-precision additions of 0.1 lie just above 1: no row for 1.
        {"0,1", "0.1", {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}},
        {"1,0", "0.25", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.range) + " by " + c.step);
        auto r = tvlab::runStream(pushpull::run, kAlike + "888\n" + c.range + "\n" + c.step + "\n1.2\n0.1\n123\n");
        expectProgramEnd(r);
        auto rows = checkedRows(r.transcript, kAlikeModel);
        // ASSERT rather than EXPECT, because the loop below indexes both lists by the same number.
        ASSERT_EQ(rows.size(), c.voltages.size());
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_NEAR(rows[i].U, c.voltages[i], 1e-9);
        if (c.voltages.empty()) {
            // The header directly followed by the end menu: nothing at all was printed between
            // them.
            EXPECT_EQ(countOf(r.transcript, t::sweepHeader + "\n" + t::endMenu1), 1);
        }
    }
}

TEST(PushPullDialogue, TypedVoltageGetsItsOwnHeaderAndRow) {
    // Bias and resistance are typed once and hold for both voltages. The second is negative, so
    // the row's sign is covered too.
    auto r = tvlab::runStream(pushpull::run, kAlike + "777\n1.2\n0.1\n0.37\n-0.2\n66666\n");
    expectProgramEnd(r);
    // The minus sign takes the place of one blank, so the columns stay aligned.
    EXPECT_TRUE(inOrder(r.transcript, {"? 0.37\n" + t::arbitraryHeader + "\n" + row("     0.370 "),
                                 "? -0.2\n" + t::arbitraryHeader + "\n" + row("    -0.200 ")}));
    // The current is the one at the typed voltage, not at the voltage raised by 0.1.
    EXPECT_EQ(checkedRows(r.transcript, kAlikeModel).size(), 2u);
}

TEST(PushPullDialogue, StrongBiasSweepThroughZero) {
    // With the base currents far above their difference the relative Newton step is lost in the
    // rounding near 0 V; the sweep must still give every row.
    for (const char* bias : {"1.2", "1.6"}) {
        SCOPED_TRACE(bias);
        // At bias 1.6 each base current near 0 V is exp((0.8 - 0.6) / 0.03), about 786, so two
        // currents of about 40000 nearly cancel. At 1.2 they are 51 each.
        auto r = tvlab::runStream(pushpull::run, kAlike + "888\n-1,1\n0.1\n" + bias + "\n0.1\n123\n");
        expectProgramEnd(r);
        EXPECT_EQ(countOf(r.transcript, t::overflow), 0);
        auto rows = checkedRows(r.transcript, kAlikeModel);
        ASSERT_EQ(rows.size(), 20u);  // twenty single-precision steps of 0.1 lie above 2: no row for 1
        // The voltage is a running sum in single precision printed to three places, so it is
        // compared within half a unit of the last place.
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_NEAR(rows[i].U, -1 + 0.1 * static_cast<double>(i), 0.0005);
    }
}

TEST(PushPullDialogue, OverflowAndNoConvergenceGoOnWithTheSweep) {
    // Answers the sweep questions that must follow the notice: range, step, bias, resistance, and
    // 123 for the end menu. Its rows are 0, 0.5 and 1.
    const std::string nextSweep = "0,1\n0.5\n1.2\n0.1\n123\n";
    struct Case {
        const char* what;
        std::string keys;
        const std::string& header;
        const std::string& notice;
    } cases[] = {
        {"typed value above the limit", "777\n1.2\n0\n20000\n", t::arbitraryHeader, t::overflow},
        {"typed value never converging", "777\n1.2\n0.1\n1000\n", t::arbitraryHeader, t::noConvergence},
        {"sweep above the limit", "888\n20000,20000\n1\n1.2\n0\n", t::sweepHeader, t::overflow},
        {"sweep never converging", "888\n-1000,-1000\n1\n1.2\n0.1\n", t::sweepHeader, t::noConvergence},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = tvlab::runStream(pushpull::run, kAlike + c.keys + nextSweep);
        expectProgramEnd(r);
        // One unbroken text: the header comes before the failed solve, no row stands between it
        // and the notice, and the next question is the sweep range, even when the failure came in
        // the typed-voltage mode.
        EXPECT_EQ(countOf(r.transcript, c.header + "\n" + c.notice + "\n" + t::overflowDone + "\n" + t::sweepRange +
                                          "\n? 0,1\n"),
                  1);
        EXPECT_EQ(countOf(r.transcript, c.notice == t::overflow ? t::noConvergence : t::overflow), 0);
        // The menu shown at the start and no other, so the program did not pass through it on its
        // way to the new sweep.
        EXPECT_EQ(countOf(r.transcript, t::modeMenu), 1);
        EXPECT_EQ(checkedRows(r.transcript, kAlikeModel).size(), 3u);  // only those of the sweep after it
    }
}

TEST(PushPullDialogue, StepThatNeverEndsTheSweepIsAskedAgain) {
    // What a refused step must look like: the question, the answer, the notice. Joining two of
    // these shows that the question comes again right after the notice.
    auto refused = [](const std::string& step, const std::string& notice) {
        return t::sweepStep + "\n? " + step + "\n" + notice + "\n";
    };
    // The bias question directly after the answer means that the step was taken without a notice.
    const std::string accepted = t::sweepStep + "\n? 0.25\n" + t::sweepBias + "\n";
    struct Case {
        const char* range;
        std::string steps;
        std::string shown;
    } cases[] = {
        {"0,1", "0\n-0.25\n0.25\n", refused("0", t::stepRefused) + refused("-0.25", t::stepRefused) + accepted},
        // Once the running sum passes 2^-5 its half unit in the last place exceeds 1e-9: adding the
        // step leaves the sum where it is, far below 1.
        {"0,1", "1e-9\n0.25\n", refused("1e-9", t::stepTooSmall) + accepted},
        {"0,1", "1e-30\n0.25\n", refused("1e-30", t::stepTooSmall) + accepted},
        // A range this short is over long before the step could get lost.
        {"0,1e-7", "1e-9\n", t::sweepStep + "\n? 1e-9\n" + t::sweepBias + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // The answers after the steps are bias, resistance and the end code. If a step were
        // accepted or refused contrary to the case, they would go to the wrong questions.
        auto r = tvlab::runStream(pushpull::run,
                                  kAlike + "888\n" + c.range + "\n" + c.steps + "1.2\n0.1\n123\n");
        expectProgramEnd(r);
        EXPECT_TRUE(inOrder(r.transcript, {c.shown}));
    }
}

TEST(PushPullDialogue, ExampleSession) {
    std::ifstream file(PUSHPULL_EXAMPLE_SESSION);
    ASSERT_TRUE(file) << PUSHPULL_EXAMPLE_SESSION;
    // Reads the file byte by byte with blanks and line feeds kept, since the line feeds are the
    // ENTER keys of the session.
    std::string keys{std::istreambuf_iterator<char>(file), {}};
    auto r = tvlab::runStream(pushpull::run, keys);
    expectProgramEnd(r);
    EXPECT_EQ(countOf(r.transcript, t::overflow), 0);
    // The rows are checked against kExampleModel, so the characteristics typed in the session file
    // and that model have to be changed together. The number of rows is only bounded from below,
    // which leaves the sweep in the file free to vary.
    EXPECT_GT(checkedRows(r.transcript, kExampleModel).size(), 10u);
}
