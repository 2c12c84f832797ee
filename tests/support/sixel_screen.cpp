#include "tests/support/sixel_screen.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace tvlab::testing {

// A sixel image as a terminal draws it (DEC's sixel format): the control string's P2 says whether
// the zero bits of a sixel leave the screen as it is (1) or take the background, register 0, over
// the declared raster (0 and 2); colours are defined in percent (RGB) or in HLS; "!n" repeats a
// sixel, "$" goes back to the start of the sixel row, "-" down to the next.
DecodedSixel decodeSixel(const std::string& sequence) {
    DecodedSixel d;
    const size_t q = sequence.find('q');
    if (sequence.rfind("\x1bP", 0) != 0 || q == std::string::npos) return {};
    std::vector<int> params;
    {
        int value = 0;
        bool any = false;
        for (size_t i = 2; i < q; ++i) {
            if (sequence[i] == ';') params.push_back(any ? value : 0), value = 0, any = false;
            else if (sequence[i] >= '0' && sequence[i] <= '9') value = value * 10 + (sequence[i] - '0'), any = true;
        }
        params.push_back(any ? value : 0);
    }
    const bool transparent = params.size() > 1 && params[1] == 1;
    std::vector<std::uint32_t> registers(256, 0);
    std::vector<std::vector<std::uint32_t>> rows;  // grows with what is drawn
    int declaredWidth = 0, declaredHeight = 0;
    int x = 0, band = 0, colour = 0;
    auto number = [&](size_t& i) {
        int v = 0;
        while (i < sequence.size() && sequence[i] >= '0' && sequence[i] <= '9') v = v * 10 + (sequence[i++] - '0');
        return v;
    };
    auto numbers = [&](size_t& i) {
        std::vector<int> list{number(i)};
        while (i < sequence.size() && sequence[i] == ';') {
            ++i;
            list.push_back(number(i));
        }
        return list;
    };
    auto put = [&](int px, int py, std::uint32_t c) {
        if (static_cast<int>(rows.size()) <= py) rows.resize(static_cast<size_t>(py) + 1);
        auto& row = rows[static_cast<size_t>(py)];
        if (static_cast<int>(row.size()) <= px) row.resize(static_cast<size_t>(px) + 1, kNotDrawn);
        row[static_cast<size_t>(px)] = c;
    };
    auto sixel = [&](char c, int repeat) {
        const int bits = c - 63;
        for (int r = 0; r < repeat; ++r, ++x)
            for (int k = 0; k < 6; ++k)
                if (bits & (1 << k)) put(x, band * 6 + k, registers[static_cast<size_t>(colour)]);
    };
    const size_t end = sequence.size() >= 2 ? sequence.size() - 2 : sequence.size();  // before ST
    for (size_t i = q + 1; i < end;) {
        const char c = sequence[i];
        if (c == '"') {
            ++i;
            const std::vector<int> raster = numbers(i);
            if (raster.size() >= 4) declaredWidth = raster[2], declaredHeight = raster[3];
        } else if (c == '#') {
            ++i;
            const std::vector<int> def = numbers(i);
            colour = std::clamp(def[0], 0, 255);
            if (def.size() >= 5 && def[1] == 2) {
                auto channel = [](int percent) {
                    return static_cast<std::uint32_t>((std::clamp(percent, 0, 100) * 255 + 50) / 100);
                };
                registers[static_cast<size_t>(colour)] = channel(def[2]) << 16 | channel(def[3]) << 8 | channel(def[4]);
            } else if (def.size() >= 5 && def[1] == 1) {
                return {};  // HLS: no encoder of this suite writes it
            }
        } else if (c == '!') {
            ++i;
            const int repeat = number(i);
            if (i < end) sixel(sequence[i++], repeat);
        } else if (c == '$') {
            x = 0, ++i;
        } else if (c == '-') {
            x = 0, ++band, ++i;
        } else if (c >= '?' && c <= '~') {
            sixel(c, 1), ++i;
        } else {
            ++i;
        }
    }
    d.height = std::max(declaredHeight, static_cast<int>(rows.size()));
    d.width = declaredWidth;
    for (const auto& row : rows) d.width = std::max(d.width, static_cast<int>(row.size()));
    const std::uint32_t background = transparent ? kNotDrawn : registers[0];
    d.pixels.assign(static_cast<size_t>(d.width) * static_cast<size_t>(d.height), kNotDrawn);
    for (int py = 0; py < d.height; ++py)
        for (int px = 0; px < d.width; ++px) {
            std::uint32_t p = kNotDrawn;
            if (py < static_cast<int>(rows.size()) && px < static_cast<int>(rows[static_cast<size_t>(py)].size()))
                p = rows[static_cast<size_t>(py)][static_cast<size_t>(px)];
            const bool inRaster = px < declaredWidth && py < declaredHeight;
            if (p == kNotDrawn && inRaster) p = background;
            d.pixels[static_cast<size_t>(py * d.width + px)] = p;
        }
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
            if (const std::uint32_t p = d.pixels[static_cast<size_t>(y * d.width + x)]; p != kNotDrawn)
                pixels_[static_cast<size_t>((y0 + y) * width_ + x0 + x)] = p;
    images_.push_back({row_, col_, d.width, d.height, sequence.size()});
    if (keepStates_) states_.push_back(pixels_);
}

}  // namespace tvlab::testing
