// The report's section "Задание": the assignment the session was made on, evaluated on the
// session's results, and its file kept in the report so that a check can make the section again.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "services/report/assignment.h"
#include "services/report/assignment_words.h"
#include "services/report/report_html.h"

namespace tvlab {

namespace {

std::string escaped(std::string_view text) { return escapedText(text); }

// The assignment's text as paragraphs: a blank line (or a line of blanks only) between two; the
// line ends within a paragraph stay where the teacher put them.
std::vector<std::string> paragraphs(std::string_view text) {
    // Lines are gathered into one paragraph until a blank line closes it: "a\nb\n\nc" gives "a\nb"
    // and "c". Several blank lines in a row, or blank lines at either end, add no empty paragraph.
    std::vector<std::string> out;
    std::string paragraph;
    // The bound includes text.size(), so an empty text or the empty piece after a final newline
    // takes one more pass as a blank line. There find returns npos, min turns it into size, and at
    // becomes size + 1, which ends the loop.
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (line.find_first_not_of(' ') == std::string_view::npos) {
            if (!paragraph.empty()) out.push_back(std::move(paragraph));
            // A moved-from string has an unspecified value, so it must be cleared before the next
            // paragraph is gathered in it.
            paragraph.clear();
        } else {
            if (!paragraph.empty()) paragraph += '\n';
            paragraph += line;
        }
        at = end + 1;
    }
    if (!paragraph.empty()) out.push_back(std::move(paragraph));
    return out;
}

// These words go into the data-given attribute and stay the same in either language, unlike the
// sentence the reader sees.
std::string_view givenName(GivenState state) {
    switch (state) {
        case GivenState::Given: return "given";
        case GivenState::Missing: return "missing";
        case GivenState::Other: return "other";
    }
    return "given";
}

// Writes up to three kinds of block, each left out when it has no data: a table of plain values, a
// table of bars, and a paragraph for each characteristic. The caller writes the heading above
// them.
void appendGiven(std::string& out, const Assignment& a, Language language, const ReportWords& words) {
    const AssignmentWords& aw = assignmentWords(language);
    const ReportWords::Assignment& w = words.assignment;
    // The test line's primaries by their bar; every other value by its name.
    std::map<int, std::map<std::string, double>> bars;
    // The pointers refer to the assignment's own vector, which must stay unchanged while they are
    // used; they keep the file's order.
    std::vector<const GivenValue*> values;
    for (const GivenValue& v : a.givenValues) {
        // A primary counts as a bar's only with an index: name "ER" with index 2 lands in
        // bars[2]["ER"], while "ER" with index 0 goes to the plain table. The entry named "bars"
        // goes to neither.
        if (v.index > 0 && (v.name == "ER" || v.name == "EG" || v.name == "EB")) bars[v.index][v.name] = v.value;
        else if (v.name != "bars") values.push_back(&v);
    }
    if (!values.empty()) {
        out += "<table class=\"given\">\n<thead><tr><th>" + std::string(words.resultName) + "</th><th>" +
               std::string(words.resultValue) + "</th></tr></thead>\n<tbody>\n";
        for (const GivenValue* v : values)
            out += "<tr data-given=\"" + escaped(v->result) + "\"><td><code>" + escaped(v->result) +
                   "</code></td><td class=\"value\">" + numberText(v->value) + "</td></tr>\n";
        out += "</tbody>\n</table>\n";
    }
    if (!bars.empty()) {
        out += "<table class=\"bars\">\n<thead><tr><th>" + std::string(w.bar) +
               "</th><th>ER</th><th>EG</th><th>EB</th></tr></thead>\n<tbody>\n";
        // The map is ordered by bar number, so the rows ascend whatever order the file had.
        for (const auto& [bar, primaries] : bars) {
            out += "<tr data-bar=\"" + std::to_string(bar) + "\"><td>" + std::to_string(bar) + "</td>";
            // The order is spelled out to match the column headings; walking the inner map would
            // give EB, EG, ER.
            for (const char* primary : {"ER", "EG", "EB"}) {
                const auto value = primaries.find(primary);
                // A primary that was not given still gets its cell, left empty, so that the later
                // ones stay under their headings.
                out += "<td class=\"value\">" + (value == primaries.end() ? std::string() : numberText(value->second)) +
                       "</td>";
            }
            out += "</tr>\n";
        }
        out += "</tbody>\n</table>\n";
    }
    for (const GivenPoints& p : a.givenPoints) {
        // Any figure other than "input" and "output" takes the transfer name.
        std::string name(p.figure == "input"    ? aw.figureInput
                         : p.figure == "output" ? aw.figureOutput
                                                : aw.figureTransfer);
        // The transistor's number is shown when it tells something: a lone series 1 has the plain
        // name, series 1 beside series 2 of the same figure has both numbered, and a lone series 2
        // is numbered through the test below.
        const bool ofTwo = std::any_of(a.givenPoints.begin(), a.givenPoints.end(), [&](const GivenPoints& o) {
            return o.figure == p.figure && o.series != p.series;
        });
        if (p.series > 1 || ofTwo) name += ", " + filledText(aw.transistor, {std::to_string(p.series)});
        // The points as they are typed: x,y each.
        std::string points;
        for (const PlotPoint& point : p.points)
            points += (points.empty() ? "" : "; ") + numberText(point.x) + "," + numberText(point.y);
        out += "<p class=\"points\" data-figure=\"" + escaped(p.figure) + "\" data-series=\"" +
               std::to_string(p.series) + "\">" + escaped(name) + ": <code>" + points + "</code></p>\n";
    }
}

}  // namespace

// The base64 text must follow the comma directly, as appendAssignment writes it.
std::string_view keptAssignmentAddress() { return "data:application/toml;charset=utf-8;base64,"; }

// Appends nothing for a session without an assignment. The outcome is not taken from the head but
// worked out here from the report, so the score, the goals' rows and the state of the given data
// all come from one evaluation.
void appendAssignment(std::string& out, const SessionReport& report, const ReportHead& head, const ReportWords& words) {
    if (!head.assignment) return;
    const Assignment& a = *head.assignment;
    const Language language = head.language;
    const AssignmentWords& aw = assignmentWords(language);
    const ReportWords::Assignment& w = words.assignment;
    const AssignmentOutcome outcome = evaluate(a, report);

    // The attributes hold the outcome in a form that does not depend on the language of the
    // visible text.
    out += "<section id=\"assignment\" aria-labelledby=\"assignment-heading\" data-score=\"" +
           std::to_string(outcome.score) + "\" data-passed=\"" + (outcome.passed ? "true" : "false") +
           "\" data-given=\"" + std::string(givenName(outcome.given)) + "\">\n";
    out += "<h2 id=\"assignment-heading\">" + std::string(w.heading) + "</h2>\n";
    out += "<p class=\"assignment-title\"><strong data-assignment=\"title\">" + escaped(a.title.in(language)) +
           "</strong>, " + std::string(aw.variant) + " <strong data-assignment=\"variant\">" + escaped(a.variant) +
           "</strong></p>\n";
    for (const std::string& paragraph : paragraphs(a.text.in(language)))
        out += "<p class=\"assignment-text\">" + escaped(paragraph) + "</p>\n";

    if (!a.givenValues.empty() || !a.givenPoints.empty()) {
        out += "<h3>" + std::string(w.given) + "</h3>\n";
        appendGiven(out, a, language, words);
        // Escaped before it is filled in, because the finished sentence goes into the page as it
        // is.
        const std::string notGiven = escaped(outcome.notGiven);
        out += "<p class=\"given-state\">" +
               (outcome.given == GivenState::Given     ? std::string(w.givenEntered)
                : outcome.given == GivenState::Missing ? filledText(w.givenMissing, {notGiven})
                                                       : filledText(w.givenOther, {notGiven})) +
               "</p>\n";
    }

    // One flag governs both the heading and the cell in each row, so a row has six cells or five
    // together with its header. A goal without words then gets an empty cell.
    const bool withWords =
        std::any_of(a.goals.begin(), a.goals.end(), [&](const Goal& g) { return !g.text.in(language).empty(); });
    out += "<h3>" + std::string(w.goals) + "</h3>\n<table id=\"goals\">\n<thead><tr><th>" + std::string(w.number) +
           "</th><th>" + std::string(w.condition) + "</th>" +
           (withWords ? "<th>" + std::string(w.words) + "</th>" : std::string()) + "<th>" + std::string(w.weight) +
           "</th><th>" + std::string(w.reached) + "</th><th>" + std::string(w.met) + "</th></tr></thead>\n<tbody>\n";
    // Goals and outcomes are paired by position, so evaluate must keep the assignment's order; the
    // second bound stops the loop if there are fewer outcomes. Rows are numbered from 1.
    for (size_t k = 0; k < a.goals.size() && k < outcome.goals.size(); ++k) {
        const Goal& goal = a.goals[k];
        const GoalOutcome& g = outcome.goals[k];
        out += "<tr data-goal=\"" + std::to_string(k + 1) + "\" data-met=\"" + (g.met ? "true" : "false") + "\"";
        // The key and value are written only for a goal that was reached, so a missing attribute
        // differs from a value of 0. This is the program's number, while the cell below shows the
        // text from the screen.
        if (g.reached) out += " data-key=\"" + escaped(g.key) + "\" data-value=\"" + numberText(g.value) + "\"";
        out += "><td>" + std::to_string(k + 1) + "</td><td><code>" + escaped(goalCondition(goal, language)) +
               "</code></td>";
        if (withWords) out += "<td>" + escaped(goal.text.in(language)) + "</td>";
        out += "<td>" + numberText(goal.weight) + "</td><td class=\"value\">";
        // The value reached, with the result that reached it where the condition names it otherwise
        // (a repeat, "Kn#2").
        if (!g.reached) out += std::string(aw.notReached);
        else
            out += escaped(g.shown) + (g.key == goal.result ? std::string() : " (<code>" + escaped(g.key) + "</code>)");
        // The mark follows met alone, so a goal that was not reached and has met false is shown as
        // missed.
        out += "</td><td class=\"" + std::string(g.met ? "met" : "missed") + "\">" +
               std::string(g.met ? aw.met : aw.missed) + "</td></tr>\n";
    }
    out += "</tbody>\n</table>\n";
    // The values fill the sentence in this order: score, pass mark, verdict. A score of 67 against
    // a pass mark of 60 gives 67, 60 and the word for passed, and wording in each language must
    // keep that order.
    out += "<p class=\"score\">" +
           filledText(w.score,
                      {std::to_string(outcome.score), std::to_string(a.pass), outcome.passed ? aw.passed : aw.failed}) +
           "</p>\n";
    // The file itself, as the session was made on it: a check makes this section again from it.
    out += "<p class=\"save-assignment\"><a download=\"" + escaped(head.program) + "-assignment.toml\" href=\"" +
           std::string(keptAssignmentAddress()) + base64Text(a.source) + "\">" + std::string(w.save) +
           "</a></p>\n</section>\n";
}

}  // namespace tvlab
