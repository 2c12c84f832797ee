// Time to replay each example session's key log to its last wait: the session without its last
// answer (its last line), so that the program runs to the wait where that answer would be typed.
// The replay skips every pause and shows nothing on the way: in front of the stream display (which
// has no keys), and in front of a window, where the time includes the one painting of the screen
// the replay reaches. Run under an X server (bench/replay_bench.sh starts Xvfb where there is none).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pushpull/dialogue.h"
#include "secamcoder/dialogue.h"
#include "secamdecoder/dialogue.h"
#include "services/core/key_log.h"
#include "services/stream/stream_device.h"
#include "services/window/window_device.h"
#include "videoamp/dialogue.h"

namespace {

std::string exampleSession(const char* program) {
    std::ifstream in(std::string(TVLAB_SOURCE_DIR) + "/" + program + "/example-session.txt");
    std::stringstream keys;
    keys << in.rdbuf();
    return keys.str();
}

std::vector<std::uint8_t> withoutLastAnswer(const char* program) {
    const std::string keys = exampleSession(program);
    return tvlab::readKeyLog(keys.substr(0, keys.rfind('\n', keys.size() - 2) + 1)).keys;
}

void replayToLastWait(benchmark::State& state, void (*run)(tvlab::Screen&), const char* program) {
    const std::vector<std::uint8_t> log = withoutLastAnswer(program);
    for (auto _ : state) {
        auto display = std::make_unique<tvlab::StreamDevice>([] { return -1; }, [](std::string_view) {});
        tvlab::Screen screen(std::make_unique<tvlab::KeyLogDevice>(std::move(display), log));
        benchmark::DoNotOptimize(tvlab::runDialogue(screen, run));
    }
}

// The window, open once for all runs: a run ends at its first wait for a key after the replay,
// once the window shows the screen there.
struct InTheWindow : tvlab::Device {
    tvlab::WindowDevice& window;
    explicit InTheWindow(tvlab::WindowDevice& w) : window(w) {}
    int readKey(const tvlab::ScreenModel& model) override {
        window.sleep(1e-4, model);  // a wait shows the screen first
        throw tvlab::InputEnded{};
    }
    void sleep(double seconds, const tvlab::ScreenModel& model) override { window.sleep(seconds, model); }
    void changed(const tvlab::ScreenModel& model) override { window.changed(model); }
};

void replayInWindow(benchmark::State& state, void (*run)(tvlab::Screen&), const char* program) {
    static std::unique_ptr<tvlab::WindowDevice> window = tvlab::WindowDevice::open("replay_bench");
    if (!window) {
        state.SkipWithError("no window can be opened");
        return;
    }
    const std::vector<std::uint8_t> log = withoutLastAnswer(program);
    const tvlab::ScreenModel blank;
    for (auto _ : state) {
        state.PauseTiming();
        window->sleep(1e-4, blank);  // each run paints its screen over a blank one
        state.ResumeTiming();
        tvlab::Screen screen(std::make_unique<tvlab::KeyLogDevice>(std::make_unique<InTheWindow>(*window), log));
        benchmark::DoNotOptimize(tvlab::runDialogue(screen, run));
    }
}

}  // namespace

BENCHMARK_CAPTURE(replayInWindow, videoamp, videoamp::run, "videoamp")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(replayInWindow, pushpull, pushpull::run, "pushpull")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(replayInWindow, secamcoder, secamcoder::run, "secamcoder")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(replayInWindow, secamdecoder, secamdecoder::run, "secamdecoder")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(replayToLastWait, videoamp, videoamp::run, "videoamp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(replayToLastWait, pushpull, pushpull::run, "pushpull")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(replayToLastWait, secamcoder, secamcoder::run, "secamcoder")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(replayToLastWait, secamdecoder, secamdecoder::run, "secamdecoder")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
