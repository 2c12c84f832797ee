// Area-averaging scaler of the plane into the window's 4:3 picture.
#include "services/scaler/picture_scaler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "services/screen.h"

namespace tvlab {

PixelRect pictureRect(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    int w, h;
    if (windowWidth * 3 <= windowHeight * 4) {
        w = windowWidth;
        h = std::max(1, (windowWidth * 3 + 2) / 4);
    } else {
        h = windowHeight;
        w = std::max(1, (windowHeight * 4 + 1) / 3);
    }
    w = std::min(w, windowWidth);
    h = std::min(h, windowHeight);
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

namespace {

// Whether two rows of the plane are the same, eight pixels at a time (the browser build's memcmp
// goes byte by byte, and the page compares the whole plane at every animation step).
bool sameRow(const std::uint8_t* a, const std::uint8_t* b) {
    static_assert(kWidth % 8 == 0);
    for (int x = 0; x < kWidth; x += 8) {
        std::uint64_t wa, wb;
        std::memcpy(&wa, a + x, 8);
        std::memcpy(&wb, b + x, 8);
        if (wa != wb) return false;
    }
    return true;
}

}  // namespace

PixelRect differingRect(const std::uint8_t* plane, const std::uint8_t* shown) {
    int top = -1, bottom = -1, left = kWidth, right = -1;
    for (int y = 0; y < kHeight; ++y) {
        const std::uint8_t* a = plane + static_cast<size_t>(y * kWidth);
        const std::uint8_t* b = shown + static_cast<size_t>(y * kWidth);
        if (sameRow(a, b)) continue;
        if (top < 0) top = y;
        bottom = y;
        int l = 0, r = kWidth - 1;
        while (a[l] == b[l]) ++l;
        while (a[r] == b[r]) --r;
        left = std::min(left, l);
        right = std::max(right, r);
    }
    if (top < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// Window pixel d covers the plane interval [d*S/D, (d+1)*S/D). Lengths are counted in units of
// 1/D of a plane pixel, so the shares are exact fractions before they are rounded to 1/256.
void PictureScaler::Axis::build(int planeSize, int windowSize) {
    first.assign(static_cast<size_t>(windowSize), 0);
    count.assign(static_cast<size_t>(windowSize), 0);
    offset.assign(static_cast<size_t>(windowSize), 0);
    weights.clear();
    lowestWindow.assign(static_cast<size_t>(planeSize), windowSize);
    highestWindow.assign(static_cast<size_t>(planeSize), -1);
    const long long S = planeSize, D = windowSize;
    for (int d = 0; d < windowSize; ++d) {
        const long long a = d * S, b = (d + 1) * S;
        const int s0 = static_cast<int>(a / D), s1 = static_cast<int>((b - 1) / D);
        first[static_cast<size_t>(d)] = s0;
        count[static_cast<size_t>(d)] = s1 - s0 + 1;
        offset[static_cast<size_t>(d)] = static_cast<int>(weights.size());
        int given = 0;
        for (int s = s0; s <= s1; ++s) {
            const long long overlap = std::min(b, (s + 1) * D) - std::max(a, s * D);
            int share = static_cast<int>((overlap * 256 + S / 2) / S);
            if (s == s1) share = 256 - given;  // the shares of one window pixel add up to one
            given += share;
            weights.push_back(static_cast<std::uint16_t>(share));
            lowestWindow[static_cast<size_t>(s)] = std::min(lowestWindow[static_cast<size_t>(s)], d);
            highestWindow[static_cast<size_t>(s)] = std::max(highestWindow[static_cast<size_t>(s)], d);
        }
    }
}

void PictureScaler::configure(int frameWidth, int frameHeight) {
    frameWidth_ = std::max(0, frameWidth);
    frameHeight_ = std::max(0, frameHeight);
    picture_ = pictureRect(frameWidth_, frameHeight_);
    if (picture_.empty()) return;
    across_.build(kWidth, picture_.w);
    down_.build(kHeight, picture_.h);
}

PixelRect PictureScaler::reach(PixelRect dirty) const {
    if (picture_.empty()) return {};
    const int x0 = std::max(0, dirty.x), y0 = std::max(0, dirty.y);
    const int x1 = std::min(kWidth, dirty.x + dirty.w) - 1, y1 = std::min(kHeight, dirty.y + dirty.h) - 1;
    if (x1 < x0 || y1 < y0) return {};
    const int dx0 = across_.lowestWindow[static_cast<size_t>(x0)];
    const int dx1 = across_.highestWindow[static_cast<size_t>(x1)];
    const int dy0 = down_.lowestWindow[static_cast<size_t>(y0)];
    const int dy1 = down_.highestWindow[static_cast<size_t>(y1)];
    return {picture_.x + dx0, picture_.y + dy0, dx1 - dx0 + 1, dy1 - dy0 + 1};
}

PixelRect PictureScaler::paint(const std::uint8_t* plane, const std::array<std::uint32_t, 16>& palette,
                               PixelRect dirty, std::uint32_t* frame) {
    return paint(plane, palette, dirty, FrameView{frame, 0, 0, frameWidth_});
}

PixelRect PictureScaler::paint(const std::uint8_t* plane, const std::array<std::uint32_t, 16>& palette,
                               PixelRect dirty, FrameView view) {
    const PixelRect area = reach(dirty);
    if (area.empty()) return {};
    // Picture columns and rows painted, and the plane rows they read.
    const int dx0 = area.x - picture_.x, dy0 = area.y - picture_.y;
    const int dy1 = dy0 + area.h - 1;
    const int sy0 = down_.first[static_cast<size_t>(dy0)];
    const int sy1 = down_.first[static_cast<size_t>(dy1)] + down_.count[static_cast<size_t>(dy1)] - 1;
    const int dx1 = dx0 + area.w - 1;
    const int columns = area.w;

    std::array<std::uint32_t, 16> red{}, green{}, blue{};
    for (size_t i = 0; i < 16; ++i) {
        red[i] = (palette[i] >> 16) & 0xFF;
        green[i] = (palette[i] >> 8) & 0xFF;
        blue[i] = palette[i] & 0xFF;
    }

    // Across: each plane row needed, filtered to the window columns (channel sums of 8.8 bits).
    rowSums_.resize(static_cast<size_t>((sy1 - sy0 + 1) * columns * 3));
    for (int sy = sy0; sy <= sy1; ++sy) {
        const std::uint8_t* src = plane + static_cast<size_t>(sy) * kWidth;
        std::uint32_t* out = &rowSums_[static_cast<size_t>((sy - sy0) * columns * 3)];
        for (int dx = dx0; dx <= dx1; ++dx, out += 3) {
            const size_t d = static_cast<size_t>(dx);
            const std::uint8_t* s = src + across_.first[d];
            const std::uint16_t* w = &across_.weights[static_cast<size_t>(across_.offset[d])];
            std::uint32_t r = 0, g = 0, b = 0;
            for (int k = 0; k < across_.count[d]; ++k) {
                const size_t c = s[k] & 15;
                r += w[k] * red[c];
                g += w[k] * green[c];
                b += w[k] * blue[c];
            }
            out[0] = r, out[1] = g, out[2] = b;
        }
    }

    // Down: each window row from the filtered plane rows it covers.
    for (int dy = dy0; dy <= dy1; ++dy) {
        const size_t d = static_cast<size_t>(dy);
        const int n = down_.count[d];
        const std::uint16_t* w = &down_.weights[static_cast<size_t>(down_.offset[d])];
        const std::uint32_t* rows = &rowSums_[static_cast<size_t>((down_.first[d] - sy0) * columns * 3)];
        std::uint32_t* dst = view.pixels + static_cast<size_t>(picture_.y + dy - view.y) * static_cast<size_t>(view.stride) +
                             static_cast<size_t>(picture_.x + dx0 - view.x);
        for (int i = 0; i < columns; ++i) {
            std::uint32_t r = 0, g = 0, b = 0;
            const std::uint32_t* p = rows + i * 3;
            for (int k = 0; k < n; ++k, p += static_cast<size_t>(columns) * 3) {
                r += w[k] * p[0];
                g += w[k] * p[1];
                b += w[k] * p[2];
            }
            dst[i] = (((r + 32768) >> 16) << 16) | (((g + 32768) >> 16) << 8) | ((b + 32768) >> 16);
        }
    }
    return area;
}

void PictureScaler::paintAll(const std::uint8_t* plane, const std::array<std::uint32_t, 16>& palette,
                             std::uint32_t* frame) {
    std::fill(frame, frame + static_cast<size_t>(frameWidth_) * static_cast<size_t>(frameHeight_), 0u);
    paint(plane, palette, {0, 0, kWidth, kHeight}, frame);
}

}  // namespace tvlab
