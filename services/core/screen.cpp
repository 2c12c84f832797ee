// The screen operations: every one changes only the model, then tells the device and the observers.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "services/core/service_texts.h"
#include "services/screen.h"

namespace tvlab {

extern const std::array<std::array<std::uint8_t, 14>, 256> kFont8x14;

namespace {

// Two pixels of the plane (which may lie off it): the ends of a line, or the corners of a box
// (x1 <= x2, y1 <= y2).
struct PixelPair {
    std::int32_t x1, y1, x2, y2;
};

void paintGlyph(ScreenModel& m, size_t index, Cell cell);
void rasterLine(ScreenModel& m, PixelPair ends, std::uint8_t colour);
void fillPixels(ScreenModel& m, PixelPair box, std::uint8_t colour);

// The plane, brought up to date when it is read. Every operation changes the text grid at once; what
// it does to the plane is kept, in order, until a device that shows the screen, an observer's frame
// or the program's reading of the model needs the pixels. A clear forgets all that came before it,
// text that scrolls off the grid is never painted, and a cell written again and again is painted
// once: so a replayed log, whose display is told nothing until its end, and the stream display
// paint none of the frames they run through. Brought up to date, the plane is exactly what painting
// at once makes.
class PendingPlane {
public:
    explicit PendingPlane(ScreenModel& m) : m_(m) {}

    // The glyph of cell `index` changed: it is painted, from the cell as it then is, when the plane
    // is brought up to date.
    void cell(size_t index) {
        if (dirty_[index]) return;
        dirty_[index] = true;
        dirtyCells_.push_back(static_cast<std::uint16_t>(index));
    }
    // The plane filled with `colour` (the grid, cleared in it, needs no painting).
    void clear(std::uint8_t colour) {
        forgetAll();
        ops_.push_back(Op{Op::Kind::Clear, colour, 0, {}, {}});
    }
    // The plane moved up one row of cells; the grid's new last row is painted from its cells.
    void scrollUp() {
        for (std::uint16_t& i : dirtyCells_) {
            dirty_[i] = false;
            i = static_cast<std::uint16_t>(i >= kCols ? i - kCols : kCells);
        }
        std::erase(dirtyCells_, static_cast<std::uint16_t>(kCells));
        for (std::uint16_t i : dirtyCells_) dirty_[i] = true;
        for (size_t i = kCells - kCols; i < kCells; ++i) cell(i);
        if (!ops_.empty() && ops_.back().kind == Op::Kind::Scroll) {
            // After a grid's height of rows scrolled, nothing drawn before is left: every cell is
            // painted from the grid.
            if (++ops_.back().rows >= kRows) {
                if (question_ && !questionPlaneKept_) keepQuestionPlane();
                ops_.clear();
            }
        } else {
            ops_.push_back(Op{Op::Kind::Scroll, 0, 1, {}, {}});
        }
    }
    void line(PixelPair ends, std::uint8_t colour) {
        keepCells();
        ops_.push_back(Op{Op::Kind::Line, colour, 0, {}, ends});
        if (ops_.size() >= kMostKept) bringUpToDate();
    }
    void fill(PixelPair box, std::uint8_t colour) {
        keepCells();
        ops_.push_back(Op{Op::Kind::Fill, colour, 0, {}, box});
        if (ops_.size() >= kMostKept) bringUpToDate();
    }

    // The plane as the operations so far make it.
    void bringUpToDate() {
        if (ops_.empty() && dirtyCells_.empty()) return;
        if (question_ && !questionPlaneKept_) keepQuestionPlane();
        apply(0, ops_.size());
        ops_.clear();
        for (std::uint16_t i : dirtyCells_) {
            dirty_[i] = false;
            paintGlyph(m_, i, m_.cells[i]);
        }
        dirtyCells_.clear();
    }

    // A question begins in a graphics frame: the plane as it is now is the one a refused line goes
    // back to (goBackToQuestion), until the question ends.
    void beginQuestion() {
        keepCells();
        question_ = true;
        questionPlaneKept_ = false;
        questionOps_ = ops_.size();
    }
    void goBackToQuestion() {
        if (questionPlaneKept_) {
            m_.plane = questionPlane_;
            ops_.clear();
        } else {
            ops_.resize(questionOps_);
        }
        for (std::uint16_t i : dirtyCells_) dirty_[i] = false;
        dirtyCells_.clear();
    }
    void endQuestion() { question_ = false; }

private:
    static constexpr size_t kCells = static_cast<size_t>(kRows) * kCols;
    // A frame that draws on and on without a clear is painted as it goes beyond this many
    // operations (1.5 MB of them), so that what is kept stays small.
    static constexpr size_t kMostKept = 65536;
    struct Op {
        enum class Kind : std::uint8_t { Clear, Paint, Line, Fill, Scroll } kind;
        std::uint8_t colour;
        std::uint16_t rows;  // Scroll: rows of cells; Paint: the cell's index
        Cell cell;           // Paint: the cell as it was
        PixelPair pixels;    // Line, Fill
    };

    // The cells waiting to be painted go into the operations, as they are now: what comes next
    // may draw over them.
    void keepCells() {
        for (std::uint16_t i : dirtyCells_) {
            dirty_[i] = false;
            ops_.push_back(Op{Op::Kind::Paint, 0, i, m_.cells[i], {}});
        }
        dirtyCells_.clear();
    }
    // What came before is overwritten whole.
    void forgetAll() {
        if (question_ && !questionPlaneKept_) keepQuestionPlane();
        ops_.clear();
        for (std::uint16_t i : dirtyCells_) dirty_[i] = false;
        dirtyCells_.clear();
    }
    void keepQuestionPlane() {
        apply(0, questionOps_);
        questionPlane_ = m_.plane;
        questionPlaneKept_ = true;
        ops_.erase(ops_.begin(), ops_.begin() + static_cast<std::ptrdiff_t>(questionOps_));
        questionOps_ = 0;
    }
    void apply(size_t from, size_t to) {
        for (size_t k = from; k < to; ++k) {
            const Op& op = ops_[k];
            switch (op.kind) {
                case Op::Kind::Clear: m_.plane.fill(op.colour); break;
                case Op::Kind::Paint: paintGlyph(m_, op.rows, op.cell); break;
                case Op::Kind::Line: rasterLine(m_, op.pixels, op.colour); break;
                case Op::Kind::Fill: fillPixels(m_, op.pixels, op.colour); break;
                case Op::Kind::Scroll: {
                    // The rows moved in are painted from the grid afterwards.
                    const size_t by = static_cast<size_t>(op.rows) * kWidth * kCellHeight;
                    std::move(m_.plane.begin() + static_cast<std::ptrdiff_t>(by), m_.plane.end(), m_.plane.begin());
                    break;
                }
            }
        }
    }

    ScreenModel& m_;
    std::vector<Op> ops_;
    std::array<bool, kCells> dirty_{};
    std::vector<std::uint16_t> dirtyCells_;
    bool question_ = false;
    bool questionPlaneKept_ = false;
    size_t questionOps_ = 0;
    std::array<std::uint8_t, kWidth * kHeight> questionPlane_{};
};

}  // namespace

struct Screen::Impl {
    explicit Impl(ScreenModel& m) : plane(m) {}
    std::vector<ScreenObserver*> observers;
    std::uint64_t snapshotVersion = 0;
    PendingPlane plane;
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
    : language_(language), device_(std::move(device)), impl_(std::make_unique<Impl>(model_)) {
    model_.fg = 7;
    model_.bg = 0;
}

// A device that shows the last screen as it goes (a key log whose program ended inside the replay)
// gets it up to date.
Screen::~Screen() { impl_->plane.bringUpToDate(); }

void Screen::observe(ScreenObserver& observer) { impl_->observers.push_back(&observer); }

// Every change of what is shown: a new version (a snapshot is taken only of a screen that changed)
// and the device told, which may show it.
void Screen::changed() {
    ++model_.version;
    device_->changed(shown());
}

// The model, its plane up to date when the device shows it.
const ScreenModel& Screen::shown() {
    if (device_->shows()) impl_->plane.bringUpToDate();
    return model_;
}

const ScreenModel& Screen::model() const {
    impl_->plane.bringUpToDate();
    return model_;
}

// ---- helpers that change the model ----------------------------------------------------------

namespace {

void paintGlyph(ScreenModel& m, size_t index, Cell cell) {
    const auto& glyph = kFont8x14[cell.ch];
    const int x0 = static_cast<int>(index % kCols) * kCellWidth, y0 = static_cast<int>(index / kCols) * kCellHeight;
    for (int y = 0; y < kCellHeight; ++y) {
        std::uint8_t bits = glyph[static_cast<size_t>(y)];
        std::uint8_t* p = &m.plane[static_cast<size_t>((y0 + y) * kWidth + x0)];
        for (int x = 0; x < kCellWidth; ++x) p[x] = (bits & (0x80 >> x)) ? cell.fg : cell.bg;
    }
}

void setCell(ScreenModel& m, PendingPlane& plane, int r, int c, std::uint8_t ch) {
    const auto index = static_cast<size_t>((r - 1) * kCols + (c - 1));
    m.cells[index] = Cell{ch, static_cast<std::uint8_t>(m.fg), static_cast<std::uint8_t>(m.bg)};
    plane.cell(index);
}

// The grid moves up a row and gets a blank last row in the current colours; so does the plane.
void scrollUp(ScreenModel& m, PendingPlane& plane) {
    std::move(m.cells.begin() + kCols, m.cells.end(), m.cells.begin());
    Cell blank{' ', static_cast<std::uint8_t>(m.fg), static_cast<std::uint8_t>(m.bg)};
    std::fill(m.cells.end() - kCols, m.cells.end(), blank);
    plane.scrollUp();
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

// The pixels a line ends at; none for a line with an end that is not finite, or one far off the
// plane that misses it.
std::optional<PixelPair> lineEnds(double fx1, double fy1, double fx2, double fy2) {
    if (!std::isfinite(fx1) || !std::isfinite(fy1) || !std::isfinite(fx2) || !std::isfinite(fy2)) return {};
    const double far = 30000;
    if (std::fabs(fx1) > far || std::fabs(fy1) > far || std::fabs(fx2) > far || std::fabs(fy2) > far) {
        if (!clip(fx1, fy1, fx2, fy2)) return {};
    }
    return PixelPair{static_cast<std::int32_t>(toPixel(fx1)), static_cast<std::int32_t>(toPixel(fy1)),
                     static_cast<std::int32_t>(toPixel(fx2)), static_cast<std::int32_t>(toPixel(fy2))};
}

void rasterLine(ScreenModel& m, PixelPair ends, std::uint8_t colour) {
    long x1 = ends.x1, y1 = ends.y1, x2 = ends.x2, y2 = ends.y2;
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

// The pixels a filled box covers, x1..x2 and y1..y2 inclusive (one off the plane at most); none
// for a box whose corners are not finite.
std::optional<PixelPair> fillArea(double fx1, double fy1, double fx2, double fy2) {
    if (!std::isfinite(fx1) || !std::isfinite(fy1) || !std::isfinite(fx2) || !std::isfinite(fy2)) return {};
    auto clampPixel = [](double v, int hi) {
        return static_cast<std::int32_t>(std::clamp<double>(std::nearbyint(v), -1.0, double(hi)));
    };
    return PixelPair{clampPixel(std::min(fx1, fx2), kWidth), clampPixel(std::min(fy1, fy2), kHeight),
                     clampPixel(std::max(fx1, fx2), kWidth), clampPixel(std::max(fy1, fy2), kHeight)};
}

void fillPixels(ScreenModel& m, PixelPair box, std::uint8_t colour) {
    for (long y = std::max(0, box.y1); y <= std::min(kHeight - 1, box.y2); ++y)
        for (long x = std::max(0, box.x1); x <= std::min(kWidth - 1, box.x2); ++x)
            m.plane[static_cast<size_t>(y * kWidth + x)] = colour;
}

void rasterFill(ScreenModel& m, PendingPlane& plane, double fx1, double fy1, double fx2, double fy2,
                std::uint8_t colour) {
    const std::optional<PixelPair> area = fillArea(fx1, fy1, fx2, fy2);
    if (!area) return;
    plane.fill(*area, colour);
    const long x1 = area->x1, y1 = area->y1, x2 = area->x2, y2 = area->y2;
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
    impl_->plane.clear(static_cast<std::uint8_t>(model_.bg));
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
static void advanceRow(ScreenModel& m, PendingPlane& plane) {
    m.col = 1;
    if (m.row == kRows) scrollUp(m, plane);
    else ++m.row;
}

void Screen::newline() {
    advanceRow(model_, impl_->plane);
    impl_->lineBreak();
    changed();
}

// Puts one CP866 byte at the cursor; a cursor past the last column wraps first.
static void putByte(ScreenModel& m, PendingPlane& plane, std::uint8_t ch, bool& wrapped) {
    wrapped = false;
    if (m.col > kCols) {
        advanceRow(m, plane);
        wrapped = true;
    }
    setCell(m, plane, m.row, m.col, ch);
    ++m.col;
}

void Screen::print(std::string_view utf8) {
    std::string bytes = toCp866(utf8);
    if (bytes.empty()) return;
    std::string run;
    for (char c : bytes) {
        bool wrapped = false;
        putByte(model_, impl_->plane, static_cast<std::uint8_t>(c), wrapped);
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
    int row, col;
    PendingPlane& plane;  // keeps the plane as it was
    BeforeQuestion(const ScreenModel& m, PendingPlane& p) : cells(m.cells), row(m.row), col(m.col), plane(p) {
        plane.beginQuestion();
    }
    ~BeforeQuestion() { plane.endQuestion(); }
    BeforeQuestion(const BeforeQuestion&) = delete;
    BeforeQuestion& operator=(const BeforeQuestion&) = delete;
};

Screen::TypedLine Screen::editLine() {
    TypedLine line;
    model_.lineInput = true;
    changed();
    while (true) {
        const int key = device_->readKey(shown());
        impl_->key(key, false);
        if (key == kKeyEnter) break;
        if (key == kKeyBackspace || key == 127) {
            if (line.text.empty()) continue;
            line.text.pop_back();
            if (model_.col > kCols) model_.col = kCols;
            else if (model_.col > 1) --model_.col;
            else if (model_.row > 1) --model_.row, model_.col = kCols;
            setCell(model_, impl_->plane, model_.row, model_.col, ' ');
        } else {
            if (line.text.size() >= kMaxLineLength) {
                line.overlong = true;
                continue;
            }
            line.text.push_back(static_cast<char>(key));
            bool wrapped = false;
            putByte(model_, impl_->plane, static_cast<std::uint8_t>(key), wrapped);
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
    impl_->plane.goBackToQuestion();
    model_.row = before->row;
    model_.col = before->col;
    changed();
    return notice;
}

std::vector<float> Screen::readNumbers(std::string_view prompt, int count, ReadOptions options) {
    // In a graphics frame a refused line does not scroll the picture: the screen goes back to what
    // it was before the question, and the notice and the question again take the question's place.
    std::unique_ptr<BeforeQuestion> before;
    if (model_.mode == ScreenMode::Graphics) before = std::make_unique<BeforeQuestion>(model_, impl_->plane);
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
    const int key = device_->readKey(shown());
    impl_->key(key, true);
    return key;
}

void Screen::wait(double seconds) {
    if (seconds > 0) device_->sleep(seconds, shown());
}

// ---- graphics ---------------------------------------------------------------------------------

namespace {

enum class Shape { Line, Box, FilledBox };

void line(PendingPlane& plane, double x1, double y1, double x2, double y2, std::uint8_t colour) {
    if (const std::optional<PixelPair> ends = lineEnds(x1, y1, x2, y2)) plane.line(*ends, colour);
}

// Draws one line or box between two points, either of them relative to the point before it, and
// makes the second point the last point.
void drawShape(ScreenModel& m, PendingPlane& plane, At from, At to, int colour, Shape shape) {
    double x1 = from.relative ? m.lastX + from.x : from.x;
    double y1 = from.relative ? m.lastY + from.y : from.y;
    double x2 = to.relative ? x1 + to.x : to.x;
    double y2 = to.relative ? y1 + to.y : to.y;
    auto c = static_cast<std::uint8_t>(colour < 0 ? m.fg : clampColour(colour));
    switch (shape) {
        case Shape::Line: line(plane, x1, y1, x2, y2, c); break;
        case Shape::Box:
            line(plane, x1, y1, x2, y1, c);
            line(plane, x2, y1, x2, y2, c);
            line(plane, x2, y2, x1, y2, c);
            line(plane, x1, y2, x1, y1, c);
            break;
        case Shape::FilledBox: rasterFill(m, plane, x1, y1, x2, y2, c); break;
    }
    m.lastX = x2;
    m.lastY = y2;
}

}  // namespace

void Screen::line(At from, At to, int colour) {
    drawShape(model_, impl_->plane, from, to, colour, Shape::Line);
    changed();
}

void Screen::line(double x1, double y1, double x2, double y2, int colour) { line(at(x1, y1), at(x2, y2), colour); }

void Screen::lineTo(At to, int colour) { line(rel(0, 0), to, colour); }

void Screen::box(At from, At to, int colour) {
    drawShape(model_, impl_->plane, from, to, colour, Shape::Box);
    changed();
}

void Screen::box(double x1, double y1, double x2, double y2, int colour) { box(at(x1, y1), at(x2, y2), colour); }

void Screen::fillBox(At from, At to, int colour) {
    drawShape(model_, impl_->plane, from, to, colour, Shape::FilledBox);
    changed();
}

void Screen::fillBox(double x1, double y1, double x2, double y2, int colour) {
    fillBox(at(x1, y1), at(x2, y2), colour);
}

// ---- snapshots --------------------------------------------------------------------------------

void Screen::snapshot() {
    if (model_.version == impl_->snapshotVersion) return;
    impl_->snapshotVersion = model_.version;
    for (ScreenObserver* o : impl_->observers)
        if (o->takesFrames()) impl_->plane.bringUpToDate();
    for (ScreenObserver* o : impl_->observers) o->snapshot(model_);
}

}  // namespace tvlab
