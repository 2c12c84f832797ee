// The report of the session on the page, in the browser build: the program keeps it, the page asks
// for it (web/report.js) at any moment, also while the program waits and after it ended.
#pragma once

#include <string_view>

#include "services/screen.h"

namespace tvlab {

class SessionReport;
struct Assignment;

// The report of this run of `program` in `language`, begun now; the screen observes it.
ScreenObserver& startPageReport(const ProgramInfo& program, Language language);
// The report of this run so far, or null before one began.
const SessionReport* pageSessionReport();
// The assignment the session is made on, for the report's head (kept by the caller), or null.
void setPageAssignment(const Assignment* assignment);

}  // namespace tvlab
