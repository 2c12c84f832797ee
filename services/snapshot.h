// Snapshots of the screen: DIR/NNNN.png (640x350, the standard palette) and DIR/NNNN.txt.
#pragma once

#include <string>

#include "services/screen.h"

namespace tvlab {

// Writes the PNG of the plane; returns false when the file cannot be written.
bool writePng(const std::string& path, const ScreenModel& model);
// Writes snapshot number `number` into dir (created if missing).
void writeSnapshot(const std::string& dir, int number, const ScreenModel& model);

}  // namespace tvlab
