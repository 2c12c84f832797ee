// Bad input anywhere in a push-pull session: a line that does not read as the numbers asked for
// gets the services' notice and the same question, and the session then computes exactly what a
// clean one computes; values the fits cannot use end the run with the numeric-error report, and
// input that stops in the middle of a line ends it with status 3, both keeping what came before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "pushpull/dialogue.h"
#include "services/stream/stream_device.h"
#include "tests/support/session.h"

namespace {

using tvlab::testing::line;

// A whole session: both input characteristics, both output characteristics, typed input
// voltages, a sweep.
const tvlab::testing::Session kSession({
    line("first input count", "3"), line("first input point 1", "1,0.6"),
    line("first input point 2", "2.718282,0.63"), line("first input point 3", "7.389056,0.66"),
    line("second input", "222"), line("second input count", "3"), line("second input point 1", "1,0.61"),
    line("second input point 2", "2.718282,0.64"), line("second input point 3", "7.389056,0.67"),
    line("output model", "444"), line("first output count", "3"), line("first output point 1", "1,40"),
    line("first output point 2", "2,85.74188"), line("first output point 3", "4,183.7917"),
    line("second output", "666"), line("second output count", "3"), line("second output point 1", "1,38"),
    line("second output point 2", "2,87.30107"), line("second output point 3", "4,200.5652"),
    line("mode", "777"), line("bias", "1.2"), line("resistance", "0.1"), line("voltage", "0.5"),
    line("leave typed values", "55555"),
    line("sweep mode", "888"), line("sweep range", "0,1"), line("sweep step", "0.5"), line("sweep bias", "1.2"),
    line("sweep resistance", "0.1"), line("end menu", "123"),
});

bool isNumber(const std::string& word) {
    char* end = nullptr;
    std::strtod(word.c_str(), &end);
    return !word.empty() && *end == '\0';
}

// What the session computed: the coefficient lines and the table rows, in order.
std::vector<std::string> results(const std::string& transcript) {
    std::vector<std::string> found;
    std::istringstream in(transcript);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("?")) continue;  // typed lines
        std::istringstream words(line);
        std::vector<std::string> items{std::istream_iterator<std::string>(words), {}};
        size_t equals = line.find('=');
        std::istringstream value(equals == std::string::npos ? "" : line.substr(equals + 1));
        std::string number, more;
        bool coefficient = value >> number && !(value >> more) && isNumber(number);
        bool row = items.size() == 3 && std::all_of(items.begin(), items.end(), isNumber);
        if (coefficient || row) found.push_back(line);
    }
    return found;
}

bool startsWith(const std::vector<std::string>& all, const std::vector<std::string>& part) {
    return part.size() <= all.size() && std::equal(part.begin(), part.end(), all.begin());
}

const std::string kOneNumber = "Неверный ввод: нужно одно число, дробная часть отделяется точкой";
const std::string kTwoNumbers = "Неверный ввод: нужно 2 числа через запятую, дробная часть - через точку";
const std::string kTooLarge = "Неверный ввод: число слишком велико. Повторите ввод";
const std::string kTooLong = "Неверный ввод: строка длиннее 255 знаков. Повторите ввод";
const std::string kStepRefused = " ШАГ ДОЛЖЕН БЫТЬ БОЛЬШЕ НУЛЯ. ПОВТОРИТЕ ВВОД ";
const std::string kStepQuestion = " ВВЕДИТЕ ВЕЛИЧИHУ ШАГА ИЗМЕHЕHИЯ  Uвх ";
const std::string kProgramEnd = " ПРОГРАММА ЗАВЕРШЕHА  ";

}  // namespace

TEST(PushPullBadInput, EachFaultHasItsOwnEndAndLosesNothingTypedBefore) {
    // The whole session pasted as one buffer.
    const auto clean = tvlab::runStream(pushpull::run, kSession.keys());
    ASSERT_EQ(clean.status, 0);
    const std::vector<std::string> computed = results(clean.transcript);
    ASSERT_EQ(computed.size(), 12u + 1 + 3);  // twelve coefficients, one typed voltage, three sweep rows

    struct Case {
        const char* what;
        std::string keys;
        int status;
        std::string shown;  // the notice and the question again, or the report
    } cases[] = {
        // Refused lines: the services' notice, and "? " for the same question.
        {"letters for the count", kSession.with("first input count", "три\n"), 0, kOneNumber + "\n? "},
        {"letters in a point", kSession.with("first input point 1", "I=1,U=0.6\n"), 0, kTwoNumbers + "\n? "},
        {"decimal comma in a point", kSession.with("first output point 2", "2,85,74188\n"), 0, kTwoNumbers + "\n? "},
        {"decimal comma in the bias", kSession.with("bias", "1,2\n"), 0, kOneNumber + "\n? "},
        {"beyond single precision", kSession.with("voltage", "1e39\n"), 0, kTooLarge + "\n? "},
        {"beyond single precision in the range", kSession.with("sweep range", "-1e39,1\n"), 0, kTooLarge + "\n? "},
        {"over-long line at the menu", kSession.with("mode", std::string(300, '7') + "\n"), 0, kTooLong + "\n? "},
        {"control characters", kSession.with("resistance", "\x01\x1b[A\n"), 0, kOneNumber + "\n? "},
        {"two answers pasted on one line", kSession.with("bias", "1.2,0.1\n"), 0, kOneNumber + "\n? "},
        // An empty line reads as 0: as a step it is the program's own refusal.
        {"empty step", kSession.with("sweep step", "\n"), 0, "? \n" + kStepRefused + "\n" + kStepQuestion + "\n? 0.5\n"},
        // Accepted as they are.
        {"CR LF line ends", tvlab::testing::withCrLf(kSession.keys()), 0, kProgramEnd},
        {"edited with Backspace", kSession.with("bias", "9\b"), 0, kProgramEnd},
        // Values the fits cannot use: the report, exit status 1, before the next point's prompt.
        {"empty count: no point, division by 0", "\n", 1, "? \nОшибка вычислений: деление на ноль.\n"},
        {"current of 0 in a point", kSession.with("first input point 1", "0,0.6\n"), 1,
         "? 0,0.6\nОшибка вычислений: логарифм неположительного числа.\n"},
        // Standard input ending in the middle of a line.
        {"input ends in a point", kSession.endingAt("first output point 2", "2,85.7"), 3, ""},
        {"input ends at the end menu", kSession.endingAt("end menu", "12"), 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = tvlab::runStream(pushpull::run, c.keys);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.transcript.find(c.shown), std::string::npos) << r.transcript;
        if (c.status == 0) {
            EXPECT_EQ(results(r.transcript), computed);
            EXPECT_TRUE(r.transcript.ends_with(kProgramEnd + "\n"));
        } else {
            EXPECT_TRUE(startsWith(computed, results(r.transcript)));
        }
    }
    // Stopping at the end menu has computed everything but the end.
    EXPECT_EQ(results(tvlab::runStream(pushpull::run, kSession.endingAt("end menu", "12")).transcript), computed);
}
