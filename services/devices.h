// The three displays and the choice between them. Internal to services/ and its tests.
#pragma once

#include <memory>
#include <string_view>

#include "services/screen.h"

namespace tvlab {

enum class DisplayKind { Window, Terminal, Stream };

// TVLAB_DISPLAY = window | terminal | stream; without it: stream when standard input is not a
// terminal, else window when a display is present, else terminal.
DisplayKind chooseDisplay();

std::unique_ptr<Device> makeStdioStreamDevice();   // standard input and output
std::unique_ptr<Device> makeTerminalDevice();      // nullptr when the terminal cannot be set up
// An SDL2 window titled with the program's name; nullptr when no window can be opened.
std::unique_ptr<Device> makeWindowDevice(std::string_view title);

}  // namespace tvlab
