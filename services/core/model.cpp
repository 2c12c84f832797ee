// The screen model's read-only views and the palette.
#include <string>

#include "services/screen.h"

namespace tvlab {

const std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

std::string ScreenModel::rowText(int r) const {
    std::string bytes;
    for (int c = 1; c <= kCols; ++c) {
        std::uint8_t ch = cell(r, c).ch;
        bytes.push_back(ch < 32 ? ' ' : static_cast<char>(ch));
    }
    size_t last = bytes.find_last_not_of(' ');
    bytes.resize(last == std::string::npos ? 0 : last + 1);
    return fromCp866(bytes);
}

std::string ScreenModel::allRowsText() const {
    std::string all;
    for (int r = 1; r <= kRows; ++r) all += rowText(r) + "\n";
    return all;
}

std::string ScreenModel::text() const {
    std::string all = allRowsText();
    while (all.size() >= 2 && all[all.size() - 1] == '\n' && all[all.size() - 2] == '\n') all.pop_back();
    if (all == "\n") all.clear();
    return all;
}

}  // namespace tvlab
