// The browser display: the screen on the canvas of a page (web/tvlab.js), in the browser build.
#pragma once

#include <functional>

#include "services/screen.h"

namespace tvlab {

// Runs the dialogue on the page's screen, with the session text handed to the page, and returns
// the exit status (Normal, or NumericError after the numeric-error report).
ExitStatus runOnPage(const std::function<void(Screen&)>& dialogue);

}  // namespace tvlab
