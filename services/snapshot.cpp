// Snapshots through libpng: an indexed-colour PNG with exactly the 16 palette colours.
#include "services/snapshot.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace tvlab {

bool writePng(const std::string& path, const ScreenModel& model) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, kWidth, kHeight, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        palette[i].red = static_cast<png_byte>(kPalette[i] >> 16);
        palette[i].green = static_cast<png_byte>(kPalette[i] >> 8);
        palette[i].blue = static_cast<png_byte>(kPalette[i]);
    }
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    png_byte row[kWidth / 2];
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; x += 2)
            row[x / 2] = static_cast<png_byte>((model.pixel(x, y) << 4) | model.pixel(x + 1, y));
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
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
