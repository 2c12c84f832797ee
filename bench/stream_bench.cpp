// CPU cost of the programs on the stream display: a whole scripted session of each program, one
// plotted line of the decoder in each trace mode and one chroma oscillogram frame of the encoder.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "secamcoder/oscillograms.h"
#include "secamcoder/signal_model.h"
#include "secamdecoder/hf_corrector.h"
#include "secamdecoder/line_model.h"
#include "services/stream/stream_device.h"
#include "suite_programs.h"

namespace {

void session(benchmark::State& state, const tvlab::SuiteProgram& program) {
    const std::string keys = tvlab::exampleSession(program.about->name);
    for (auto _ : state) {
        auto r = tvlab::runStream(program.run, keys, false);
        benchmark::DoNotOptimize(r.status);
    }
}

// A screen on the stream display whose every key is ENTER.
struct EnterScreen {
    tvlab::Screen screen{std::make_unique<tvlab::StreamDevice>([] { return '\n'; }, [](std::string_view) {})};
};

void plotLine(benchmark::State& state) {
    EnterScreen e;
    tvlab::Screen& s = e.screen;
    secamdecoder::DecoderState st{};
    st.Lk = 1;  // the start-up circuit
    st.rk = 1;
    st.tau = 1.87f;  // the nominal LF corrector, which the curve modes 1 and 4 run
    st.Kvkl = 0.333f;
    secamdecoder::hfParameterFrame(s, st);  // nominal Q and Fres: ENTER at both questions
    const auto mode = static_cast<secamdecoder::TraceMode>(state.range(0));
    for (auto _ : state) secamdecoder::plotLine(s, st, mode);
}

void chromaOscillogram(benchmark::State& state) {
    EnterScreen e;
    tvlab::Screen& s = e.screen;
    secamcoder::Coder c;
    const float bars[8][3] = {{1, 1, 1}, {0.75f, 0.75f, 0}, {0, 0.75f, 0.75f}, {0, 0.75f, 0},
                              {0.75f, 0, 0.75f}, {0.75f, 0, 0}, {0, 0, 0.75f}, {0, 0, 0}};
    c.barCount = 8;
    for (int i = 0; i < 8; ++i) {
        auto m = secamcoder::matrixOf(bars[i][0], bars[i][1], bars[i][2]);
        c.barTable[static_cast<size_t>(i)] = {m.EY, m.DR, m.DB};
    }
    // Modes 1 to 6 are the chroma frames 9 to 14, the views in their order.
    const auto view = static_cast<secamcoder::ChromaView>(state.range(0) - 1);
    for (auto _ : state) benchmark::DoNotOptimize(secamcoder::chromaFrame(s, c, view));
}

}  // namespace

BENCHMARK(plotLine)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(6)->Unit(benchmark::kMicrosecond);
BENCHMARK(chromaOscillogram)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // A whole example session of every program, named session/<program>.
    for (const tvlab::SuiteProgram& program : tvlab::kSuitePrograms)
        benchmark::RegisterBenchmark(("session/" + std::string(program.about->name)).c_str(), session, program)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
