// The displays a program can be shown on, and the choice between them at start. Internal to
// services/ and its tests: each device library describes its display with a Display, and a
// harness (runProgram) offers a list of them, in order of preference.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "services/screen.h"

namespace tvlab {

// An opened display: its device, and the observer of the screen that comes with it (the stream
// display's transcript), if any. Without a device, whyNot says why the display cannot open here.
struct OpenedDisplay {
    std::unique_ptr<Device> device;
    ScreenObserver* observer = nullptr;  // owned by the device
    std::string whyNot;
    std::string_view name;  // the Display's name, set by openDisplay
};

// What a Display's open returns: the device (with the observer that comes with it, if any), or
// why the display cannot open here.
inline OpenedDisplay openedWith(std::unique_ptr<Device> device, ScreenObserver* observer = nullptr) {
    return {std::move(device), observer, {}, {}};
}
inline OpenedDisplay cannotOpen(std::string whyNot) { return {nullptr, nullptr, std::move(whyNot), {}}; }

struct Display {
    std::string_view name;  // as TVLAB_DISPLAY names it
    // Whether the automatic choice (no TVLAB_DISPLAY) takes this display here.
    std::function<bool()> suitsHere;
    // Opens the display for the program `title`.
    std::function<OpenedDisplay(std::string_view title)> open;
    // Its keys come from standard input (the stream, the terminal), which is then no key file.
    bool keysFromStandardInput = false;
};

// The display of a run, opened. `requested` (TVLAB_DISPLAY) names one of `displays`; when it is
// empty or names none of them, the first display that suits here is taken. A display that cannot
// open hands over to the next in the list; the last one must always open. Each step that was not
// the plain choice (an unknown name, a display that could not open) is told in `notices`, one line
// each, ready for standard error.
OpenedDisplay openDisplay(std::span<const Display> displays, std::string_view requested,
                          std::string_view program, std::string& notices);
// The two steps of openDisplay: the display chosen (its place in the list), and the display opened
// from that place on.
size_t chooseDisplay(std::span<const Display> displays, std::string_view requested, std::string& notices);
OpenedDisplay openChosenDisplay(std::span<const Display> displays, size_t chosen, std::string_view program,
                                std::string& notices);

}  // namespace tvlab
