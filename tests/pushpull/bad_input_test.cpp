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
#include "services/stream_device.h"

namespace {

// A whole session, one typed line each: both input characteristics, both output characteristics,
// typed input voltages, a sweep.
const std::vector<std::string> kSession = {
    "3", "1,0.6", "2.718282,0.63", "7.389056,0.66",   // 0-3: first input characteristic
    "222", "3", "1,0.61", "2.718282,0.64", "7.389056,0.67",  // 4-8: second one
    "444", "3", "1,40", "2,85.74188", "4,183.7917",   // 9-13: first output characteristic
    "666", "3", "1,38", "2,87.30107", "4,200.5652",   // 14-18: second one
    "777", "1.2", "0.1", "0.5", "55555",              // 19-23: mode, Esm, Re, Uвх, back
    "888", "0,1", "0.5", "1.2", "0.1", "123",         // 24-29: sweep range, step, Esm, Re, end
};
enum Line { kCount = 0, kPoint = 1, kOutputPoint = 12, kMode = 19, kBias = 20, kResistance = 21,
            kVoltage = 22, kRange = 25, kStep = 26 };

// The session with `bad` typed just before line `at` (the refused line comes first, then the
// session's own answer to the same question), every line ended by `end`.
std::string keys(int at = -1, const std::string& bad = "", const std::string& end = "\n") {
    std::string all;
    for (int i = 0; i < static_cast<int>(kSession.size()); ++i) {
        if (i == at) all += bad;
        all += kSession[i] + end;
    }
    return all;
}

// The session typed up to line `at`, then the first characters of that line and no ENTER.
std::string cutAt(int at, const std::string& typed) {
    std::string all;
    for (int i = 0; i < at; ++i) all += kSession[i] + "\n";
    return all + typed;
}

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
    const auto clean = tvlab::runStream(pushpull::run, keys());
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
        {"letters for the count", keys(kCount, "три\n"), 0, kOneNumber + "\n? "},
        {"letters in a point", keys(kPoint, "I=1,U=0.6\n"), 0, kTwoNumbers + "\n? "},
        {"decimal comma in a point", keys(kOutputPoint, "2,85,74188\n"), 0, kTwoNumbers + "\n? "},
        {"decimal comma in the bias", keys(kBias, "1,2\n"), 0, kOneNumber + "\n? "},
        {"beyond single precision", keys(kVoltage, "1e39\n"), 0, kTooLarge + "\n? "},
        {"beyond single precision in the range", keys(kRange, "-1e39,1\n"), 0, kTooLarge + "\n? "},
        {"over-long line at the menu", keys(kMode, std::string(300, '7') + "\n"), 0, kTooLong + "\n? "},
        {"control characters", keys(kResistance, "\x01\x1b[A\n"), 0, kOneNumber + "\n? "},
        {"two answers pasted on one line", keys(kBias, "1.2,0.1\n"), 0, kOneNumber + "\n? "},
        // An empty line reads as 0: as a step it is the program's own refusal.
        {"empty step", keys(kStep, "\n"), 0, "? \n" + kStepRefused + "\n" + kStepQuestion + "\n? 0.5\n"},
        // Accepted as they are.
        {"Windows line ends", keys(-1, "", "\r\n"), 0, kProgramEnd},
        {"edited with Backspace", keys(kBias, "9\b"), 0, kProgramEnd},
        // Values the fits cannot use: the report, exit status 1, before the next point's prompt.
        {"empty count: no point, division by 0", "\n", 1, "? \nОшибка вычислений: деление на ноль.\n"},
        {"current of 0 in a point", keys(kPoint, "0,0.6\n"), 1,
         "? 0,0.6\nОшибка вычислений: логарифм неположительного числа.\n"},
        // Standard input ending in the middle of a line.
        {"input ends in a point", cutAt(kOutputPoint, "2,85.7"), 3, ""},
        {"input ends at the end menu", cutAt(29, "12"), 3, ""},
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
    EXPECT_EQ(results(tvlab::runStream(pushpull::run, cutAt(29, "12")).transcript), computed);
}
