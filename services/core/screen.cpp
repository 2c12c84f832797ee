// The screen operations: every one changes only the model, then tells the device and the observers.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "services/core/service_texts.h"
#include "services/screen.h"

namespace tvlab {

extern const std::array<std::array<std::uint8_t, 14>, 256> kFont8x14;

struct Screen::Impl {
    std::vector<ScreenObserver*> observers;
    std::uint64_t snapshotVersion = 0;
    std::string lastAccepted;  // the line readNumbers accepted last, CP866

    // The transcript's line, the one owner of whether it has anything on it yet: text and a typed
    // line go on it, a line break ends it. A clear or a move to another row ends a line that has
    // something on it and makes no empty one.
    void text(std::string_view cp866) {
        if (cp866.empty()) return;
        for (ScreenObserver* o : observers) o->text(cp866);
        atLineStart_ = false;
    }
    void typedLine(std::string_view cp866) {
        for (ScreenObserver* o : observers) o->typedLine(cp866);
        atLineStart_ = false;
    }
    void lineBreak() {
        for (ScreenObserver* o : observers) o->lineBreak();
        atLineStart_ = true;
    }
    void key(int code, bool atKeyWait) {
        for (ScreenObserver* o : observers) o->key(code, atKeyWait);
    }
    void endLine() {
        if (!atLineStart_) lineBreak();
    }

private:
    bool atLineStart_ = true;
};

namespace {

// Pixel coordinates are reals rounded to the nearest pixel; a coordinate exactly between two
// pixels goes to the even one (2.5 to 2, 3.5 to 4).
long toPixel(double v) { return std::lrint(v); }

}  // namespace

Screen::Screen(std::unique_ptr<Device> device, Language language)
    : language_(language), device_(std::move(device)), impl_(std::make_unique<Impl>()) {
    model_.fg = 7;
    model_.bg = 0;
}

Screen::~Screen() = default;

void Screen::observe(ScreenObserver& observer) { impl_->observers.push_back(&observer); }

// Every change of what is shown: a new version (a snapshot is taken only of a screen that changed)
// and the device told, which may show it.
void Screen::changed() {
    ++model_.version;
    device_->changed(model_);
}

// ---- helpers that change the model ----------------------------------------------------------

namespace {

void paintCell(ScreenModel& m, int r, int c) {
    const Cell& cell = m.cell(r, c);
    const auto& glyph = kFont8x14[cell.ch];
    int x0 = (c - 1) * kCellWidth, y0 = (r - 1) * kCellHeight;
    for (int y = 0; y < kCellHeight; ++y) {
        std::uint8_t bits = glyph[static_cast<size_t>(y)];
        std::uint8_t* p = &m.plane[static_cast<size_t>((y0 + y) * kWidth + x0)];
        for (int x = 0; x < kCellWidth; ++x) p[x] = (bits & (0x80 >> x)) ? cell.fg : cell.bg;
    }
}

void setCell(ScreenModel& m, int r, int c, std::uint8_t ch) {
    Cell& cell = m.cells[static_cast<size_t>((r - 1) * kCols + (c - 1))];
    cell = Cell{ch, static_cast<std::uint8_t>(m.fg), static_cast<std::uint8_t>(m.bg)};
    paintCell(m, r, c);
}

void scrollUp(ScreenModel& m) {
    std::move(m.cells.begin() + kCols, m.cells.end(), m.cells.begin());
    Cell blank{' ', static_cast<std::uint8_t>(m.fg), static_cast<std::uint8_t>(m.bg)};
    std::fill(m.cells.end() - kCols, m.cells.end(), blank);
    std::move(m.plane.begin() + kWidth * kCellHeight, m.plane.end(), m.plane.begin());
    std::fill(m.plane.end() - kWidth * kCellHeight, m.plane.end(), static_cast<std::uint8_t>(m.bg));
}

void plot(ScreenModel& m, long x, long y, std::uint8_t colour) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) m.plane[static_cast<size_t>(y * kWidth + x)] = colour;
}

// Liang-Barsky clipping of a segment to a rectangle a little larger than the plane, so that a line
// with far-away ends is rasterised only where it can be seen.
bool clip(double& x1, double& y1, double& x2, double& y2) {
    const double lo[2] = {-2, -2}, hi[2] = {kWidth + 1.0, kHeight + 1.0};
    double t0 = 0, t1 = 1, dx = x2 - x1, dy = y2 - y1;
    double p[4] = {-dx, dx, -dy, dy};
    double q[4] = {x1 - lo[0], hi[0] - x1, y1 - lo[1], hi[1] - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
        } else {
            double t = q[i] / p[i];
            if (p[i] < 0) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
        }
    }
    if (t0 > t1) return false;
    double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy, nx2 = x1 + t1 * dx, ny2 = y1 + t1 * dy;
    x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;
    return true;
}

void rasterLine(ScreenModel& m, double fx1, double fy1, double fx2, double fy2, std::uint8_t colour) {
    if (!std::isfinite(fx1) || !std::isfinite(fy1) || !std::isfinite(fx2) || !std::isfinite(fy2)) return;
    const double far = 30000;
    if (std::fabs(fx1) > far || std::fabs(fy1) > far || std::fabs(fx2) > far || std::fabs(fy2) > far) {
        if (!clip(fx1, fy1, fx2, fy2)) return;
    }
    long x1 = toPixel(fx1), y1 = toPixel(fy1), x2 = toPixel(fx2), y2 = toPixel(fy2);
    long dx = std::labs(x2 - x1), dy = -std::labs(y2 - y1);
    long sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    long err = dx + dy;
    while (true) {
        plot(m, x1, y1, colour);
        if (x1 == x2 && y1 == y2) break;
        long e2 = 2 * err;
        if (e2 >= dy) err += dy, x1 += sx;
        if (e2 <= dx) err += dx, y1 += sy;
    }
}

void rasterFill(ScreenModel& m, double fx1, double fy1, double fx2, double fy2, std::uint8_t colour) {
    if (!std::isfinite(fx1) || !std::isfinite(fy1) || !std::isfinite(fx2) || !std::isfinite(fy2)) return;
    auto clampPixel = [](double v, long hi) { return std::clamp<double>(std::nearbyint(v), -1.0, double(hi)); };
    long x1 = static_cast<long>(clampPixel(std::min(fx1, fx2), kWidth));
    long x2 = static_cast<long>(clampPixel(std::max(fx1, fx2), kWidth));
    long y1 = static_cast<long>(clampPixel(std::min(fy1, fy2), kHeight));
    long y2 = static_cast<long>(clampPixel(std::max(fy1, fy2), kHeight));
    for (long y = std::max(0L, y1); y <= std::min<long>(kHeight - 1, y2); ++y)
        for (long x = std::max(0L, x1); x <= std::min<long>(kWidth - 1, x2); ++x)
            m.plane[static_cast<size_t>(y * kWidth + x)] = colour;
    // A text cell whose glyph the box covers is gone from the picture: blank it in the grid too, so
    // that the text rows of a snapshot and the terminal show what the plane shows. A cell covered
    // wholly also takes the box's colour as its background.
    auto covered = [&](long x, long y) { return x >= x1 && x <= x2 && y >= y1 && y <= y2; };
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) {
            long cx = (c - 1) * kCellWidth, cy = (r - 1) * kCellHeight;
            if (cx > x2 || cx + kCellWidth - 1 < x1 || cy > y2 || cy + kCellHeight - 1 < y1) continue;
            Cell& cell = m.cells[static_cast<size_t>((r - 1) * kCols + (c - 1))];
            if (covered(cx, cy) && covered(cx + kCellWidth - 1, cy + kCellHeight - 1)) {
                cell.ch = ' ';
                cell.bg = colour;
                continue;
            }
            const auto& glyph = kFont8x14[cell.ch];
            bool glyphCovered = true;
            for (int y = 0; y < kCellHeight && glyphCovered; ++y)
                for (int x = 0; x < kCellWidth; ++x)
                    if ((glyph[static_cast<size_t>(y)] & (0x80 >> x)) && !covered(cx + x, cy + y)) {
                        glyphCovered = false;
                        break;
                    }
            if (glyphCovered) cell.ch = ' ';
        }
}

int clampColour(int c) { return c & 15; }

}  // namespace

// ---- modes and text ---------------------------------------------------------------------------

void Screen::setMode(ScreenMode mode) {
    model_.mode = mode;
    cls();
}

void Screen::cls() {
    impl_->endLine();
    Cell blank{' ', static_cast<std::uint8_t>(model_.fg), static_cast<std::uint8_t>(model_.bg)};
    model_.cells.fill(blank);
    model_.plane.fill(static_cast<std::uint8_t>(model_.bg));
    model_.row = 1;
    model_.col = 1;
    changed();
}

void Screen::locate(int row, int col) {
    row = std::clamp(row, 1, kRows);
    col = std::clamp(col, 1, kCols);
    if (row != model_.row) impl_->endLine();
    model_.row = row;
    model_.col = col;
    changed();
}

void Screen::colour(int fg) { model_.fg = clampColour(fg); }

void Screen::colour(int fg, int bg) {
    model_.fg = clampColour(fg);
    model_.bg = clampColour(bg);
}

// Moves to the start of the next row, scrolling at the last one. The model alone: the callers
// tell the transcript (the echo of a typed line keeps its wrapping to the grid).
static void advanceRow(ScreenModel& m) {
    m.col = 1;
    if (m.row == kRows) scrollUp(m);
    else ++m.row;
}

void Screen::newline() {
    advanceRow(model_);
    impl_->lineBreak();
    changed();
}

// Puts one CP866 byte at the cursor; a cursor past the last column wraps first.
static void putByte(ScreenModel& m, std::uint8_t ch, bool& wrapped) {
    wrapped = false;
    if (m.col > kCols) {
        advanceRow(m);
        wrapped = true;
    }
    setCell(m, m.row, m.col, ch);
    ++m.col;
}

void Screen::print(std::string_view utf8) {
    std::string bytes = toCp866(utf8);
    if (bytes.empty()) return;
    std::string run;
    for (char c : bytes) {
        bool wrapped = false;
        putByte(model_, static_cast<std::uint8_t>(c), wrapped);
        if (wrapped) {
            impl_->text(run);
            run.clear();
            impl_->lineBreak();
        }
        run.push_back(c);
    }
    impl_->text(run);
    changed();
}

void Screen::printLine(std::string_view utf8) {
    print(utf8);
    newline();
}

void Screen::printNumber(double value) {
    std::string s = formatFree(store(value));
    // A number that does not fit the rest of the row starts on the next one.
    if (model_.col > 1 && model_.col - 1 + static_cast<int>(s.size()) > kCols) newline();
    print(s);
}

void Screen::printUsing(std::string_view picture, double value) { print(formatUsing(picture, store(value))); }

// ---- what the session found -------------------------------------------------------------------

namespace {

std::string_view withoutBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void Screen::printResult(const Result& result, double value) {
    const float stored = store(value);
    printNumber(stored);
    noteResult(result, withoutBlanks(formatFree(stored)), stored);
}

void Screen::printResultUsing(const Result& result, std::string_view picture, double value) {
    const float stored = store(value);
    const std::string shown = formatUsing(picture, stored);
    print(shown);
    noteResult(result, withoutBlanks(shown), stored);
}

void Screen::noteResult(const Result& result, std::string_view shown, double value) {
    Result told = result;
    told.symbol = withoutBlanks(result.symbol);
    told.unit = withoutBlanks(result.unit);
    for (ScreenObserver* o : impl_->observers) o->result(told, withoutBlanks(shown), value);
}

void Screen::plot(const Plot& plot) {
    for (ScreenObserver* o : impl_->observers) o->plot(plot);
}

void Screen::nameFrame(std::string_view utf8) {
    for (ScreenObserver* o : impl_->observers) o->frameName(withoutBlanks(utf8));
}

std::string Screen::typedItem(int item) const {
    std::string_view line = impl_->lastAccepted;
    for (int i = 0; i < item; ++i) {
        const size_t comma = line.find(',');
        if (comma == std::string_view::npos) return {};
        line.remove_prefix(comma + 1);
    }
    return fromCp866(withoutBlanks(line.substr(0, line.find(','))));
}

void Screen::zone() {
    int next = ((std::min(model_.col, kCols) - 1) / 14 + 1) * 14 + 1;
    if (next > 71 || next <= model_.col) {  // past the last zone, or at the end of a full row
        newline();
        return;
    }
    print(std::string(static_cast<size_t>(next - model_.col), ' '));
}

void Screen::tab(int col) {
    col = std::clamp(col, 1, kCols);
    if (model_.col > col) newline();
    if (model_.col < col) print(std::string(static_cast<size_t>(col - model_.col), ' '));
}

// ---- reading ----------------------------------------------------------------------------------

// The screen as it was before a question in a graphics frame, to go back to when a line is refused.
struct Screen::BeforeQuestion {
    std::array<Cell, kRows * kCols> cells;
    std::array<std::uint8_t, kWidth * kHeight> plane;
    int row, col;
};

Screen::TypedLine Screen::editLine() {
    TypedLine line;
    model_.lineInput = true;
    changed();
    while (true) {
        const int key = device_->readKey(model_);
        impl_->key(key, false);
        if (key == kKeyEnter) break;
        if (key == kKeyBackspace || key == 127) {
            if (line.text.empty()) continue;
            line.text.pop_back();
            if (model_.col > kCols) model_.col = kCols;
            else if (model_.col > 1) --model_.col;
            else if (model_.row > 1) --model_.row, model_.col = kCols;
            setCell(model_, model_.row, model_.col, ' ');
        } else {
            if (line.text.size() >= kMaxLineLength) {
                line.overlong = true;
                continue;
            }
            line.text.push_back(static_cast<char>(key));
            bool wrapped = false;
            putByte(model_, static_cast<std::uint8_t>(key), wrapped);
        }
        changed();
    }
    model_.lineInput = false;
    impl_->typedLine(line.text);
    return line;
}

std::string Screen::refuseLine(std::string notice, const BeforeQuestion* before) {
    if (!before) {
        newline();
        printLine(notice);
        return {};
    }
    // The transcript keeps the refused line on a line of its own.
    impl_->lineBreak();
    model_.cells = before->cells;
    model_.plane = before->plane;
    model_.row = before->row;
    model_.col = before->col;
    changed();
    return notice;
}

std::vector<float> Screen::readNumbers(std::string_view prompt, int count, ReadOptions options) {
    // In a graphics frame a refused line does not scroll the picture: the screen goes back to what
    // it was before the question, and the notice and the question again take the question's place.
    std::unique_ptr<BeforeQuestion> before;
    if (model_.mode == ScreenMode::Graphics)
        before.reset(new BeforeQuestion{model_.cells, model_.plane, model_.row, model_.col});
    std::string refusal;  // the notice of the refused line, shown before the question again in place
    std::vector<float> values;
    for (bool repeated = false;; repeated = true) {
        if (!refusal.empty()) print(refusal + " ");
        if (!prompt.empty()) print(prompt);
        // A question asked with neither a prompt nor "? " shows "? " when it is asked again, so
        // that the repeat reads as a question and not as a bare row.
        if (options.questionMark || (repeated && prompt.empty())) print("? ");
        snapshot();
        const TypedLine line = editLine();
        const ParseOutcome outcome = line.overlong ? ParseOutcome::TooLong : parseNumbers(line.text, count, values);
        if (outcome == ParseOutcome::Ok) {
            impl_->lastAccepted = line.text;
            newline();
            return values;
        }
        refusal = refuseLine(lineRefusalNotice(language_, outcome, count), before.get());
    }
}

float Screen::readNumber(std::string_view prompt, ReadOptions options) {
    return readNumbers(prompt, 1, options)[0];
}

int Screen::waitKey() {
    snapshot();
    const int key = device_->readKey(model_);
    impl_->key(key, true);
    return key;
}

void Screen::wait(double seconds) {
    if (seconds > 0) device_->sleep(seconds, model_);
}

// ---- graphics ---------------------------------------------------------------------------------

namespace {

enum class Shape { Line, Box, FilledBox };

// Draws one line or box between two points, either of them relative to the point before it, and
// makes the second point the last point.
void drawShape(ScreenModel& m, At from, At to, int colour, Shape shape) {
    double x1 = from.relative ? m.lastX + from.x : from.x;
    double y1 = from.relative ? m.lastY + from.y : from.y;
    double x2 = to.relative ? x1 + to.x : to.x;
    double y2 = to.relative ? y1 + to.y : to.y;
    auto c = static_cast<std::uint8_t>(colour < 0 ? m.fg : clampColour(colour));
    switch (shape) {
        case Shape::Line:
            rasterLine(m, x1, y1, x2, y2, c);
            break;
        case Shape::Box:
            rasterLine(m, x1, y1, x2, y1, c);
            rasterLine(m, x2, y1, x2, y2, c);
            rasterLine(m, x2, y2, x1, y2, c);
            rasterLine(m, x1, y2, x1, y1, c);
            break;
        case Shape::FilledBox:
            rasterFill(m, x1, y1, x2, y2, c);
            break;
    }
    m.lastX = x2;
    m.lastY = y2;
}

}  // namespace

void Screen::line(At from, At to, int colour) {
    drawShape(model_, from, to, colour, Shape::Line);
    changed();
}

void Screen::line(double x1, double y1, double x2, double y2, int colour) { line(at(x1, y1), at(x2, y2), colour); }

void Screen::lineTo(At to, int colour) { line(rel(0, 0), to, colour); }

void Screen::box(At from, At to, int colour) {
    drawShape(model_, from, to, colour, Shape::Box);
    changed();
}

void Screen::box(double x1, double y1, double x2, double y2, int colour) { box(at(x1, y1), at(x2, y2), colour); }

void Screen::fillBox(At from, At to, int colour) {
    drawShape(model_, from, to, colour, Shape::FilledBox);
    changed();
}

void Screen::fillBox(double x1, double y1, double x2, double y2, int colour) {
    fillBox(at(x1, y1), at(x2, y2), colour);
}

// ---- snapshots --------------------------------------------------------------------------------

void Screen::snapshot() {
    if (model_.version == impl_->snapshotVersion) return;
    impl_->snapshotVersion = model_.version;
    for (ScreenObserver* o : impl_->observers) o->snapshot(model_);
}

}  // namespace tvlab
