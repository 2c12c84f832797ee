// What the parts of the report's HTML share. Internal to services/report/.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "services/report/report_words.h"
#include "services/report/session_report.h"

namespace tvlab {

// Text for an element's content or an attribute's value: the markup characters escaped, and a
// control character (which HTML does not allow in a document) shown as its Unicode control picture.
void appendEscaped(std::string& out, std::string_view text);
std::string escapedText(std::string_view text);

// Bytes as base64, for a data address.
std::string base64Text(std::string_view bytes);
// The program's number as a data attribute or a given value: enough digits to give back the float
// it kept, and no more than a teacher typed.
std::string numberText(double value);
// A template of the report's (or the assignment's) words with each %s filled in, in order, and %%
// written as %.
std::string filledText(std::string_view text, std::initializer_list<std::string_view> values);

// The section of the assignment the session was made on (head.assignment), evaluated on the
// report, with its file; nothing without one.
void appendAssignment(std::string& out, const SessionReport& report, const ReportHead& head, const ReportWords& words);
// Where in its section the report keeps the assignment's file: the data address before its base64.
std::string_view keptAssignmentAddress();

// The section of the figures (the characteristics the program plotted), where it plotted any.
void appendFigures(std::string& out, const SessionReport& report, const ReportWords& words);

}  // namespace tvlab
