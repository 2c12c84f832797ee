// The picture with the line cursor.
#include "services/core/picture.h"

#include <algorithm>

namespace tvlab {

namespace {

constexpr int kCursorTop = 12;  // the underline cursor: the two lowest scan lines of a cell
constexpr int kCursorLines = 2;

}  // namespace

CellPosition lineCursorCell(const ScreenModel& model) {
    int row = model.row, col = model.col;
    if (col > kCols) {  // after the last column: the next character starts the next row
        if (row < kRows) ++row, col = 1;
        else col = kCols;
    }
    return {std::clamp(row, 1, kRows), std::clamp(col, 1, kCols)};
}

void composePicture(const ScreenModel& model, bool cursor, Picture& picture) {
    picture = model.plane;
    if (!cursor) return;
    const auto [row, col] = lineCursorCell(model);
    const auto colour = static_cast<std::uint8_t>(model.fg & 15);
    for (int y = 0; y < kCursorLines; ++y) {
        auto* p = &picture[static_cast<size_t>(((row - 1) * kCellHeight + kCursorTop + y) * kWidth +
                                               (col - 1) * kCellWidth)];
        std::fill(p, p + kCellWidth, colour);
    }
}

}  // namespace tvlab
