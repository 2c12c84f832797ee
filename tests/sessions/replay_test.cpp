// Each program's example session replayed from its key log, in-process: a session is a function of
// its keys, so the replay ends in exactly the screen, transcript and snapshots of the stream display
// given the same keys, with none of the display's waits; a log cut anywhere goes on with the
// display's keys to the same end; and the session stepped back is the session without its last
// answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/core/key_log.h"
#include "services/core/transcript.h"
#include "services/stream/stream_device.h"
#include "suite_programs.h"

namespace tvlab {
namespace {

using Program = SuiteProgram;

struct Frames : ScreenObserver {
    std::vector<ScreenModel> list;
    void snapshot(const ScreenModel& m) override { list.push_back(m); }
};

struct Replay {
    ExitStatus status = ExitStatus::Normal;
    std::string transcript;
    std::vector<ScreenModel> snapshots;
    ScreenModel model;
    int displayWaits = 0;          // waits the display behind the log was asked for
    std::string keys;              // the session's keys as the device kept them
    std::string withoutLastAnswer;
};

// The program with `log` replayed in front of a stream display that types `typed`; the transcript
// and the frames are observers of the screen, as the harness installs them.
Replay replay(const Program& p, std::string_view log, std::string typed = {}) {
    Replay r;
    size_t at = 0;
    auto display = std::make_unique<StreamDevice>(
        [typed, at]() mutable { return at < typed.size() ? static_cast<unsigned char>(typed[at++]) : -1; },
        [](std::string_view) {});
    StreamDevice* stream = display.get();
    const KeyLog keys = readKeyLog(log);
    EXPECT_FALSE(keys.problem) << describeProblem(keys.problem);
    auto device = std::make_unique<KeyLogDevice>(std::move(display), keys.keys);
    KeyLogDevice* keyLog = device.get();
    Transcript transcript([&r](std::string_view s) { r.transcript += s; });
    Frames frames;
    {
        Screen screen(std::move(device));
        screen.observe(transcript);
        screen.observe(frames);
        r.status = runDialogue(screen, p.run);
        r.model = screen.model();
        r.displayWaits = stream->waits();
        r.keys = keyLog->keys();
        r.withoutLastAnswer = std::string(keyLog->withoutLastAnswer());
    }
    r.snapshots = std::move(frames.list);
    return r;
}

void expectSameScreen(const ScreenModel& a, const ScreenModel& b, const std::string& what) {
    EXPECT_TRUE(a.cells == b.cells) << what << ": text grid";
    EXPECT_TRUE(a.plane == b.plane) << what << ": pixels";
    EXPECT_EQ(a.row, b.row) << what;
    EXPECT_EQ(a.col, b.col) << what;
    EXPECT_EQ(a.mode, b.mode) << what;
}

void expectSameSession(const Replay& replayed, const StreamRun& typed) {
    EXPECT_EQ(static_cast<int>(replayed.status), typed.status);
    EXPECT_EQ(replayed.transcript, typed.transcript);
    ASSERT_EQ(replayed.snapshots.size(), typed.snapshots.size());
    for (size_t i = 0; i < typed.snapshots.size(); ++i)
        expectSameScreen(replayed.snapshots[i], typed.snapshots[i], "snapshot " + std::to_string(i + 1));
    expectSameScreen(replayed.model, typed.model, "the last screen");
}

// How many waits the stream display had done when the program took each byte of its keys.
std::vector<int> waitsAtEachKey(const Program& p, const std::string& keys, int& total) {
    std::vector<int> waits;
    StreamDevice* stream = nullptr;
    auto device = std::make_unique<StreamDevice>(
        [&] {
            if (waits.size() == keys.size()) return -1;
            waits.push_back(stream->waits());
            return static_cast<int>(static_cast<unsigned char>(keys[waits.size() - 1]));
        },
        [](std::string_view) {});
    stream = device.get();
    Screen screen(std::move(device));
    runDialogue(screen, p.run);
    total = stream->waits();
    return waits;
}

TEST(Replay, AWholeExampleSessionEndsAsTheStreamDisplayGivenTheSameKeys) {
    for (const Program& p : kSuitePrograms) {
        SCOPED_TRACE(p.about->name);
        const std::string keys = exampleSession(p.about->name);
        const StreamRun typed = runStream(p.run, keys);
        ASSERT_EQ(typed.status, static_cast<int>(ExitStatus::Normal));
        const Replay replayed = replay(p, keys);
        expectSameSession(replayed, typed);
        EXPECT_EQ(replayed.keys, keys);
    }
}

// The display behind the log waits only after the last key of the log: the waits that the stream
// display does after it took that key.
TEST(Replay, ALogCutAnywhereGoesOnWithTheDisplaysKeysToTheSameEnd) {
    for (const Program& p : kSuitePrograms) {
        SCOPED_TRACE(p.about->name);
        const std::string keys = exampleSession(p.about->name);
        const StreamRun typed = runStream(p.run, keys);
        int totalWaits = 0;
        const std::vector<int> waitsAt = waitsAtEachKey(p, keys, totalWaits);
        ASSERT_EQ(waitsAt.size(), keys.size());
        if (p.about->name.starts_with("secam")) {
            EXPECT_GT(totalWaits - waitsAt[0], 0) << "the studies pause after their first key";
        }
        for (size_t cut : {size_t{1}, keys.size() / 3, keys.size() / 2, keys.size() - 1, keys.size()}) {
            SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
            const Replay replayed = replay(p, keys.substr(0, cut), keys.substr(cut));
            expectSameSession(replayed, typed);
            EXPECT_EQ(replayed.keys, keys);
            EXPECT_EQ(replayed.displayWaits, totalWaits - waitsAt[cut - 1]);
        }
    }
}

// The last line of each example session is its last answer (a line for a question, or an ENTER
// for an empty one or at a key wait).
TEST(Replay, SteppingBackReplaysTheSessionWithoutItsLastAnswer) {
    for (const Program& p : kSuitePrograms) {
        SCOPED_TRACE(p.about->name);
        const std::string keys = exampleSession(p.about->name);
        const std::string lastLine = keys.substr(keys.rfind('\n', keys.size() - 2) + 1);
        const std::string before = keys.substr(0, keys.size() - lastLine.size());
        const Replay whole = replay(p, keys);
        EXPECT_EQ(whole.withoutLastAnswer, before);
        // Replayed, the session waits where its last answer was typed: the stream display given
        // the same keys ends there too, for want of input.
        const Replay stepped = replay(p, whole.withoutLastAnswer);
        const StreamRun typed = runStream(p.run, before);
        EXPECT_EQ(typed.status, static_cast<int>(ExitStatus::InputEnded));
        expectSameSession(stepped, typed);
    }
}

}  // namespace
}  // namespace tvlab
