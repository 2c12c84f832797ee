// The report of the session on the page, in the browser build: the program keeps it, the page asks
// for it (web/report.js) at any moment, also while the program waits and after it ended.
#pragma once

#include <string_view>

#include "services/screen.h"

namespace tvlab {

// The report of this run of `program` in `language`, begun now; the screen observes it.
ScreenObserver& startPageReport(const ProgramInfo& program, Language language);

}  // namespace tvlab
