// The picture a device shows: the plane, and while a line is read the line cursor where the next
// character goes. Internal to services/ and its devices.
#pragma once

#include <array>
#include <cstdint>

#include "services/screen.h"

namespace tvlab {

using Picture = std::array<std::uint8_t, kWidth * kHeight>;  // palette indices, as the plane

// The plane of `model` with, when `cursor` is set, the line cursor drawn in the foreground colour
// on the two lowest scan lines of the cell where the next typed character goes.
void composePicture(const ScreenModel& model, bool cursor, Picture& picture);

}  // namespace tvlab
