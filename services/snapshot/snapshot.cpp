// Snapshots through libpng: an indexed-colour PNG with exactly the 16 palette colours. libpng is
// loaded when the first PNG file is made.
#include "services/snapshot/snapshot.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "services/core/shared_library.h"
#include "services/files/output_file.h"

namespace tvlab {

namespace {

struct PngFunctions {
    decltype(&::png_image_write_to_memory) write = nullptr;
    decltype(&::png_image_free) free = nullptr;
    // What a report's check reads its pictures with.
    decltype(&::png_image_begin_read_from_memory) beginRead = nullptr;
    decltype(&::png_image_finish_read) finishRead = nullptr;
};
PngFunctions libpng;

}  // namespace

std::string pngEncoderProblem() {
    static const std::string whyNot =
        loadLibrary("libpng16.so.16", {libraryFunction("png_image_write_to_memory", libpng.write),
                                       libraryFunction("png_image_free", libpng.free),
                                       libraryFunction("png_image_begin_read_from_memory", libpng.beginRead),
                                       libraryFunction("png_image_finish_read", libpng.finishRead)});
    return whyNot;
}

// Encodes the screen's plane as a palette PNG in memory and puts it on disk beside the text grid
// as a numbered pair of files. A snapshot is encoded, written in full under temporary names and
// only then renamed to its final names. File errors travel as reason strings, where an empty
// string means success, while an encoding failure is thrown. The first file error is kept in
// failure_ and stops later snapshots.
std::string pngOf(const ScreenModel& model) { return pngOf(model.plane.data()); }

std::string pngOf(const std::uint8_t* plane, const std::array<std::uint32_t, 16>& palette) {
    if (const std::string problem = pngEncoderProblem(); !problem.empty()) throw std::logic_error(problem);
    // libpng writes a colour-mapped image of at most 16 entries as a 4-bit palette PNG, marked as
    // sRGB, which the standard palette is.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kWidth;
    image.height = kHeight;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(palette.size());
    std::array<png_byte, 3 * 16> colourMap{};
    for (size_t i = 0; i < palette.size(); ++i) {
        colourMap[3 * i] = static_cast<png_byte>(palette[i] >> 16);
        colourMap[3 * i + 1] = static_cast<png_byte>(palette[i] >> 8);
        colourMap[3 * i + 2] = static_cast<png_byte>(palette[i]);
    }
    png_alloc_size_t size = 0;
    std::string file;
    bool made = libpng.write(&image, nullptr, &size, 0, plane, kWidth, colourMap.data());
    if (made) {
        file.resize(size);
        made = libpng.write(&image, file.data(), &size, 0, plane, kWidth, colourMap.data());
        file.resize(size);
    }
    libpng.free(&image);
    if (!made) throw std::logic_error(std::string("libpng cannot encode the plane: ") + image.message);
    return file;
}

std::optional<std::vector<std::uint8_t>> rgbOfPng(std::string_view png) {
    if (const std::string problem = pngEncoderProblem(); !problem.empty()) throw std::logic_error(problem);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!libpng.beginRead(&image, png.data(), png.size())) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> rgb;
    if (image.width == kWidth && image.height == kHeight) {
        image.format = PNG_FORMAT_RGB;
        rgb.emplace(PNG_IMAGE_SIZE(image));
        // Pixels as they are in the file: no colour conversion, no background.
        if (!libpng.finishRead(&image, nullptr, rgb->data(), 0, nullptr)) rgb.reset();
    }
    libpng.free(&image);
    return rgb;
}

namespace {

// The names of the snapshot files: a number of at least four digits, ".png" or ".txt".
bool isSnapshotName(const std::string& name) {
    const size_t dot = name.size() < 8 ? std::string::npos : name.size() - 4;
    return dot != std::string::npos && (name.compare(dot, 4, ".png") == 0 || name.compare(dot, 4, ".txt") == 0) &&
           name.find_first_not_of("0123456789") == dot;
}

}  // namespace

std::string snapshotFolderProblem(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A link that leads to nothing leads to the folder to make.
    const OutputName name = followOutputName(dir);
    fs::create_directories(name.kind == OutputName::Kind::New ? name.path : dir, ec);
    if (ec) return ec.message();
    if (!fs::is_directory(dir, ec)) return std::strerror(ENOTDIR);
    // Whether a file can be written there, by writing one.
    if (std::string reason = newFileProblem((fs::path(dir) / "tvlab-probe").string()); !reason.empty()) return reason;
    // A snapshot's name that something else holds (a folder) is refused now, not when it is due.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        if (!isSnapshotName(file)) continue;
        const OutputName to = followOutputName(entry.path().string());
        if (to.kind == OutputName::Kind::Refused) return file + ": " + std::strerror(to.error);
    }
    return ec ? ec.message() : std::string();
}

void SnapshotWriter::snapshot(const ScreenModel& model) {
    if (!failure_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);  // the failure to write in it says why
    char name[16];
    std::snprintf(name, sizeof name, "%04d", ++count_);
    const std::string base = (std::filesystem::path(dir_) / name).string();
    // Both files are written before either is renamed.
    std::string reason;
    const std::unique_ptr<WholeFile> png = WholeFile::open(base + ".png", false, reason);
    const std::unique_ptr<WholeFile> txt = png ? WholeFile::open(base + ".txt", false, reason) : nullptr;
    if (txt) reason = png->stage(pngOf(model), false);
    if (reason.empty()) reason = txt->stage(model.allRowsText(), false);
    if (reason.empty()) reason = png->commit();
    if (reason.empty()) {
        reason = txt->commit();
        if (reason.empty()) return;
        if (png->replaces()) std::remove(png->file().c_str());
    }
    failure_ = "snapshot " + base + " could not be written: " + reason + "; no further snapshots were taken";
}

}  // namespace tvlab
