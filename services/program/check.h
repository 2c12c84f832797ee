// --check REPORT...: each report of this program checked by replaying its keys. Internal to
// services/ and its tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/screen.h"

namespace tvlab {

// How the reports are checked: against the assignment of a file (none: each against the one it
// keeps), and written as lines or as a CSV table.
struct CheckRequest {
    std::vector<std::string> reports;
    std::string assignmentFile = {};
    bool csv = false;
};

// Checks each report: a line for each on standard output, in `language` ("lab3.html: подтверждён,
// 35 кадров; ..."), or with `csv` a table of them (RFC 4180, a header row). Normal when every
// report is confirmed (and answers the assignment: its own, its variant's data); Refused when one
// cannot be read, is no report or is another program's, or when the assignment's file cannot be
// read or is no assignment of this program (`FILE:LINE:COLUMN: message` on standard error, before
// any report is checked); else NumericError's status 1 when one differs, was made on another
// assignment or with data not of its variant; StreamFailed when standard output cannot be written.
ExitStatus checkReports(const ProgramInfo& program, const std::function<void(Screen&)>& dialogue,
                        const CheckRequest& request, Language language);

}  // namespace tvlab
