// Snapshots through libpng: an indexed-colour PNG with exactly the 16 palette colours.
#include "services/snapshot.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace tvlab {

bool writePng(const std::string& path, const ScreenModel& model) {
    // libpng writes a colour-mapped image of at most 16 entries as a 4-bit palette PNG, marked as
    // sRGB, which the standard palette is.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kWidth;
    image.height = kHeight;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(kPalette.size());
    std::array<png_byte, 3 * 16> colourMap{};
    for (size_t i = 0; i < kPalette.size(); ++i) {
        colourMap[3 * i] = static_cast<png_byte>(kPalette[i] >> 16);
        colourMap[3 * i + 1] = static_cast<png_byte>(kPalette[i] >> 8);
        colourMap[3 * i + 2] = static_cast<png_byte>(kPalette[i]);
    }
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, model.plane.data(), kWidth, colourMap.data());
    png_image_free(&image);
    return written;
}

void writeSnapshot(const std::string& dir, int number, const ScreenModel& model) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    char name[16];
    std::snprintf(name, sizeof name, "%04d", number);
    std::string base = (std::filesystem::path(dir) / name).string();
    if (!writePng(base + ".png", model)) std::fprintf(stderr, "cannot write snapshot %s.png\n", base.c_str());
    std::ofstream txt(base + ".txt");
    for (int r = 1; r <= kRows; ++r) txt << model.rowText(r) << '\n';
    if (!txt) std::fprintf(stderr, "cannot write snapshot %s.txt\n", base.c_str());
}

}  // namespace tvlab
