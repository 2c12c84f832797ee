// The choice of display at start.
#include "services/core/display.h"

#include <stdexcept>

namespace tvlab {

// A display requested by name is taken without asking its suitsHere; only the automatic choice
// asks it, in list order.
size_t chooseDisplay(std::span<const Display> displays, std::string_view requested, std::string& notices) {
    if (displays.empty()) throw std::logic_error("a harness offers no display");
    if (!requested.empty()) {
        for (size_t i = 0; i < displays.size(); ++i)
            if (displays[i].name == requested) return i;
        std::string names;
        for (const Display& d : displays) names += std::string(names.empty() ? "" : ", ") + std::string(d.name);
        notices += "TVLAB_DISPLAY=" + std::string(requested) + " is not one of " + names + "; choosing automatically\n";
    }
    for (size_t i = 0; i < displays.size(); ++i)
        if (displays[i].suitsHere()) return i;
    // When none suits, the last display is the fallback, because openChosenDisplay relies on that
    // one to open.
    return displays.size() - 1;
}

OpenedDisplay openDisplay(std::span<const Display> displays, std::string_view requested, std::string_view program,
                          std::string& notices) {
    if (displays.empty()) throw std::logic_error("a harness offers no display");
    return openChosenDisplay(displays, chooseDisplay(displays, requested, notices), program, notices);
}

// Tries the displays from `chosen` towards the end and never goes back to earlier ones or asks
// suitsHere. With three displays and chosen = 1, a failure at 1 adds a notice naming display 2,
// which is tried next.
OpenedDisplay openChosenDisplay(std::span<const Display> displays, size_t chosen, std::string_view program,
                                std::string& notices) {
    if (displays.empty()) throw std::logic_error("a harness offers no display");
    for (size_t i = chosen; i < displays.size(); ++i) {
        OpenedDisplay opened = displays[i].open(program);
        if (opened.device) {
            opened.name = displays[i].name;
            return opened;
        }
        // This check has to precede the notice, which reads displays[i + 1].
        if (i + 1 == displays.size()) throw std::logic_error("the last display of a harness must always open");
        notices += std::string(program) + ": " + opened.whyNot + "; using the " + std::string(displays[i + 1].name) +
                   " display\n";
    }
    throw std::logic_error("unreachable");
}

}  // namespace tvlab
