// Bad input at the video amplifier's questions: each line that does not read as the numbers asked
// for gets a notice and the same question, and the session then ends exactly as a clean one.
#include <gtest/gtest.h>

#include "services/stream_device.h"
#include "videoamp/dialogue.h"

namespace {

const std::string kInput = "3\n1,0.6\n2.718282,0.65\n7.389056,0.7\n";
const std::string kOutput = "3\n1,0.01\n2,0.02\n10,0.1\n";
const std::string kStage = "1,10\n1,0.1\n";
const std::string kEnd = "111\n5\n44444\n555\n";

// The results part of a transcript: everything from the first stage parameter on.
std::string results(const std::string& transcript) {
    size_t at = transcript.rfind(" КОЭФФИЦИЕНТ НЕЛИНЕЙНОСТИ");
    return at == std::string::npos ? std::string() : transcript.substr(at);
}

}  // namespace

TEST(VideoampBadInput, RefusedLinesAreAskedAgainAndLoseNothing) {
    const std::string clean = tvlab::runStream(videoamp::run, kInput + kOutput + kStage + kEnd).transcript;
    const std::string one = "Неверный ввод: нужно одно число, дробная часть отделяется точкой\n";
    const std::string two = "Неверный ввод: нужно 2 числа через запятую, дробная часть - через точку\n";
    struct Case {
        const char* what;
        std::string keys;
        std::string notice;
    } cases[] = {
        {"letters for the count", "три\n" + kInput + kOutput + kStage + kEnd, one},
        {"decimal comma in the count", "2,5\n" + kInput + kOutput + kStage + kEnd, one},
        {"letters in a point", "3\nI=1,U=0.6\n1,0.6\n2.718282,0.65\n7.389056,0.7\n" + kOutput + kStage + kEnd, two},
        {"three items for two", kInput + kOutput + "1,10,3\n" + kStage + kEnd, two},
        {"beyond single precision", kInput + kOutput + "1e39,10\n" + kStage + kEnd,
         "Неверный ввод: число слишком велико. Повторите ввод\n"},
        {"over-long line", kInput + kOutput + std::string(400, '1') + "\n" + kStage + kEnd,
         "Неверный ввод: строка длиннее 255 знаков. Повторите ввод\n"},
        {"control characters", kInput + kOutput + "\x01\x1b[A\n" + kStage + kEnd, two},
        {"Windows line ends", "3\r\n1,0.6\r\n2.718282,0.65\r\n7.389056,0.7\r\n" + kOutput + kStage + kEnd, ""},
        {"edited with Backspace", kInput + kOutput + "9\b1,10\n1,0.1\n" + kEnd, ""},
    };
    for (const Case& c : cases) {
        auto r = tvlab::runStream(videoamp::run, c.keys);
        EXPECT_EQ(r.status, 0) << c.what;
        if (!c.notice.empty()) {
            EXPECT_NE(r.transcript.find(c.notice), std::string::npos) << c.what << "\n" << r.transcript;
        }
        EXPECT_TRUE(results(r.transcript) == results(clean)) << c.what;
    }
}

TEST(VideoampBadInput, EmptyLinesReadAsZeroAndTheEndOfInputEndsWithStatusThree) {
    // An empty line at the menu is 0: the evaluation mode, as 111.
    auto r = tvlab::runStream(videoamp::run, kInput + kOutput + kStage + "\n44444\n555\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.transcript.find("? \n ДЛЯ ВЫЧИСЛЕНИЯ  U(Ik)"), std::string::npos);
    // Input that stops in the middle of a line: the line was never confirmed with ENTER.
    EXPECT_EQ(tvlab::runStream(videoamp::run, kInput + "3\n1,0.0").status, 3);
    EXPECT_EQ(tvlab::runStream(videoamp::run, kInput + kOutput + kStage + "555").status, 3);
}
