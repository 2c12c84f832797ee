// The check of a report on the page ("Проверить отчёт"): an instance of the program of its own that
// the page starts only to check reports, whose main only remembers the program and its dialogue.
#pragma once

#include <functional>

#include "services/screen.h"

namespace tvlab {

// Whether the page started this instance to check reports rather than to run a session.
bool pageChecksReports();
// The program and the dialogue that the checks replay.
void rememberForChecks(const ProgramInfo& program, const std::function<void(Screen&)>& dialogue);

}  // namespace tvlab
