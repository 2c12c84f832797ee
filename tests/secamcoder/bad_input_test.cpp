// Bad input anywhere in the encoder study: a line that does not read as a number gets the services'
// notice and the same question, odd keys at the waits for a key simply move on, and the session then
// shows exactly what a clean one shows. Keys can also be typed at given moments of the virtual clock,
// so that they arrive during the pauses and animations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>

#include "secamcoder/dialogue.h"
#include "services/stream/stream_device.h"
#include "tests/support/session.h"

namespace secamcoder {
namespace {

// Keys typed together at a moment of the virtual clock, seconds from the start.
struct Typed {
    double at;
    std::string keys;
};

// The stream display with keys that exist only from their moment on. A read that finds no key
// waits for the next ones (the clock jumps to their moment).
class TypedOverTime : public tvlab::StreamDevice {
public:
    TypedOverTime(std::vector<Typed> typed, std::string& transcript)
        : tvlab::StreamDevice([this] { return nextByte(); },
                              [&transcript](std::string_view s) { transcript += s; }),
          typed_(std::move(typed)) {}
    int readKey(const tvlab::ScreenModel& m) override {
        release();
        if (pos_ == queue_.size() && next_ < typed_.size()) {
            now = typed_[next_].at;
            ++blockedReads;
            release();
        }
        return tvlab::StreamDevice::readKey(m);
    }
    void sleep(double seconds, const tvlab::ScreenModel& m) override {
        now += seconds;
        tvlab::StreamDevice::sleep(seconds, m);
    }
    double now = 0;
    int blockedReads = 0;  // reads that found nothing typed yet and waited for later keys

private:
    int nextByte() { return pos_ < queue_.size() ? static_cast<unsigned char>(queue_[pos_++]) : -1; }
    void release() {
        while (next_ < typed_.size() && typed_[next_].at <= now) queue_ += typed_[next_++].keys;
    }
    std::vector<Typed> typed_;
    std::string queue_;
    size_t pos_ = 0;
    size_t next_ = 0;
};

using Plane = decltype(tvlab::ScreenModel::plane);

struct Played {
    int status = 0;
    std::string transcript;
    std::vector<std::string> values;  // printed values of the bars and of the explorer, in order
    std::vector<Plane> chroma;        // the pictures of frames 9 to 14 as they wait for their key
    double seconds = 0;
    int blockedReads = 0;
};

bool isChromaFrame(const tvlab::ScreenModel& m) {
    const std::string title = m.rowText(2);
    for (const char* mark : {"Осциллограмма сигнала", "Модулированная поднесущая", "ПОЛНОГО ЦВЕТОВОГО"})
        if (title.find(mark) != std::string::npos) return true;
    return false;
}

std::vector<std::string> valueLines(const std::string& transcript) {
    const char* prefixes[] = {"EY'=", "             DR'=", "             DB'=", "Девиация   частоты=",
                              "Частота поднесущей=", "Размах  поднесущей=", "Амплитуда поднесущей  А="};
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < transcript.size()) {
        size_t end = transcript.find('\n', start);
        if (end == std::string::npos) end = transcript.size();
        std::string line = transcript.substr(start, end - start);
        for (const char* p : prefixes)
            if (line.rfind(p, 0) == 0) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

Played play(std::vector<Typed> typed) {
    Played p;
    {
        auto device = std::make_unique<TypedOverTime>(std::move(typed), p.transcript);
        TypedOverTime* keys = device.get();
        struct ChromaFrames : tvlab::ScreenObserver {
            std::vector<Plane>& planes;
            explicit ChromaFrames(Played& played) : planes(played.chroma) {}
            void snapshot(const tvlab::ScreenModel& m) override {
                if (isChromaFrame(m)) planes.push_back(m.plane);
            }
        } chroma(p);
        tvlab::Screen screen(std::move(device));
        screen.observe(*keys);  // the transcript
        screen.observe(chroma);
        p.status = static_cast<int>(tvlab::runDialogue(screen, run));
        p.seconds = keys->now;
        p.blockedReads = keys->blockedReads;
    }
    p.values = valueLines(p.transcript);
    return p;
}

Played play(const std::string& keys) { return play(std::vector<Typed>{{0, keys}}); }

using tvlab::testing::keyAt;
using tvlab::testing::line;

// A session through the pre-emphasis frames: two bars (yellow and cyan of the reference table),
// code 5, two steps up in the explorer, the chroma frames and the end.
const tvlab::testing::Session kSession({
    keyAt("title"), keyAt("task"), keyAt("spectrum"), keyAt("scheme"), keyAt("bar table"),
    line("count", "2"),
    line("bar 1 red", "0.75"), line("bar 1 green", "0.75"), line("bar 1 blue", "0"),
    line("bar 2 red", "0"), line("bar 2 green", "0.75"), line("bar 2 blue", "0.75"),
    keyAt("after the bars"), line("first menu", "5"),
    keyAt("LF characteristic"), keyAt("pulse front"), keyAt("HF characteristic"),
    keyAt("explorer up", "6"), keyAt("explorer up again", "6"), keyAt("explorer end"), keyAt("explorer left", "k"),
    keyAt("DR'"), keyAt("DR subcarrier"), keyAt("DR complete"), keyAt("DB'"), keyAt("DB subcarrier"),
    keyAt("DB complete"), line("closing menu", ""),
});

// The keys of the answers from `from` up to, not including, `to` (the end of the session if empty).
std::string keysBetween(std::string_view from, std::string_view to = {}) {
    std::string keys;
    bool in = false;
    for (const auto& a : kSession.answers()) {
        if (a.at == from) in = true;
        if (a.at == to) break;
        if (in) keys += a.keys;
    }
    return keys;
}

// Any key serves at a wait for a key (the explorer's own keys excepted).
std::string oddKeysAtWaits() {
    const std::string odd[] = {"\x1b", "q", " ", "\t", "7", "\x01", "a", "\b", "\x7f", "z", "9", "\x1b", " ", "+", "-"};
    return kSession.withKeysAtWaits(odd, [](std::string_view at) { return at.starts_with("explorer"); });
}

// The reference bars' values (EY', DR', DB', deviations, frequencies and swings at t = 9 us), then
// the explorer at 4289 + 17.73 and 4289 + 2 x 17.73 kHz.
const std::vector<std::string> kCleanValues = {
    "EY'= 0.664", "             DR'=-0.162", "Девиация   частоты= -45. кГц", "Частота поднесущей=4361. кГц",
    "Размах  поднесущей=.263", "             DB'=-0.997", "Девиация   частоты=-229. кГц",
    "Частота поднесущей=4021. кГц", "Размах  поднесущей=.517",
    "EY'= 0.526", "             DR'= 0.999", "Девиация   частоты= 280. кГц", "Частота поднесущей=4686. кГц",
    "Размах  поднесущей=.679", "             DB'= 0.336", "Девиация   частоты=  77. кГц",
    "Частота поднесущей=4327. кГц", "Размах  поднесущей=.241",
    "Амплитуда поднесущей  А=.116", "Частота поднесущей=4307. кГц",
    "Амплитуда поднесущей  А=.120", "Частота поднесущей=4324. кГц",
};
// Title 3 + 2 + 2 + 2 s, scheme 16 x 2 s, pulse front 3 + 3 x 1.5 + 180 x 0.1 s.
const double kCleanSeconds = 9 + 32 + 25.5;

const std::string kOneNumber = "Неверный ввод: нужно одно число, дробная часть отделяется точкой\n";
const std::string kTooBig = "Неверный ввод: число слишком велико. Повторите ввод\n";
// Under a picture the notice takes the refused line's place, followed by the question again.
const std::string kOneNumberInPlace = "Неверный ввод: нужно одно число, дробная часть отделяется точкой ";
const std::string kTooBigInPlace = "Неверный ввод: число слишком велико. Повторите ввод ";
const std::string kTooLong = "Неверный ввод: строка длиннее 255 знаков. Повторите ввод\n";
const std::string kAskCount = "на интервале строки  ? ";
const std::string kAskRed = "Величина сигнала красного= ";
const std::string kAskBlue = "Величина  сигнала  синего= ";

constexpr size_t kAll = std::numeric_limits<size_t>::max();

template <typename T>
bool startsWith(const std::vector<T>& whole, const std::vector<T>& part) {
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

TEST(BadInput, RefusedLinesAreAskedAgainAndNothingTypedIsLost) {
    const std::string all = kSession.keys();
    const Played clean = play(all);
    ASSERT_EQ(clean.status, 0);
    ASSERT_EQ(clean.values, kCleanValues);
    ASSERT_EQ(clean.chroma.size(), 6u);
    ASSERT_NEAR(clean.seconds, kCleanSeconds, 1e-9);

    const struct Case {
        const char* what;
        std::vector<Typed> keys;
        int status;
        std::string shown;  // a part of the transcript that must appear: the notice and the question again
        size_t keptValues;  // value lines equal to the clean session's (kAll: the whole session is equal)
    } cases[] = {
        {"letters for the count", {{0, kSession.with("count", "two\n")}}, 0,
         "two\n" + kOneNumber + kAskCount + "2\n", kAll},
        {"Cyrillic letters for a value", {{0, kSession.with("bar 1 blue", "ноль\n")}}, 0,
         kOneNumber + kAskBlue + "0\n", kAll},
        {"decimal comma in a value", {{0, kSession.with("bar 1 red", "0,75\n")}}, 0,
         kAskRed + "0,75\n" + kOneNumber + kAskRed + "0.75\n", kAll},
        {"decimal comma in the count", {{0, kSession.with("count", "2,5\n")}}, 0,
         kAskCount + "2,5\n" + kOneNumber + kAskCount + "2\n", kAll},
        {"empty line for a zero value", {{0, kSession.with("bar 1 blue", "", "\n")}}, 0, kAskBlue + "\n", kAll},
        {"empty line for the count: no bars", {{0, kSession.with("count", "\n")}}, 0,
         kAskCount + "\nКоличество полос не менее одной \n", kAll},
        {"letters at the first menu", {{0, kSession.with("first menu", "five\n")}},
         0, "? five\n" + kOneNumberInPlace + "? 5\n", kAll},
        {"beyond single precision for a value", {{0, kSession.with("bar 1 red", "1e39\n")}}, 0,
         kAskRed + "1e39\n" + kTooBig + kAskRed + "0.75\n", kAll},
        {"beyond single precision for the count", {{0, kSession.with("count", "-1e39\n")}}, 0,
         kAskCount + "-1e39\n" + kTooBig + kAskCount + "2\n", kAll},
        {"beyond single precision at the closing menu", {{0, kSession.with("closing menu", "1e39\n")}}, 0,
         "? 1e39\n" + kTooBigInPlace + "? \n", kAll},
        {"over-long line for the count", {{0, kSession.with("count", std::string(300, '2') + "\n")}},
         0, kTooLong + kAskCount + "2\n", kAll},
        {"control characters in a value", {{0, kSession.with("bar 1 red", "\x01\x1b[A\n")}}, 0,
         kOneNumber + kAskRed + "0.75\n", kAll},
        {"Backspace corrects a line", {{0, kSession.with("count", "3\b")}}, 0, kAskCount + "2\n", kAll},
        {"odd keys end the waits for a key",
         {{0, oddKeysAtWaits()}}, 0,
         "", kAll},
        {"pasted with CR LF line ends", {{0, tvlab::testing::withCrLf(all)}}, 0, "", kAll},
        {"input ends in the middle of a line", {{0, kSession.endingAt("bar 2 green", "0.7")}}, 3, kAskRed + "0\n", 9},
        {"input ends at a wait for a key", {{0, kSession.endingAt("DB'")}}, 3, "", kAll},
        {"a primary far below zero overflows the deviation", {{0, kSession.endingAt("bar 2 red", "-1e37\n0\n0\n\n")}}, 1,
         "Ошибка вычислений: переполнение (число слишком велико).\nПрограмма прервана. Нажмите любую клавишу.\n", 9},
        // During the title's first pause, the scheme's animation and the pulse front's animation.
        {"keys typed during the pauses and animations",
         {{1, keysBetween("title", "scheme")},
          {20, keysBetween("scheme", "pulse front")},
          {50, keysBetween("pulse front")}},
         0, "", kAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played p = play(c.keys);
        EXPECT_EQ(p.status, c.status);
        if (!c.shown.empty()) {
            EXPECT_NE(p.transcript.find(c.shown), std::string::npos) << p.transcript;
        }
        if (c.status == 0) {
            // The same session as the clean one: values, pictures, and no wait longer than the program's own.
            EXPECT_EQ(p.values, clean.values);
            EXPECT_TRUE(p.chroma == clean.chroma);
            EXPECT_NEAR(p.seconds, kCleanSeconds, 1e-9);
            EXPECT_EQ(p.blockedReads, 0);
        } else {
            const size_t kept = c.keptValues == kAll ? clean.values.size() : c.keptValues;
            ASSERT_GE(p.values.size(), kept);
            EXPECT_TRUE(std::equal(clean.values.begin(), clean.values.begin() + static_cast<std::ptrdiff_t>(kept), p.values.begin()));
            EXPECT_TRUE(startsWith(clean.chroma, p.chroma));
        }
    }
}

}  // namespace
}  // namespace secamcoder
