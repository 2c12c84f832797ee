#include "tests/support/sixel_screen.h"

#include <sixel.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace tvlab::testing {

DecodedSixel decodeSixel(const std::string& sequence) {
    DecodedSixel d;
    unsigned char* pixels = nullptr;
    unsigned char* palette = nullptr;
    int colours = 0;
    std::string copy = sequence;
    const SIXELSTATUS status =
        sixel_decode_raw(reinterpret_cast<unsigned char*>(copy.data()), static_cast<int>(copy.size()), &pixels,
                         &d.width, &d.height, &palette, &colours, nullptr);
    if (SIXEL_FAILED(status)) return {};
    for (int i = 0; i < d.width * d.height; ++i) {
        const unsigned char* p = palette + 3 * pixels[i];
        d.pixels.push_back(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
    }
    std::free(pixels);
    std::free(palette);
    return d;
}

SixelScreen::SixelScreen(int cols, int rows, int cellWidth, int cellHeight)
    : cols_(cols),
      rows_(rows),
      cellWidth_(cellWidth),
      cellHeight_(cellHeight),
      width_(cols * cellWidth),
      height_(rows * cellHeight),
      pixels_(static_cast<size_t>(width_ * height_), 0) {}

void SixelScreen::feed(std::string_view bytes) {
    pending_ += bytes;
    size_t at = 0;
    while (true) {
        const size_t esc = pending_.find('\x1b', at);
        if (esc == std::string::npos || esc + 1 >= pending_.size()) {
            pending_.erase(0, esc == std::string::npos ? pending_.size() : esc);
            return;
        }
        const char kind = pending_[esc + 1];
        if (kind == '[') {
            size_t end = esc + 2;
            while (end < pending_.size() && !(pending_[end] >= 0x40 && pending_[end] <= 0x7E)) ++end;
            if (end >= pending_.size()) {
                pending_.erase(0, esc);
                return;
            }
            control(pending_[end], std::string_view(pending_).substr(esc + 2, end - esc - 2));
            at = end + 1;
        } else if (kind == 'P') {
            const size_t end = pending_.find("\x1b\\", esc + 2);
            if (end == std::string::npos) {
                pending_.erase(0, esc);
                return;
            }
            image(pending_.substr(esc, end + 2 - esc));
            at = end + 2;
        } else {
            at = esc + 2;
        }
    }
}

void SixelScreen::control(char final, std::string_view params) {
    if (final == 'H' || final == 'f') {
        int row = 1, col = 1;
        const size_t semicolon = params.find(';');
        std::from_chars(params.data(), params.data() + std::min(semicolon, params.size()), row);
        if (semicolon != std::string_view::npos)
            std::from_chars(params.data() + semicolon + 1, params.data() + params.size(), col);
        row_ = std::clamp(row, 1, rows_);
        col_ = std::clamp(col, 1, cols_);
    } else if (final == 'J' && params == "2") {
        std::fill(pixels_.begin(), pixels_.end(), 0u);
    }
}

void SixelScreen::image(const std::string& sequence) {
    const size_t q = sequence.find('q');
    if (q == std::string::npos) return;  // another control string
    const DecodedSixel d = decodeSixel(sequence);
    const int x0 = (col_ - 1) * cellWidth_, y0 = (row_ - 1) * cellHeight_;
    for (int y = 0; y < d.height && y0 + y < height_; ++y)
        for (int x = 0; x < d.width && x0 + x < width_; ++x)
            pixels_[static_cast<size_t>((y0 + y) * width_ + x0 + x)] = d.pixels[static_cast<size_t>(y * d.width + x)];
    images_.push_back({row_, col_, d.width, d.height, sequence.size()});
    if (keepStates_) states_.push_back(pixels_);
}

}  // namespace tvlab::testing
