// Snapshots of the screen: DIR/NNNN.png (640x350, the standard palette) and DIR/NNNN.txt.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/screen.h"

namespace tvlab {

// Why no PNG file can be made or read here (libpng could not be loaded), or the empty string when
// one can: asked before a run that writes snapshots or a report, or checks reports, which then stops
// before anything is shown.
std::string pngEncoderProblem();
// The PNG file of the plane in memory: an indexed-colour image with exactly the 16 palette colours.
std::string pngOf(const ScreenModel& model);
// The same of a 640x350 plane of palette indices, in the standard palette or in another one (the
// report's colours for paper).
std::string pngOf(const std::uint8_t* plane, const std::array<std::uint32_t, 16>& palette = kPalette);

// The pixels of a PNG file of the screen's size, 3 bytes each (red, green, blue), row by row: how a
// report's check reads the pictures it holds; nothing where the file is no such picture.
std::optional<std::vector<std::uint8_t>> rgbOfPng(std::string_view png);

// Why `dir` cannot take snapshots (it is created if missing, also where a link leads, and must be
// a folder that a file can be written into, where no snapshot's name is a folder), or the empty
// string when it can.
std::string snapshotFolderProblem(const std::string& dir);

// Writes every frame of a screen as the next numbered snapshot into a folder. Each file is written
// as services/files/output_file.h says: a regular file (or none) whole under a temporary name and
// then renamed, both before either is renamed, so that a snapshot appears whole or not at all; a
// link followed; a device or FIFO written into. The first snapshot that cannot be written (a full
// disk) is the last one tried.
class SnapshotWriter : public ScreenObserver {
public:
    explicit SnapshotWriter(std::string dir) : dir_(std::move(dir)) {}
    void snapshot(const ScreenModel& model) override;
    // What went wrong with the first snapshot that could not be written, with the reason; empty
    // while every one was written.
    const std::string& failure() const { return failure_; }

private:
    std::string dir_;
    int count_ = 0;
    std::string failure_;
};

}  // namespace tvlab
