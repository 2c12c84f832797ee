// --check REPORT...: each report of this program checked by replaying its keys. Internal to
// services/ and its tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/screen.h"

namespace tvlab {

// Checks each report: a line for each on standard output, in `language` ("lab3.html: подтверждён,
// 35 кадров; ..."). Normal when every report is confirmed; Refused when one cannot be read, is no
// report or is another program's; else NumericError's status 1 when one differs; StreamFailed
// when standard output cannot be written.
ExitStatus checkReports(const ProgramInfo& program, const std::function<void(Screen&)>& dialogue,
                        const std::vector<std::string>& reports, Language language);

}  // namespace tvlab
