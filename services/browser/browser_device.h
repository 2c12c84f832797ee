// The browser display: the screen on the canvas of a page (web/page/, joined into the site's
// tvlab.js), in the browser build.
#pragma once

#include <functional>
#include <string_view>

#include "services/screen.h"

namespace tvlab {

// Runs the dialogue of `program` on the page's screen, with the session text handed to the page
// and the report kept for it, and returns the exit status (Normal, or NumericError after the
// numeric-error report).
ExitStatus runOnPage(const ProgramInfo& program, const std::function<void(Screen&)>& dialogue);

}  // namespace tvlab
