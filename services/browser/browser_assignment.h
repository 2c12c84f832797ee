// The assignment on the page, in the browser build: the page hands the program the file (a file of
// the site named by the page's address, or one the student opened), the program reads it with the
// same code as the native --assignment, and the page shows it beside the picture with the goals'
// state, which it asks of the program at every wait for input.
#pragma once

#include <string>

#include "services/screen.h"

namespace tvlab {

// The assignment the page handed over for this run of `program` (Module.tvlab.assignment()), read
// in `language`: the session's from now on, and its report's. Returns what the page is told of it
// (the `assignment` event): what its panel shows, or why the file was refused, as JSON; empty where
// the page handed over none.
std::string readPageAssignment(const ProgramInfo& program, Language language);

}  // namespace tvlab
