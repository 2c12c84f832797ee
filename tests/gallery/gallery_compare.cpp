// Compares a freshly made gallery with the one kept in docs/gallery: the same files, every picture
// with the same decoded pixels, every text file with the same rows. Pictures are compared by their
// pixels, not by the bytes of the PNG files, since those bytes depend on the zlib and libpng
// versions that wrote them.
//   gallery_compare KEPT_DIR FRESH_DIR
// Exit status 0 when both agree, 1 with a line per difference otherwise, 2 on a usage error.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lists both directories as sets of relative paths, reports the names found on one side only, and
// compares the files common to both, as pictures or as text according to their extension. Both
// comparisons return an empty string for agreement and a description otherwise. main prints each
// description and counts it, and the count decides the exit status.
struct Picture {
    std::uint32_t width = 0, height = 0;
    // Three bytes per pixel, rows from the top without padding: pixel (x, y) starts at 3 * (y *
    // width + x).
    std::vector<unsigned char> rgb;
};

std::optional<Picture> decode(const fs::path& file) {
    // libpng requires the structure zeroed and its version set before the read begins.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it. Palette, grey and 16-bit files thus all arrive as 8-bit
    // RGB.
    image.format = PNG_FORMAT_RGB;
    Picture picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

// Empty when the pictures agree, else what differs.
std::string comparePictures(const fs::path& kept, const fs::path& fresh) {
    auto a = decode(kept);
    auto b = decode(fresh);
    if (!a || !b) return "cannot be decoded as PNG";
    // Must come before the pixel loop, which indexes both buffers by the kept picture's length and
    // turns an index into x and y by its width.
    if (a->width != b->width || a->height != b->height) {
        return "size " + std::to_string(b->width) + "x" + std::to_string(b->height) + ", kept " +
               std::to_string(a->width) + "x" + std::to_string(a->height);
    }
    std::size_t differing = 0, first = 0;
    // Steps by whole pixels, so one that differs in several channels counts once.
    for (std::size_t i = 0; i < a->rgb.size(); i += 3) {
        if (a->rgb[i] != b->rgb[i] || a->rgb[i + 1] != b->rgb[i + 1] || a->rgb[i + 2] != b->rgb[i + 2]) {
            // `first` is a pixel index, set at the first difference only. At width 640, byte 3855
            // is pixel 1285, reported as x=5 y=2.
            if (differing++ == 0) first = i / 3;
        }
    }
    if (differing == 0) return {};
    return std::to_string(differing) + " pixels differ, the first at x=" + std::to_string(first % a->width) +
           " y=" + std::to_string(first / a->width);
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// getline drops the newline, and a final one adds no empty row, so "a" and "a\n" both give one
// row. A carriage return stays part of its row.
std::vector<std::string> rows(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> all;
    for (std::string row; std::getline(in, row);) all.push_back(row);
    return all;
}

std::string compareTexts(const fs::path& kept, const fs::path& fresh) {
    const std::string textA = contents(kept), textB = contents(fresh);
    if (textA == textB) return {};
    const std::vector<std::string> a = rows(textA), b = rows(textB);
    // Runs to the end of the longer text and stops at the first difference. With three rows kept
    // and two fresh, row 3 is reported as (missing).
    for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
        const std::string* rowA = i < a.size() ? &a[i] : nullptr;
        const std::string* rowB = i < b.size() ? &b[i] : nullptr;
        if (rowA && rowB && *rowA == *rowB) continue;
        std::ostringstream what;
        what << "row " << i + 1 << " is\n    " << (rowB ? *rowB : "(missing)") << "\n  kept\n    "
             << (rowA ? *rowA : "(missing)");
        return what.str();
    }
    // Reached when one text merely lacks the final newline, which the split into rows hides.
    return "the rows agree but the line ends differ";
}

// Paths are relative to `dir` so that the two sets can be matched, and the set's sorting keeps the
// report in a fixed order. Directories themselves are not listed, so an empty one goes unnoticed.
std::set<fs::path> filesUnder(const fs::path& dir) {
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), dir));
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || !fs::is_directory(argv[1]) || !fs::is_directory(argv[2])) {
        std::cerr << "usage: gallery_compare KEPT_DIR FRESH_DIR\n";
        return 2;
    }
    const fs::path kept = argv[1], fresh = argv[2];
    const std::set<fs::path> keptFiles = filesUnder(kept), freshFiles = filesUnder(fresh);
    int differences = 0;
    auto report = [&](const fs::path& file, const std::string& what) {
        std::cout << file.string() << ": " << what << "\n";
        ++differences;
    };
    for (const auto& file : keptFiles)
        if (!freshFiles.contains(file)) report(file, "kept but no longer made");
    // Files on both sides are compared in this pass alone, so each is reported at most once.
    for (const auto& file : freshFiles) {
        if (!keptFiles.contains(file)) {
            report(file, "made but not kept");
            continue;
        }
        // The match is exact: any other extension, even .PNG, is compared as text.
        const std::string what = file.extension() == ".png" ? comparePictures(kept / file, fresh / file)
                                                            : compareTexts(kept / file, fresh / file);
        if (!what.empty()) report(file, what);
    }
    // The count itself is not returned, because an exit status keeps only its low eight bits on
    // POSIX systems and 256 differences would read as success.
    return differences == 0 ? 0 : 1;
}
