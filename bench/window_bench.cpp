// How much the window display costs while a program idles, and how well its waits keep time.
//
//   window_bench [idle-seconds]
//
// Opens real windows (SDL_VIDEODRIVER as set; under Xvfb for a machine without a desktop) and
// prints, for a program idling at a line input (blinking cursor) and at a key wait, the CPU it
// uses in per cent of one core; then the real length
// of waits of 2 s and of a 270-step animation with waits of 0.15 s against their nominal sums.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include "services/screen.h"
#include "services/window/window_device.h"

namespace {

using Clock = std::chrono::steady_clock;
using tvlab::Screen;

double wallSeconds() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::unique_ptr<Screen> openScreen() {
    auto device = tvlab::WindowDevice::open("window_bench");
    if (!device) {
        std::fprintf(stderr, "window_bench: no window can be opened: %s\n", SDL_GetError());
        std::exit(2);
    }
    return std::make_unique<Screen>(std::move(device));
}

// A screen like the calculators': a few lines of text, then the question.
void textScreen(Screen& s) {
    s.cls();
    s.printLine("        ПРОГРАММА РАСЧЕТА ВИДЕОУСИЛИТЕЛЬНОГО КАСКАДА");
    s.printLine("");
    for (int i = 0; i < 12; ++i) {
        s.printNumber(i * 0.125);
        s.zone();
        s.printNumber(std::exp(-i * 0.3));
        s.newline();
    }
}

// A frame like the SECAM programs': graphics, then a wait for a key.
void graphicsScreen(Screen& s) {
    s.setMode(tvlab::ScreenMode::Graphics);
    for (int i = 0; i < 64; ++i) s.line(50 + i * 8, 300, 54 + i * 8, 300 - 200 * std::sin(i / 10.0), 14);
    s.fillBox(520, 6, 636, 45, 15);
    s.locate(2, 68);
    s.colour(0, 15);
    s.print(" Ж Д И Т Е ");
}

// Runs the dialogue until another thread, after a settling second, has measured the CPU used
// over `seconds` and closed the window. Returns per cent of one core.
double idleCpu(const std::function<void(Screen&)>& dialogue, double seconds) {
    auto screen = openScreen();
    std::atomic<double> percent{-1};
    std::thread meter([&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double c0 = cpuSeconds(), t0 = wallSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const double c1 = cpuSeconds(), t1 = wallSeconds();
        percent = 100 * (c1 - c0) / (t1 - t0);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    tvlab::runDialogue(*screen, dialogue);
    meter.join();
    return percent;
}

struct WaitSeries {
    double nominal = 0;
    double waited = 0;     // sum of the real lengths of the waits
    double worst = 0;      // largest deviation of one wait
    double whole = 0;      // the whole series, drawing included
    double cpuPercent = 0;
};

// `count` waits of `length`, each after a step of drawing as the decoder's delay-line animation
// draws it (a growing filled bar).
WaitSeries waitSeries(Screen& s, int count, double length) {
    WaitSeries r;
    const double c0 = cpuSeconds(), start = wallSeconds();
    for (int i = 0; i < count; ++i) {
        s.fillBox(50, 170, 70, 170 + (i % 40) + 1, 9 + i / 40 % 6);
        const double t = wallSeconds();
        s.wait(length);
        const double took = wallSeconds() - t;
        r.waited += took;
        r.worst = std::max(r.worst, std::fabs(took - length));
    }
    r.whole = wallSeconds() - start;
    r.cpuPercent = 100 * (cpuSeconds() - c0) / r.whole;
    r.nominal = count * length;
    return r;
}

void report(const char* what, const WaitSeries& r) {
    std::printf("%-36s nominal %8.3f s  waited %8.3f s  drift %+.3f %%  worst single %.2f ms  "
                "whole series %8.3f s  CPU %.2f %%\n",
                what, r.nominal, r.waited, 100 * (r.waited - r.nominal) / r.nominal, 1000 * r.worst, r.whole,
                r.cpuPercent);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    std::printf("window display benchmark (SDL video driver %s, %.0f s per idle measurement)\n",
                driver ? driver : "default", seconds);

    const double lineInput = idleCpu([](Screen& s) {
        textScreen(s);
        s.readNumber();
    }, seconds);
    std::printf("%-36s CPU %.2f %% of one core\n", "idle at a line input (cursor)", lineInput);

    const double keyWait = idleCpu([](Screen& s) {
        graphicsScreen(s);
        s.waitKey();
    }, seconds);
    std::printf("%-36s CPU %.2f %% of one core\n", "idle at a key wait", keyWait);

    auto screen = openScreen();
    screen->setMode(tvlab::ScreenMode::Graphics);
    report("3 waits of 2 s", waitSeries(*screen, 3, 2.0));
    report("270 waits of 0.15 s with drawing", waitSeries(*screen, 270, 0.15));
    return 0;
}
