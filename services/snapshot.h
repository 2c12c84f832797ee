// Snapshots of the screen: DIR/NNNN.png (640x350, the standard palette) and DIR/NNNN.txt.
#pragma once

#include <string>

#include "services/screen.h"

namespace tvlab {

// Writes the PNG of the plane; returns false when the file cannot be written.
bool writePng(const std::string& path, const ScreenModel& model);
// Writes snapshot number `number` into dir (created if missing).
void writeSnapshot(const std::string& dir, int number, const ScreenModel& model);

// Writes every frame of a screen as the next numbered snapshot into a folder.
class SnapshotWriter : public ScreenObserver {
public:
    explicit SnapshotWriter(std::string dir) : dir_(std::move(dir)) {}
    void snapshot(const ScreenModel& model) override { writeSnapshot(dir_, ++count_, model); }

private:
    std::string dir_;
    int count_ = 0;
};

}  // namespace tvlab
