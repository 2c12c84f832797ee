// The programs' titles in the languages of a run. Internal to services/ and its tests: the harness
// and a session's report name the program by them.
#pragma once

#include <optional>
#include <string_view>

#include "services/screen.h"

namespace tvlab {

// The title of one of the four programs, as its desktop menu entry names it: "Video Amplifier
// Stage" in English, "Видеоусилительный каскад" in Russian. Throws std::logic_error for another name.
std::string_view programTitle(std::string_view program, Language language);
// The same, or nothing for a name that is not one of the four programs (a test's own dialogue).
std::optional<std::string_view> findProgramTitle(std::string_view program, Language language);

}  // namespace tvlab
