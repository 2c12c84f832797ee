// Placeholder until the SDL2 window display lands: no window can be opened.
#include "services/devices.h"

namespace tvlab {

std::unique_ptr<Device> makeWindowDevice(std::string_view) { return nullptr; }

}  // namespace tvlab
