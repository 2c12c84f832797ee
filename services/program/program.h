// The harness of the built programs: the displays they offer and the run on one of them.
// Internal to services/ and its tests.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "services/core/display.h"
#include "services/screen.h"

namespace tvlab {

// runProgram on the given displays (in order of preference): opens the one TVLAB_DISPLAY asks
// for or the automatic choice, installs the snapshot files when TVLAB_SNAPSHOTS names a folder,
// runs the dialogue, and returns its exit status. Notices go to standard error.
ExitStatus runProgramOn(std::span<const Display> displays, std::string_view name,
                 const std::function<void(Screen&)>& dialogue);

}  // namespace tvlab
