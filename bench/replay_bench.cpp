// Time to replay each example session's key log to its last wait: the session without its last
// answer (its last line), so that the program runs to the wait where that answer would be typed.
// The replay skips every pause and shows nothing on the way: in front of the stream display (which
// has no keys), and in front of a window, where the time includes the one painting of the screen
// the replay reaches. Run under an X server (bench/replay_bench.sh starts Xvfb where there is none).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "services/core/key_log.h"
#include "services/stream/stream_device.h"
#include "services/window/window_device.h"
#include "suite_programs.h"

namespace {

std::vector<std::uint8_t> withoutLastAnswer(std::string_view program) {
    const std::string keys = tvlab::exampleSession(program);
    return tvlab::readKeyLog(keys.substr(0, keys.rfind('\n', keys.size() - 2) + 1)).keys;
}

void replayToLastWait(benchmark::State& state, void (*run)(tvlab::Screen&), std::string_view program) {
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

void replayInWindow(benchmark::State& state, void (*run)(tvlab::Screen&), std::string_view program) {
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

int main(int argc, char** argv) {
    // Every program of the suite, named replayInWindow/<program> and replayToLastWait/<program>.
    for (const tvlab::SuiteProgram& p : tvlab::kSuitePrograms)
        benchmark::RegisterBenchmark(("replayInWindow/" + std::string(p.about->name)).c_str(), replayInWindow, p.run,
                                     p.about->name)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    for (const tvlab::SuiteProgram& p : tvlab::kSuitePrograms)
        benchmark::RegisterBenchmark(("replayToLastWait/" + std::string(p.about->name)).c_str(), replayToLastWait,
                                     p.run, p.about->name)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
