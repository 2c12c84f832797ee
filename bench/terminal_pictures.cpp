// The terminal display's pictures during secamdecoder's delay line (270 steps of 0.15 s), at the
// picture sizes of four cell sizes (a grid of 80x24 cells): for every step after the first whole
// picture, the bytes the display sends and the processor time it takes to make them, beside their
// baseline, the least sixel of the device pixels that changed: their bounding rectangle from the
// cell it is placed at, each pixel in the colour the picture gives it, in a plain run-length
// encoding. Medians over the steps; the ratio of bytes is the median of the steps' ratios.
//
//   terminal_pictures [CELL_WIDTHxCELL_HEIGHT...]     (none: 9x19 20x40 32x64 48x96)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "secamdecoder/dialogue.h"
#include "services/core/picture.h"
#include "services/scaler/picture_scaler.h"
#include "services/stream/stream_device.h"
#include "services/terminal/sixel.h"
#include "tests/support/recording_stream.h"

namespace {

using tvlab::kHeight;
using tvlab::kPalette;
using tvlab::kWidth;

// The least sixel image of a rectangle of pixels already given their register: the colours it uses
// defined, each sixel row a run-length encoded line per colour, blank ends left out.
std::string leastSixel(const std::vector<std::uint32_t>& frame, int frameWidth, tvlab::PixelRect r) {
    std::map<std::uint32_t, int> registers;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) registers.try_emplace(frame[static_cast<size_t>(y * frameWidth + x)], 0);
    std::string out = "\x1bPq\"1;1;" + std::to_string(r.w) + ";" + std::to_string(r.h);
    int n = 0;
    for (auto& [colour, number] : registers) {
        number = n++;
        auto percent = [colour](int shift) { return std::to_string((((colour >> shift) & 0xFF) * 100 + 127) / 255); };
        out += "#" + std::to_string(number) + ";2;" + percent(16) + ";" + percent(8) + ";" + percent(0);
    }
    for (int band = r.y; band < r.y + r.h; band += 6) {
        bool firstColour = true;
        for (const auto& [colour, number] : registers) {
            std::string line;
            for (int x = r.x; x < r.x + r.w; ++x) {
                int bits = 0;
                for (int k = 0; k < 6 && band + k < r.y + r.h; ++k)
                    if (frame[static_cast<size_t>((band + k) * frameWidth + x)] == colour) bits |= 1 << k;
                line.push_back(static_cast<char>(63 + bits));
            }
            while (!line.empty() && line.back() == '?') line.pop_back();
            if (line.empty()) continue;
            if (!firstColour) out += "$";
            firstColour = false;
            out += "#" + std::to_string(number);
            for (size_t i = 0; i < line.size();) {
                size_t j = i;
                while (j < line.size() && line[j] == line[i]) ++j;
                if (j - i > 3) out += "!" + std::to_string(j - i) + line[i];
                else out.append(j - i, line[i]);
                i = j;
            }
        }
        if (band + 6 < r.y + r.h) out += "-";
    }
    return out + "\x1b\\";
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void measure(const std::vector<tvlab::ScreenModel>& steps, int cellWidth, int cellHeight) {
    tvlab::TerminalGraphics graphics;
    graphics.answered = graphics.sixel = graphics.cellSizeTold = true;
    graphics.cellWidth = cellWidth;
    graphics.cellHeight = cellHeight;
    graphics.colourRegisters = 256;
    tvlab::SixelPictures pictures(graphics, 24);
    const int w = pictures.areaWidth(), h = pictures.areaHeight();
    tvlab::SixelEncoder fresh;  // the colours a picture gives each pixel, for the baseline
    std::vector<double> bytes, least, ratio, cpu;
    std::vector<std::uint32_t> before, after;
    std::string out;
    pictures.present(steps[0], out);
    const size_t wholeBytes = out.size();
    auto coloured = [&](const tvlab::ScreenModel& m, std::vector<std::uint32_t>& frame) {
        tvlab::Picture composed;
        tvlab::composePicture(m, m.lineInput, composed);
        frame = fresh.registerImage(composed.data(), w, h, graphics.colourRegisters);
    };
    coloured(steps[0], before);
    const size_t wholeLeast = leastSixel(before, w, {0, 0, w, h}).size() + 3;  // placed at the top left
    for (size_t k = 1; k < steps.size(); ++k) {
        out.clear();
        const auto t0 = std::chrono::steady_clock::now();
        pictures.present(steps[k], out);
        cpu.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        coloured(steps[k], after);
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (before[static_cast<size_t>(y * w + x)] != after[static_cast<size_t>(y * w + x)]) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        before.swap(after);
        if (x1 < 0) continue;  // nothing changed on the picture
        const int cx = x0 / cellWidth * cellWidth, cy = y0 / cellHeight * cellHeight;
        const std::string placed =
            "\x1b[" + std::to_string(cy / cellHeight + 1) + ";" + std::to_string(cx / cellWidth + 1) + "H";
        const double l =
            static_cast<double>(placed.size() + leastSixel(before, w, {cx, cy, x1 + 1 - cx, y1 + 1 - cy}).size());
        bytes.push_back(static_cast<double>(out.size()));
        least.push_back(l);
        ratio.push_back(static_cast<double>(out.size()) / l);
    }
    // A copy of the whole picture's pixels, for scale.
    std::vector<std::uint32_t> copy(before.size());
    const auto c0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) {
        std::memcpy(copy.data(), (i % 2 ? after : before).data(), copy.size() * 4);
        asm volatile("" ::"r"(copy.data()) : "memory");
    }
    const double copyUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - c0).count() / 10;
    std::printf(
        "%4dx%-4d (cells %2dx%-2d): the whole picture %7zu bytes (least sixel %7zu); bytes per step %6.0f, "
        "least sixel %6.0f, ratio %.2f (worst %.2f); CPU per step %7.1f us (copy of the picture %7.1f us); "
        "%zu steps\n",
        w, h, cellWidth, cellHeight, wholeBytes, wholeLeast, median(bytes), median(least), median(ratio),
        ratio.empty() ? 0 : *std::max_element(ratio.begin(), ratio.end()), median(cpu), copyUs, bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    // On through the title and the text to the scheme; the delay line's steps are kept.
    auto recorder = std::make_unique<tvlab::testing::RecordingStream>("\n\n", 0.15);
    const tvlab::testing::RecordingStream* waits = recorder.get();
    tvlab::Screen screen(std::move(recorder));
    tvlab::runDialogue(screen, secamdecoder::run);
    if (waits->pauses.size() != 270) {
        std::fprintf(stderr, "terminal_pictures: %zu steps of the delay line, not 270\n", waits->pauses.size());
        return 1;
    }
    std::vector<tvlab::ScreenModel> steps;
    for (const auto& pause : waits->pauses) steps.push_back(pause.model);
    std::vector<std::pair<int, int>> cells;
    for (int i = 1; i < argc; ++i) {
        int cw = 0, ch = 0;
        if (std::sscanf(argv[i], "%dx%d", &cw, &ch) == 2) cells.emplace_back(cw, ch);
    }
    if (cells.empty()) cells = {{9, 19}, {20, 40}, {32, 64}, {48, 96}};
    for (const auto& [cw, ch] : cells) measure(steps, cw, ch);
    return 0;
}
