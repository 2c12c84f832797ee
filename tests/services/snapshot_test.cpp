// Snapshot files: the PNG in the standard palette and the text rows.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "services/snapshot/snapshot.h"
#include "services/stream/stream_device.h"

// Draws one graphics frame on a screen whose stream device has no input and discards its output,
// then reads back the two files the snapshot leaves. The text file is checked by its first row,
// the PNG twice: raw header bytes for the storage format, then decoded pixels for the colours.
TEST(SnapshotFiles, PngHoldsTheExactPaletteColoursAndTextHasTheRows) {
    auto dir = std::filesystem::temp_directory_path() / ("tvlab-snap-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id could satisfy the existence check
    // below.
    std::filesystem::remove_all(dir);
    auto device = std::make_unique<tvlab::StreamDevice>([] { return -1; }, [](std::string_view) {});
    {
        tvlab::SnapshotWriter writer(dir.string());
        tvlab::Screen screen(std::move(device));
        screen.observe(writer);
        screen.setMode(tvlab::ScreenMode::Graphics);
        screen.colour(14, 0);
        screen.printLine("  Полоса   ");
        screen.fillBox(100, 100, 109, 109, 6);
        screen.snapshot();
    }
    ASSERT_TRUE(std::filesystem::exists(dir / "0001.png"));
    std::ifstream txt(dir / "0001.txt");
    std::string first;
    std::getline(txt, first);
    // The leading blanks stay, the three trailing ones are cut.
    EXPECT_EQ(first, "  Полоса");

    // The header chunk: bit depth 4 and colour type 3, a palette image of 16 entries at most.
    std::ifstream png(dir / "0001.png", std::ios::binary);
    // Signature 8 bytes, chunk length 4, type at 12, width and height at 16 to 23: byte 25 is the
    // last needed.
    std::string header(26, '\0');
    png.read(header.data(), 26);
    EXPECT_EQ(header.substr(12, 4), "IHDR");
    EXPECT_EQ(header[24], 4);
    EXPECT_EQ(header[25], 3);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir / "0001.png").c_str()));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 350u);
    EXPECT_EQ(image.colormap_entries, 16u);
    // Set before the size is computed, which depends on it: 640 * 350 * 3 = 672000 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    auto at = [&](int x, int y) {
        const unsigned char* p = &rgb[static_cast<size_t>((y * 640 + x) * 3)];
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    EXPECT_EQ(at(105, 105), 0xAA5500);
    EXPECT_EQ(at(300, 300), 0x000000);
    std::filesystem::remove_all(dir);
}
