// What the parts of the report's HTML share. Internal to services/report/.
#pragma once

#include <string>
#include <string_view>

#include "services/report/report_words.h"
#include "services/report/session_report.h"

namespace tvlab {

// Text for an element's content or an attribute's value: the markup characters escaped, and a
// control character (which HTML does not allow in a document) shown as its Unicode control picture.
void appendEscaped(std::string& out, std::string_view text);
std::string escapedText(std::string_view text);

// The section of the figures (the characteristics the program plotted), where it plotted any.
void appendFigures(std::string& out, const SessionReport& report, const ReportWords& words);

}  // namespace tvlab
