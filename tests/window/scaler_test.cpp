// The 4:3 picture of the plane in a window of any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "services/screen.h"
#include "services/scaler/picture_scaler.h"

namespace tvlab {
namespace {

struct RectCase {
    int windowW, windowH;
    PixelRect expected;
};

TEST(PictureRect, LargestCentredFourByThree) {
    const RectCase cases[] = {
        {1280, 960, {0, 0, 1280, 960}},     // the opening size: exactly 4:3
        {1920, 1080, {240, 0, 1440, 1080}},  // full HD full screen: bars left and right
        {800, 800, {0, 100, 800, 600}},      // a tall window: bars above and below
        {1000, 600, {100, 0, 800, 600}},
        {640, 350, {86, 0, 467, 350}},       // 350 * 4 / 3 = 466.7
        {1366, 728, {197, 0, 971, 728}},     // 728 * 4 / 3 = 970.7
    };
    for (const RectCase& c : cases) {
        EXPECT_EQ(pictureRect(c.windowW, c.windowH), c.expected) << c.windowW << "x" << c.windowH;
    }
}

std::vector<std::uint8_t> randomPlane(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> plane(kWidth * kHeight);
    for (auto& p : plane) p = static_cast<std::uint8_t>(random() % 16);
    return plane;
}

std::uint32_t channel(std::uint32_t rgb, int shift) { return (rgb >> shift) & 0xFF; }

// Checks a painted frame against the plane pixel by pixel: a window pixel whose area lies inside
// one plane pixel shows that pixel's palette colour exactly; one on a boundary has every channel
// between the lowest and highest of the plane pixels it touches; the bars are black. Returns how
// many plane pixels had at least one window pixel of their own.
int checkFrame(const std::vector<std::uint8_t>& plane, const std::vector<std::uint32_t>& frame, int fw, int fh) {
    const PixelRect pic = pictureRect(fw, fh);
    std::vector<bool> seen(kWidth * kHeight, false);
    for (int wy = 0; wy < fh; ++wy) {
        for (int wx = 0; wx < fw; ++wx) {
            const std::uint32_t got = frame[static_cast<size_t>(wy * fw + wx)];
            const int px = wx - pic.x, py = wy - pic.y;
            if (px < 0 || py < 0 || px >= pic.w || py >= pic.h) {
                EXPECT_EQ(got, 0u) << "bar at " << wx << "," << wy;
                if (got != 0) return -1;
                continue;
            }
            // The plane interval of this window pixel: [px*640/w, (px+1)*640/w).
            const int x0 = px * kWidth / pic.w, x1 = ((px + 1) * kWidth - 1) / pic.w;
            const int y0 = py * kHeight / pic.h, y1 = ((py + 1) * kHeight - 1) / pic.h;
            if (x0 == x1 && y0 == y1) {
                const std::uint8_t index = plane[static_cast<size_t>(y0 * kWidth + x0)];
                EXPECT_EQ(got, kPalette[index]) << "window " << wx << "," << wy << " plane " << x0 << "," << y0;
                if (got != kPalette[index]) return -1;
                seen[static_cast<size_t>(y0 * kWidth + x0)] = true;
                continue;
            }
            for (int shift : {0, 8, 16}) {
                std::uint32_t lo = 255, hi = 0;
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        const std::uint32_t c = channel(kPalette[plane[static_cast<size_t>(y * kWidth + x)]], shift);
                        lo = std::min(lo, c), hi = std::max(hi, c);
                    }
                const std::uint32_t c = channel(got, shift);
                EXPECT_TRUE(c >= lo && c <= hi) << "window " << wx << "," << wy;
                if (c < lo || c > hi) return -1;
            }
        }
    }
    return static_cast<int>(std::count(seen.begin(), seen.end(), true));
}

TEST(PictureScaler, EveryWindowPixelComesFromThePlanePixelsItCovers) {
    const std::array<std::array<int, 2>, 6> sizes = {{{1280, 960}, {1920, 1080}, {800, 800}, {1366, 728}, {700, 500}, {400, 300}}};
    const auto plane = randomPlane(7);
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1]);
        PictureScaler scaler;
        scaler.configure(size[0], size[1]);
        EXPECT_EQ(scaler.picture(), pictureRect(size[0], size[1]));
        std::vector<std::uint32_t> frame(static_cast<size_t>(size[0] * size[1]), 0xDEADBEEF);
        scaler.paintAll(plane.data(), kPalette, frame.data());
        const int own = checkFrame(plane, frame, size[0], size[1]);
        // From twice the plane size on, every plane pixel shows unblended somewhere.
        const PixelRect pic = scaler.picture();
        if (pic.w >= 2 * kWidth && pic.h >= 2 * kHeight) EXPECT_EQ(own, kWidth * kHeight);
        else if (pic.w >= kWidth && pic.h >= kHeight) EXPECT_GT(own, 0);
        else EXPECT_GE(own, 0);
    }
}

// A picture updated where the plane changed equals the picture painted anew.
TEST(PictureScaler, RepaintingTheChangedRectangleEqualsAFullPaint) {
    struct Change {
        PixelRect rect;
        std::uint8_t colour;
    };
    const Change changes[] = {
        {{100, 40, 31, 21}, 12},   // a filled box
        {{639, 349, 1, 1}, 15},    // the last pixel
        {{0, 0, 1, 350}, 9},       // the first column
        {{8, 14 * 5 + 12, 8, 2}, 14},  // a cursor underline
    };
    const std::array<std::array<int, 2>, 4> sizes = {{{1280, 960}, {1920, 1080}, {801, 777}, {500, 300}}};
    for (const auto& size : sizes) {
        for (const Change& change : changes) {
            SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1] << " change at " << change.rect.x << ","
                                            << change.rect.y);
            auto plane = randomPlane(11);
            PictureScaler scaler;
            scaler.configure(size[0], size[1]);
            std::vector<std::uint32_t> frame(static_cast<size_t>(size[0] * size[1]));
            scaler.paintAll(plane.data(), kPalette, frame.data());
            for (int y = change.rect.y; y < change.rect.y + change.rect.h; ++y)
                for (int x = change.rect.x; x < change.rect.x + change.rect.w; ++x)
                    plane[static_cast<size_t>(y * kWidth + x)] = change.colour;
            const PixelRect painted = scaler.paint(plane.data(), kPalette, change.rect, frame.data());
            EXPECT_FALSE(painted.empty());
            std::vector<std::uint32_t> fresh(frame.size());
            scaler.paintAll(plane.data(), kPalette, fresh.data());
            EXPECT_TRUE(frame == fresh);
        }
    }
}

// The page paints what changed in bands of a few plane rows, each into a buffer of its own: put
// together, they are the picture painted anew, and each band covers exactly reach() of its rows.
TEST(PictureScaler, BandsOfTheChangedRectangleInBuffersOfTheirOwnEqualAFullPaint) {
    const std::array<std::array<int, 2>, 3> sizes = {{{3840, 2160}, {801, 777}, {390, 292}}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1]);
        auto before = randomPlane(5);
        auto after = before;
        for (int y = 100; y < 180; ++y)
            for (int x = 300; x < 333; ++x) after[static_cast<size_t>(y * kWidth + x)] = static_cast<std::uint8_t>((x + y) % 16);
        const PixelRect changed = differingRect(after.data(), before.data());
        EXPECT_EQ(changed, (PixelRect{300, 100, 33, 80}));
        EXPECT_TRUE(differingRect(after.data(), after.data()).empty());

        PictureScaler scaler;
        scaler.configure(size[0], size[1]);
        std::vector<std::uint32_t> frame(static_cast<size_t>(size[0] * size[1]));
        scaler.paintAll(before.data(), kPalette, frame.data());
        for (int y = changed.y; y < changed.y + changed.h; y += 7) {
            const PixelRect band{changed.x, y, changed.w, std::min(7, changed.y + changed.h - y)};
            const PixelRect area = scaler.reach(band);
            std::vector<std::uint32_t> buffer(static_cast<size_t>(area.w * area.h), 0xDEADBEEFu);
            EXPECT_EQ(scaler.paint(after.data(), kPalette, band, FrameView{buffer.data(), area.x, area.y, area.w}), area);
            EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0xDEADBEEFu), 0) << "every pixel of the band painted";
            for (int row = 0; row < area.h; ++row)
                std::copy_n(&buffer[static_cast<size_t>(row * area.w)], area.w,
                            &frame[static_cast<size_t>((area.y + row) * size[0] + area.x)]);
        }
        std::vector<std::uint32_t> fresh(frame.size());
        scaler.paintAll(after.data(), kPalette, fresh.data());
        EXPECT_TRUE(frame == fresh);
    }
}

}  // namespace
}  // namespace tvlab
