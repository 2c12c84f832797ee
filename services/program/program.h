// The harness of the built programs: the displays they offer and the run on one of them.
// Internal to services/ and its tests.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "services/core/display.h"
#include "services/program/command_line.h"
#include "services/screen.h"

namespace tvlab {

// The language TVLAB_LANG asks for: Russian when it is not set or empty, English for "en". Any
// other value is said on standard error, naming the program, and gives nothing (status 2).
std::optional<Language> languageOfRun(std::string_view name);

// runProgram on the given displays (in order of preference), in the given language: opens the one
// TVLAB_DISPLAY asks for or the automatic choice, installs the snapshot files when TVLAB_SNAPSHOTS
// names a folder and the report when the options name its file, replays the --keys file and
// records the keys typed into the --record file, runs the dialogue, and returns its exit status. A
// snapshot folder, key file, record or report file that cannot be used stops the run (Refused)
// before a display is opened. Notices go to standard error. A run that a terminating signal
// interrupted (Interrupted) writes its report and then ends by that signal.
ExitStatus runProgramOn(std::span<const Display> displays, const ProgramInfo& program,
                        const std::function<void(Screen&)>& dialogue, Language language = Language::Russian,
                        const ProgramOptions& options = {});
// runProgram on the built programs' displays, in the language TVLAB_LANG asks for, with the options
// of the command line.
ExitStatus runProgramWith(const ProgramInfo& program, const std::function<void(Screen&)>& dialogue,
                          const ProgramOptions& options);

}  // namespace tvlab
