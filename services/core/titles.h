// The programs' titles in the languages of a run. Internal to services/ and its tests: the harness
// and a session's report name the program by them.
#pragma once

#include <string_view>

#include "services/screen.h"

namespace tvlab {

// The title of one of the four programs, as its desktop menu entry names it: "Video Amplifier
// Stage" in English, "Видеоусилительный каскад" in Russian. Throws std::logic_error for another name.
std::string_view programTitle(std::string_view program, Language language);

}  // namespace tvlab
