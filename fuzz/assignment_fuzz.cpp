// Fuzzes the reading of an assignment file: whatever a file holds, it is read or refused with a
// place in it, and what an assignment read shows on the screen is text the screen can show, in
// lines that fit it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "secamcoder/about.h"
#include "services/report/assignment.h"
#include "services/report/session_report.h"

namespace {

void mustShow(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        size_t characters = 0;
        for (char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (characters > 80) std::abort();
        (void)tvlab::toCp866(line);  // throws, and so fails, for a character the screen has not
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const auto read = tvlab::readAssignment(file, secamcoder::kAbout, tvlab::Language::Russian);
    if (const auto* error = std::get_if<tvlab::AssignmentError>(&read)) {
        if (error->line < 1 || error->column < 1 || error->message.empty()) std::abort();
        return 0;
    }
    const tvlab::Assignment& a = std::get<tvlab::Assignment>(read);
    mustShow(tvlab::assignmentLines(a, tvlab::Language::Russian));
    mustShow(tvlab::assignmentLines(a, tvlab::Language::English));
    const tvlab::SessionReport none;
    const tvlab::AssignmentOutcome outcome = tvlab::evaluate(a, none);
    if (outcome.score < 0 || outcome.score > 100) std::abort();
    mustShow(tvlab::outcomeLines(a, outcome, tvlab::Language::Russian));
    return 0;
}
