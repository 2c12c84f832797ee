// The assignment on the page. The page hands the program the file's bytes when it starts
// (Module.tvlab.assignment()), or while it runs when the student opens one (the exports below);
// the program reads it with readAssignment, as the native --assignment does, so the page never
// reads TOML itself. What the page shows of it comes back as JSON: the panel's texts (the title,
// the variant, the text, the given data, each goal's condition and words), or where the file is
// wrong and why; and at every wait for input the goals' state, evaluated on the session's report.
#include "services/browser/browser_assignment.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "services/browser/browser_report.h"
#include "services/report/assignment.h"

namespace tvlab {
// Named, not anonymous, for the build's list of what never waits (emscripten.cmake).
namespace page_assignment {

EM_JS(int, pageAssignmentLength, (), {
    const bytes = Module.tvlab.assignment ? Module.tvlab.assignment() : null;
    return bytes ? bytes.length : 0;
});
EM_JS(void, pageAssignmentCopy, (std::uint8_t * to), { HEAPU8.set(Module.tvlab.assignment(), to); });

struct PageAssignment {
    ProgramInfo program = ProgramInfo::named("");
    Language language = Language::Russian;
    std::unique_ptr<Assignment> assignment;  // the session's, or none
    std::string source;                      // a file the page is handing over
    std::string json;                        // the last answer
};
PageAssignment current;

// A JSON string of UTF-8 text.
void quoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void field(std::string& out, std::string_view name) {
    if (out.back() != '{') out += ',';
    quoted(out, name);
    out += ':';
}

std::string describe(const Assignment& a, Language language) {
    std::string out = "{";
    field(out, "title");
    quoted(out, a.title.in(language));
    field(out, "variant");
    quoted(out, a.variant);
    field(out, "text");
    quoted(out, a.text.in(language));
    field(out, "pass");
    out += std::to_string(a.pass);
    // The given data: a value each, as the student types it, and each characteristic's points.
    field(out, "values");
    out += '[';
    for (const GivenValue& v : a.givenValues) {
        if (out.back() != '[') out += ',';
        out += '[';
        quoted(out, v.result);
        out += ',';
        quoted(out, numberAsWritten(v.value));
        out += ']';
    }
    out += ']';
    field(out, "points");
    out += '[';
    for (const GivenPoints& p : a.givenPoints) {
        if (out.back() != '[') out += ',';
        out += '{';
        field(out, "figure");
        quoted(out, p.figure);
        field(out, "series");
        out += std::to_string(p.series);
        field(out, "points");
        out += '[';
        for (const PlotPoint& point : p.points) {
            if (out.back() != '[') out += ',';
            out += '[';
            quoted(out, numberAsWritten(point.x));
            out += ',';
            quoted(out, numberAsWritten(point.y));
            out += ']';
        }
        out += "]}";
    }
    out += ']';
    field(out, "goals");
    out += '[';
    for (const Goal& g : a.goals) {
        if (out.back() != '[') out += ',';
        out += '{';
        field(out, "result");
        quoted(out, g.result);
        field(out, "condition");
        quoted(out, goalCondition(g, language));
        field(out, "text");
        quoted(out, g.text.in(language));
        field(out, "weight");
        out += numberAsWritten(g.weight);
        out += '}';
    }
    out += "]}";
    return out;
}

std::string refusal(const AssignmentError& error) {
    std::string out = "{";
    field(out, "refused");
    out += "{";
    field(out, "line");
    out += std::to_string(error.line);
    field(out, "column");
    out += std::to_string(error.column);
    field(out, "message");
    quoted(out, error.message);
    out += "}}";
    return out;
}

// The goals' state on the session so far.
std::string outcomeOf(const Assignment& a) {
    const SessionReport* report = pageSessionReport();
    if (!report) return {};
    const AssignmentOutcome outcome = evaluate(a, *report);
    std::string out = "{";
    field(out, "score");
    out += std::to_string(outcome.score);
    field(out, "passed");
    out += outcome.passed ? "true" : "false";
    field(out, "given");
    quoted(out, outcome.given == GivenState::Given     ? "given"
                : outcome.given == GivenState::Missing ? "missing"
                                                       : "other");
    field(out, "notGiven");
    quoted(out, outcome.notGiven);
    field(out, "goals");
    out += '[';
    for (const GoalOutcome& g : outcome.goals) {
        if (out.back() != '[') out += ',';
        out += '{';
        field(out, "reached");
        out += g.reached ? "true" : "false";
        field(out, "met");
        out += g.met ? "true" : "false";
        field(out, "key");
        quoted(out, g.key);
        field(out, "shown");
        quoted(out, g.shown);
        out += '}';
    }
    out += "]}";
    return out;
}

// Reads the file as the session's assignment: on success it replaces the one there was; a file
// refused leaves it as it was.
std::string use(std::string source) {
    auto read = readAssignment(source, current.program, current.language);
    if (auto* error = std::get_if<AssignmentError>(&read)) return refusal(*error);
    current.assignment = std::make_unique<Assignment>(std::move(std::get<Assignment>(read)));
    setPageAssignment(current.assignment.get());
    return describe(*current.assignment, current.language);
}

}  // namespace page_assignment

using page_assignment::current;

std::string readPageAssignment(const ProgramInfo& program, Language language) {
    current.program = program;
    current.language = language;
    current.assignment.reset();
    std::string source(static_cast<size_t>(page_assignment::pageAssignmentLength()), '\0');
    if (source.empty()) return {};
    page_assignment::pageAssignmentCopy(reinterpret_cast<std::uint8_t*>(source.data()));
    return page_assignment::use(std::move(source));
}

}  // namespace tvlab

// Called by the page while the program waits (or after it ended).
extern "C" {

using tvlab::page_assignment::current;

// Room for a file of `bytes` bytes that the student opened, which the page writes there.
EMSCRIPTEN_KEEPALIVE char* tvlab_assignment_buffer(int bytes) {
    current.source.assign(static_cast<size_t>(bytes), '\0');
    return current.source.data();
}

// The file in the buffer read as the session's assignment: what the page shows of it, or why it
// was refused (JSON, UTF-8, as the `assignment` event tells it).
EMSCRIPTEN_KEEPALIVE const char* tvlab_assignment_use() {
    current.json = tvlab::page_assignment::use(std::move(current.source));
    current.source.clear();
    return current.json.c_str();
}

// The goals' state on the session so far (JSON, UTF-8): the score, whether it passes, whether the
// given data were entered as given, and each goal reached or not, met or not, with its value as the
// screen showed it; null where the session has no assignment.
EMSCRIPTEN_KEEPALIVE const char* tvlab_assignment_outcome() {
    if (!current.assignment) return nullptr;
    current.json = tvlab::page_assignment::outcomeOf(*current.assignment);
    return current.json.c_str();
}

}  // extern "C"
