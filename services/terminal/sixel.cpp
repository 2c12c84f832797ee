// The terminal's answers about its graphics, and graphics frames as sixel images.
#include "services/terminal/sixel.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "services/core/clock.h"
#include "services/core/picture.h"
#include "services/screen.h"

namespace tvlab {

namespace {

// The numbers of a control sequence's parameters ("64;4;22" gives 64, 4, 22; an empty one is 0).
std::vector<int> numbers(std::string_view params) {
    // The result holds at least one number, because empty parameters still push a 0. takeAnswer
    // relies on this when it skips the first attribute.
    std::vector<int> out;
    while (true) {
        // Without a further ';' find gives npos, which the minimum turns into the end of the text,
        // so the last field is read like the others.
        const size_t end = std::min(params.find(';'), params.size());
        int value = 0;
        // from_chars leaves value at 0 when the field is empty, does not begin with a number or
        // overflows an int, so a malformed answer yields a 0.
        std::from_chars(params.data(), params.data() + end, value);
        out.push_back(value);
        if (end == params.size()) break;
        params.remove_prefix(end + 1);
    }
    return out;
}

}  // namespace

// ---- the answers ------------------------------------------------------------------------------

void TerminalAnswers::feed(unsigned char byte) {
    // The length of sequence_ is the state: empty means plain keys, one byte means ESC was seen,
    // and more means a control sequence is being collected.
    if (sequence_.empty()) {
        if (byte == 0x1b) sequence_.push_back('\x1b');
        else keys_.push_back(static_cast<char>(byte));
        return;
    }
    if (sequence_.size() == 1) {  // after ESC: only a control sequence (ESC [) can be an answer
        if (byte == '[') {
            sequence_.push_back('[');
            return;
        }
        // The held ESC was a key. The byte after it is fed again with sequence_ empty, so in ESC
        // ESC [ the first ESC goes to the keys and the second starts a sequence.
        keys_ += sequence_;
        sequence_.clear();
        feed(byte);
        return;
    }
    if (byte >= 0x20 && byte <= 0x3F) {  // parameters and intermediates
        sequence_.push_back(static_cast<char>(byte));
        return;
    }
    if (byte >= 0x40 && byte <= 0x7E) {  // the final byte
        sequence_.push_back(static_cast<char>(byte));
        // A control sequence that is no answer, such as the arrow key ESC [ A, goes to the keys
        // whole and in its place.
        if (!takeAnswer()) keys_ += sequence_;
        sequence_.clear();
        return;
    }
    // A control byte or one above 0x7E cannot stand inside a sequence. What was held becomes keys,
    // and the byte itself may be the ESC that starts the next sequence.
    keys_ += sequence_;  // not a control sequence after all
    sequence_.clear();
    feed(byte);
}

void TerminalAnswers::finish() {
    // A lone ESC key press is still held here, since only the next byte could have told it from an
    // answer.
    keys_ += sequence_;
    sequence_.clear();
}

bool TerminalAnswers::takeAnswer() {
    // Called only with a complete sequence of at least three bytes: ESC, [ and the final byte.
    // Dropping those three leaves the parameters, so ESC [ 6;16;8t gives "6;16;8".
    const char final = sequence_.back();
    std::string_view params(sequence_);
    params = params.substr(2, params.size() - 3);
    if (final == 'c' && !params.empty() && params[0] == '?') {  // primary device attributes
        const std::vector<int> attributes = numbers(params.substr(1));
        graphics_.answered = true;
        // The first number is the terminal's class and not a feature, so the search for 4 starts
        // at the second: ?64;4;22c has sixel graphics, ?4c does not.
        graphics_.sixel = std::find(attributes.begin() + 1, attributes.end(), 4) != attributes.end();
        return true;
    }
    if (final == 't' && params.substr(0, 2) == "6;") {  // cell size: 6 ; height ; width
        const std::vector<int> size = numbers(params.substr(2));
        // The height comes first in the answer but the width first in believableCell: 6;16;8t is a
        // cell 8 wide and 16 high. A size of 0;0 counts as not told and leaves the defaults, while
        // a positive number out of bounds marks the answer unbelievable.
        if (size.size() == 2 && believableCell(size[1], size[0])) {
            graphics_.cellHeight = size[0];
            graphics_.cellWidth = size[1];
            graphics_.cellSizeTold = true;
        } else if (size.size() == 2 && (size[0] > 0 || size[1] > 0)) {
            graphics_.unbelievable = true;
        }
        // Even an answer that is not believed is consumed, or its bytes would turn up as typed
        // keys.
        return true;
    }
    if (final == 'S' && params.substr(0, 3) == "?1;") {  // colour registers: ?1 ; status ; count
        // Status 0 means success. The count is capped at 256 because a pixel's colour index is one
        // byte; a failed or malformed answer keeps the default.
        const std::vector<int> answer = numbers(params.substr(3));
        if (answer.size() == 2 && answer[0] == 0 && answer[1] >= 2)
            graphics_.colourRegisters = std::min(answer[1], 256);
        return true;
    }
    if (final == 'S' && params.substr(0, 3) == "?2;") {  // largest image: ?2 ; status ; width ; height
        const std::vector<int> answer = numbers(params.substr(3));
        // A size counts only with status 0 and both sides positive, since 0 stands for "not told"
        // in these fields.
        if (answer.size() == 3 && answer[0] == 0 && answer[1] > 0 && answer[2] > 0) {
            graphics_.largestWidth = answer[1];
            graphics_.largestHeight = answer[2];
        }
        return true;
    }
    return false;
}

TerminalGraphics askTerminalGraphics(int in, int out, int timeoutMs, std::string& typedKeys) {
    TerminalAnswers answers;
    size_t done = 0;
    const size_t size = sizeof kGraphicsQuestions - 1;
    while (done < size) {
        const ssize_t n = ::write(out, kGraphicsQuestions + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        done += static_cast<size_t>(n);
    }
    // The terminal's time: counted on the steady clock whatever clock paces the display, so that a
    // test's clock never gives up on a terminal that is only slow to answer.
    Clock& clock = steadyClock();
    const double deadline = clock.now() + timeoutMs / 1000.0;
    while (!answers.attributesSeen()) {
        const double left = clock.blockFor(deadline);
        if (left <= 0) break;
        pollfd p{in, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(std::ceil(left * 1000)));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        unsigned char buffer[256];
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the end of input is met again, and reported, when keys are read
        for (ssize_t i = 0; i < n; ++i) answers.feed(buffer[i]);
    }
    answers.finish();
    typedKeys += answers.keys();
    return answers.graphics();
}

// Only the exact texts "1" and "0" count; another value is treated as if the variable were not
// set.
int sixelOverride() {
    const char* value = std::getenv("TVLAB_SIXEL");
    if (!value) return -1;
    if (!std::strcmp(value, "1")) return 1;
    if (!std::strcmp(value, "0")) return 0;
    return -1;
}

// ---- the images -------------------------------------------------------------------------------

namespace {

// The squared distance is enough to compare colours, and its largest value, 3 * 255 * 255 =
// 195075, fits an int.
int distance(std::uint32_t a, std::uint32_t b) {
    const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
    const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
    const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

// A colour channel as a sixel colour definition has it: a percentage.
int percentOf(std::uint32_t colour, int shift) {
    return (static_cast<int>((colour >> shift) & 0xFF) * 100 + 127) / 255;
}

// Appends `count` times the sixel character `c`, repeated as "!count c" where that is shorter.
void appendRun(std::string& out, char c, int count) {
    if (count > 3) out += "!" + std::to_string(count) + c;
    else out.append(static_cast<size_t>(count), c);
}

// A colour between two others, per channel: `share` thirds (or halves) of the way from a to b.
std::uint32_t between(std::uint32_t a, std::uint32_t b, int share, int parts) {
    std::uint32_t mixed = 0;
    for (int shift : {16, 8, 0}) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        const int c = (ca * (parts - share) + cb * share + parts / 2) / parts;
        mixed |= static_cast<std::uint32_t>(c) << shift;
    }
    return mixed;
}

}  // namespace

std::vector<std::uint32_t> registerColours(int registers) {
    std::vector<std::uint32_t> colours(kPalette.begin(), kPalette.end());
    const int parts = registers >= 256 ? 3 : registers >= 136 ? 2 : 0;
    if (parts == 0) return colours;
    for (size_t a = 0; a < kPalette.size(); ++a)
        for (size_t b = a + 1; b < kPalette.size(); ++b)
            for (int share = 1; share < parts; ++share)
                colours.push_back(between(kPalette[a], kPalette[b], share, parts));
    return colours;
}

namespace {}  // namespace

PixelRect SixelEncoder::paint(const std::uint8_t* plane, int areaWidth, int areaHeight, PixelRect dirty) {
    if (areaWidth <= 0 || areaHeight <= 0) return {};
    // A new area size needs the scaler set up again and a new frame, and then everything is
    // painted whatever `dirty` says, as the old pixels belong to another scale.
    const bool fresh = scaler_.frameWidth() != areaWidth || scaler_.frameHeight() != areaHeight;
    if (fresh) {
        scaler_.configure(areaWidth, areaHeight);
        frame_.assign(static_cast<size_t>(areaWidth) * static_cast<size_t>(areaHeight), 0);
    }
    if (fresh || dirty.empty()) {
        scaler_.paintAll(plane, kPalette, frame_.data());
        return {0, 0, areaWidth, areaHeight};
    }
    return scaler_.paint(plane, kPalette, dirty, frame_.data());
}

void SixelEncoder::useRegisters(int registers) {
    registers = std::clamp(registers, 2, 256);
    const std::vector<std::uint32_t> colours = registerColours(registers);
    if (colours == colours_) return;
    colours_ = colours;
    nearest_.clear();
}

std::uint8_t SixelEncoder::registerOf(std::uint32_t colour) {
    auto [at, added] = nearest_.try_emplace(colour, 0);
    if (added) {
        size_t best = 0;
        for (size_t k = 1; k < colours_.size(); ++k)
            if (distance(colour, colours_[k]) < distance(colour, colours_[best])) best = k;
        at->second = static_cast<std::uint8_t>(best);
    }
    return at->second;
}

std::string SixelEncoder::encode(PixelRect part, int registers) {
    const int areaWidth = scaler_.frameWidth();
    part.w = std::min(part.w, areaWidth - part.x);
    part.h = std::min(part.h, scaler_.frameHeight() - part.y);
    if (part.empty() || part.x < 0 || part.y < 0) return {};
    useRegisters(registers);
    // Each pixel in its register; runs of one colour are the rule.
    indices_.resize(static_cast<size_t>(part.w) * static_cast<size_t>(part.h));
    std::array<bool, 256> used{};
    std::uint32_t last = frame_[static_cast<size_t>(part.y * areaWidth + part.x)] + 1;
    std::uint8_t lastRegister = 0;
    for (int y = 0; y < part.h; ++y) {
        const std::uint32_t* row = &frame_[static_cast<size_t>((part.y + y) * areaWidth + part.x)];
        std::uint8_t* out = &indices_[static_cast<size_t>(y * part.w)];
        for (int x = 0; x < part.w; ++x) {
            if (row[x] != last) {
                last = row[x];
                lastRegister = registerOf(last);
                used[lastRegister] = true;
            }
            out[x] = lastRegister;
        }
    }
    // A sixel image: its zero bits leave the screen as it is (P2 = 1), so that it may end on any
    // pixel row, and every pixel is drawn in its colour; the raster is its size. With 16 registers
    // or fewer the 16 of the palette are defined in their own; else the colours it uses, each in its
    // register, so that a terminal whose images share registers keeps the colours of those shown.
    std::string image = "\x1bP0;1q\"1;1;" + std::to_string(part.w) + ";" + std::to_string(part.h);
    for (size_t k = 0; k < colours_.size(); ++k)
        if (used[k] || colours_.size() <= 16)
            image += "#" + std::to_string(k) + ";2;" + std::to_string(percentOf(colours_[k], 16)) + ";" +
                     std::to_string(percentOf(colours_[k], 8)) + ";" + std::to_string(percentOf(colours_[k], 0));
    // Each sixel row (six pixel rows) as one line of sixels per colour it holds, from its first
    // column to its last, run-length encoded; "$" goes back for the next colour, "-" down a row.
    const auto w = static_cast<size_t>(part.w);
    if (lines_.size() < 256) lines_.resize(256);
    for (int band = 0; band < part.h; band += 6) {
        std::array<int, 256> firstX, lastX;
        firstX.fill(part.w);
        lastX.fill(-1);
        std::vector<std::uint8_t> inBand;
        for (int k = 0; k < 6 && band + k < part.h; ++k) {
            const std::uint8_t* row = &indices_[static_cast<size_t>(band + k) * w];
            for (int x = 0; x < part.w; ++x) {
                const std::uint8_t c = row[x];
                if (lastX[c] < 0) {
                    inBand.push_back(c);
                    lines_[c].assign(w, 0);
                }
                firstX[c] = std::min(firstX[c], x);
                lastX[c] = std::max(lastX[c], x);
                lines_[c][static_cast<size_t>(x)] |= static_cast<std::uint8_t>(1 << k);
            }
        }
        std::sort(inBand.begin(), inBand.end());
        for (size_t n = 0; n < inBand.size(); ++n) {
            const std::uint8_t c = inBand[n];
            image += "#" + std::to_string(c);
            const std::vector<std::uint8_t>& line = lines_[c];
            appendRun(image, '?', firstX[c]);
            for (int x = firstX[c]; x <= lastX[c];) {
                int to = x;
                while (to <= lastX[c] && line[static_cast<size_t>(to)] == line[static_cast<size_t>(x)]) ++to;
                appendRun(image, static_cast<char>(63 + line[static_cast<size_t>(x)]), to - x);
                x = to;
            }
            if (n + 1 < inBand.size()) image += "$";
        }
        if (band + 6 < part.h) image += "-";
    }
    return image + "\x1b\\";
}

PixelRect SixelEncoder::repaint(const std::uint8_t* plane, PixelRect dirty, int registers) {
    const PixelRect reach = scaler_.reach(dirty);
    if (reach.empty()) return {};
    useRegisters(registers);
    const int areaWidth = scaler_.frameWidth();
    before_.resize(static_cast<size_t>(reach.w) * static_cast<size_t>(reach.h));
    for (int y = 0; y < reach.h; ++y) {
        const std::uint32_t* row = &frame_[static_cast<size_t>((reach.y + y) * areaWidth + reach.x)];
        std::copy(row, row + reach.w, &before_[static_cast<size_t>(y * reach.w)]);
    }
    scaler_.paint(plane, kPalette, dirty, frame_.data());
    int x0 = reach.w, y0 = reach.h, x1 = -1, y1 = -1;
    for (int y = 0; y < reach.h; ++y) {
        const std::uint32_t* now = &frame_[static_cast<size_t>((reach.y + y) * areaWidth + reach.x)];
        const std::uint32_t* was = &before_[static_cast<size_t>(y * reach.w)];
        for (int x = 0; x < reach.w; ++x)
            if (now[x] != was[x] && registerOf(now[x]) != registerOf(was[x])) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return {};
    return {reach.x + x0, reach.y + y0, x1 - x0 + 1, y1 - y0 + 1};
}

std::vector<std::uint32_t> SixelEncoder::registerImage(const std::uint8_t* plane, int areaWidth, int areaHeight,
                                                       int registers) {
    if (paint(plane, areaWidth, areaHeight).empty()) return {};
    useRegisters(registers);
    std::vector<std::uint32_t> image(frame_.size());
    for (size_t i = 0; i < frame_.size(); ++i) image[i] = colours_[registerOf(frame_[i])];
    return image;
}

std::string SixelEncoder::encode(const std::uint8_t* plane, int areaWidth, int areaHeight, int registers) {
    if (paint(plane, areaWidth, areaHeight).empty()) return {};
    return encode(PixelRect{0, 0, areaWidth, areaHeight}, registers);
}

// ---- the pictures of the terminal display ----------------------------------------------------

namespace {

// The rows of cells a picture may take: all of the grid's, but where the grid's last row is the
// terminal's last (or the terminal does not say how many it has).
int pictureRows(int terminalRows) { return terminalRows > kRows ? kRows : kRows - 1; }

// A band is sent whole when the bands together would be most of the picture.
constexpr int kWholeShare = 2;  // more than a half

int roundDown(int v, int step) { return v / step * step; }

}  // namespace

// The default cell of 8x16 is good enough to size a picture but not to place a band, so bands wait
// for a cell size the terminal told.
SixelPictures::SixelPictures(const TerminalGraphics& graphics, int terminalRows)
    : graphics_(graphics), placeable_(graphics.cellSizeTold), terminalRows_(terminalRows) {}

int SixelPictures::areaWidth() const {
    int width = std::min(kCols * graphics_.cellWidth, kLargestPictureWidth);
    if (graphics_.largestWidth > 0) width = std::min(width, graphics_.largestWidth);
    return width;
}

// On a terminal of 25 rows with cells 16 pixels high the picture gets 24 rows, 384 pixels, before
// the two limits apply. A largest height of 0 sets no limit.
int SixelPictures::areaHeight() const {
    int height = std::min(pictureRows(terminalRows_) * graphics_.cellHeight, kLargestPictureHeight);
    if (graphics_.largestHeight > 0) height = std::min(height, graphics_.largestHeight);
    return height;
}

// Paints the rows of the plane that changed since the picture shown, and returns the rectangles of
// the area to send again: for each run of changed plane rows, the area pixels whose colour changed,
// from the corner of the cell the rectangle is placed at; rectangles that meet are one.
std::vector<PixelRect> SixelPictures::changedBands() {
    const int width = areaWidth(), height = areaHeight();
    const int cw = graphics_.cellWidth, ch = graphics_.cellHeight;
    std::vector<PixelRect> bands;
    for (int y = 0; y < kHeight;) {
        auto rowChanged = [&](int row) {
            return std::memcmp(&composed_[static_cast<size_t>(row * kWidth)],
                               &shown_[static_cast<size_t>(row * kWidth)], kWidth) != 0;
        };
        if (!rowChanged(y)) {
            ++y;
            continue;
        }
        int left = kWidth, right = -1, top = y;
        for (; y < kHeight && rowChanged(y); ++y) {
            const std::uint8_t* a = &composed_[static_cast<size_t>(y * kWidth)];
            const std::uint8_t* b = &shown_[static_cast<size_t>(y * kWidth)];
            int l = 0, r = kWidth - 1;
            while (a[l] == b[l]) ++l;
            while (a[r] == b[r]) --r;
            left = std::min(left, l);
            right = std::max(right, r);
        }
        const PixelRect area =
            encoder_.repaint(composed_.data(), {left, top, right - left + 1, y - top}, graphics_.colourRegisters);
        if (area.empty()) continue;  // the pixels keep their colours
        const int x0 = roundDown(area.x, cw), y0 = roundDown(area.y, ch);
        const int x1 = std::min(width, area.x + area.w), y1 = std::min(height, area.y + area.h);
        PixelRect band{x0, y0, x1 - x0, y1 - y0};
        // Bands that meet or overlap are one.
        if (!bands.empty() && bands.back().y + bands.back().h >= band.y) {
            PixelRect& last = bands.back();
            const int left0 = std::min(last.x, band.x), right0 = std::max(last.x + last.w, band.x + band.w);
            const int top0 = std::min(last.y, band.y), bottom = std::max(last.y + last.h, band.y + band.h);
            last = {left0, top0, right0 - left0, bottom - top0};
        } else {
            bands.push_back(band);
        }
    }
    return bands;
}

int SixelPictures::present(const ScreenModel& model, std::string& out) {
    composePicture(model, model.lineInput, composed_);
    if (shownValid_ && composed_ == shown_) return 0;
    const int width = areaWidth(), height = areaHeight();
    int images = 0;
    // Bands only make sense over a picture that is still on the screen and with a known cell size;
    // otherwise the whole picture is sent.
    if (shownValid_ && placeable_) {
        const std::vector<PixelRect> bands = changedBands();
        long long covered = 0;
        for (const PixelRect& b : bands) covered += static_cast<long long>(b.w) * b.h;
        // An area of 640x384 has 245760 pixels, so bands are sent up to 122880 of them, exactly
        // half included. Beyond that the code falls through to the whole picture.
        if (covered * kWholeShare <= static_cast<long long>(width) * height) {
            for (const PixelRect& b : bands) {
                // Terminal rows and columns count from 1: a band at pixel row 16 with cells 16
                // high starts in row 2. The divisions are exact because bands begin on cell
                // boundaries.
                const int row = b.y / graphics_.cellHeight + 1, col = b.x / graphics_.cellWidth + 1;
                out += "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
                out += encoder_.encode(b, graphics_.colourRegisters);
                ++images;
            }
            // shown_ may change only after changedBands has compared against it.
            shown_ = composed_;
            return images;
        }
    }
    // Without a dirty rectangle the whole frame is painted, at the present area size, so no
    // earlier paint has to be relied on.
    encoder_.paint(composed_.data(), width, height);
    out += "\x1b[H";
    out += encoder_.encode(PixelRect{0, 0, width, height}, graphics_.colourRegisters);
    shown_ = composed_;
    shownValid_ = true;
    return 1;
}

void SixelPictures::resized(int cellWidth, int cellHeight, int terminalRows) {
    if (believableCell(cellWidth, cellHeight)) {
        graphics_.cellWidth = cellWidth;
        graphics_.cellHeight = cellHeight;
        placeable_ = true;
    } else if (!graphics_.cellSizeTold) {
        placeable_ = false;
    }
    terminalRows_ = terminalRows;
    // The area and the cells may have moved under the old picture, so the next present must not
    // build on it.
    shownValid_ = false;
}

}  // namespace tvlab
