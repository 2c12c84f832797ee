// Bad input at the video amplifier's questions: each line that does not read as the numbers asked
// for gets a notice and the same question, and the session then ends exactly as a clean one.
#include <gtest/gtest.h>

#include "services/stream/stream_device.h"
#include "tests/support/session.h"
#include "videoamp/dialogue.h"

namespace {

using tvlab::testing::line;

// Both characteristics, the stage, one evaluation and the end.
const tvlab::testing::Session kSession({
    line("input count", "3"), line("input point 1", "1,0.6"), line("input point 2", "2.718282,0.65"),
    line("input point 3", "7.389056,0.7"),
    line("output count", "3"), line("output point 1", "1,0.01"), line("output point 2", "2,0.02"),
    line("output point 3", "10,0.1"),
    line("current range", "1,10"), line("resistances", "1,0.1"),
    line("menu", "111"), line("collector current", "5"), line("leave evaluation", "44444"), line("menu again", "555"),
});

// The results part of a transcript: everything from the first stage parameter on.
std::string results(const std::string& transcript) {
    size_t at = transcript.rfind(" КОЭФФИЦИЕНТ НЕЛИНЕЙНОСТИ");
    return at == std::string::npos ? std::string() : transcript.substr(at);
}

}  // namespace

TEST(VideoampBadInput, RefusedLinesAreAskedAgainAndLoseNothing) {
    const std::string clean = tvlab::runStream(videoamp::run, kSession.keys()).transcript;
    const std::string one = "Неверный ввод: нужно одно число, дробная часть отделяется точкой\n";
    const std::string two = "Неверный ввод: нужно 2 числа через запятую, дробная часть - через точку\n";
    struct Case {
        const char* what;
        std::string keys;
        std::string notice;
    } cases[] = {
        {"letters for the count", kSession.with("input count", "три\n"), one},
        {"decimal comma in the count", kSession.with("input count", "2,5\n"), one},
        {"letters in a point", kSession.with("input point 1", "I=1,U=0.6\n"), two},
        {"three items for two", kSession.with("current range", "1,10,3\n"), two},
        {"beyond single precision", kSession.with("current range", "1e39,10\n"),
         "Неверный ввод: число слишком велико. Повторите ввод\n"},
        {"over-long line", kSession.with("current range", std::string(400, '1') + "\n"),
         "Неверный ввод: строка длиннее 255 знаков. Повторите ввод\n"},
        {"control characters", kSession.with("current range", "\x01\x1b[A\n"), two},
        {"CR LF line ends", tvlab::testing::withCrLf(kSession.keys()), ""},
        {"edited with Backspace", kSession.with("current range", "9\b"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = tvlab::runStream(videoamp::run, c.keys);
        EXPECT_EQ(r.status, 0);
        if (!c.notice.empty()) {
            EXPECT_EQ(tvlab::testing::countOf(r.transcript, c.notice), 1) << r.transcript;
        }
        EXPECT_EQ(results(r.transcript), results(clean));
    }
}

TEST(VideoampBadInput, EmptyLinesReadAsZeroAndTheEndOfInputEndsWithStatusThree) {
    // An empty line at the menu is 0: the evaluation mode, as 111.
    auto r = tvlab::runStream(videoamp::run, kSession.with("menu", "", "\n"));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.transcript.find("? \n ДЛЯ ВЫЧИСЛЕНИЯ  U(Ik)"), std::string::npos);
    // Input that stops in the middle of a line: the line was never confirmed with ENTER.
    EXPECT_EQ(tvlab::runStream(videoamp::run, kSession.endingAt("output point 1", "1,0.0")).status, 3);
    EXPECT_EQ(tvlab::runStream(videoamp::run, kSession.endingAt("menu again", "555")).status, 3);
}
