// The report as one HTML file: nothing outside it, so that it opens from a disk or a mail offline;
// the pictures are PNG data addresses, shown at the 4:3 of the screen with their pixels kept.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "services/report/report_html.h"

namespace tvlab {

void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else if (b == 0x7F) out += "\u2421";
        else if (b < 0x20 && c != '\n' && c != '\t') {
            // U+2400 + b: the three UTF-8 bytes E2 90 80+b.
            out += "\xE2\x90";
            out.push_back(static_cast<char>(0x80 + b));
        } else {
            out.push_back(c);
        }
    }
}

std::string escapedText(std::string_view text) {
    std::string out;
    appendEscaped(out, text);
    return out;
}

std::string base64Text(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k) out.push_back(k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=');
    }
    return out;
}

std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string filledText(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    auto value = values.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            ++i;
        } else if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's' && value != values.end()) {
            out += *value++;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {

void appendText(std::string& out, std::string_view text) { appendEscaped(out, text); }
std::string escaped(std::string_view text) { return escapedText(text); }

std::string replaced(std::string_view text, std::string_view what, std::string_view with) {
    std::string out(text);
    const size_t at = out.find(what);
    if (at != std::string::npos) out.replace(at, what.size(), with);
    return out;
}

std::string trimmed(std::string_view row) {
    const size_t first = row.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(row.substr(first, row.find_last_not_of(' ') - first + 1));
}

// The rows of a frame that hold any text, trimmed.
std::vector<std::string> textRows(const std::string& rows) {
    std::vector<std::string> out;
    for (size_t at = 0; at < rows.size();) {
        const size_t end = rows.find('\n', at);
        std::string row = trimmed(std::string_view(rows).substr(at, end - at));
        if (!row.empty()) out.push_back(std::move(row));
        at = end == std::string::npos ? rows.size() : end + 1;
    }
    return out;
}

// A row as a name: blanks run together, and without the '=' or '?' after which a question waits.
std::string asName(std::string_view row) {
    std::string name;
    for (char c : row) {
        if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
        name.push_back(c);
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '=' || name.back() == '?')) name.pop_back();
    return name;
}

// What the rows of a frame say it is: its first row of text. A dialogue that goes on on the same
// screen (its first row is one the frame before showed: the same screen grown, or scrolled on) is
// named by its newest row instead, which tells what the frame asks; a row that is only the "?" of
// a question (with what was typed after it) leaves the name to the question above it.
std::string rowsName(const std::vector<std::string>& rows, const std::vector<std::string>& before,
                     const ReportWords& words) {
    if (rows.empty()) return std::string(words.picture);
    if (std::find(before.begin(), before.end(), rows.front()) == before.end()) return asName(rows.front());
    auto newest = std::find_if(rows.rbegin(), rows.rend(), [](const std::string& r) { return r[0] != '?'; });
    return asName(newest != rows.rend() ? *newest : rows.back());
}

// The names of the frames in the contents. A frame the program named (its heading, "results", a
// bar's number) has that name, the first frame of the name alone and the ones after it with what
// their rows say; a frame without one, what its rows say. Two frames that differ never share a
// name: the second and later of a name are numbered.
std::vector<std::string> frameNames(const std::vector<ReportFrame>& frames, const ReportWords& words) {
    std::vector<std::string> names;
    std::vector<std::string> before;
    for (const ReportFrame& f : frames) {
        const std::vector<std::string> rows = textRows(f.rows);
        std::string name = rowsName(rows, before, words);
        if (!f.name.empty()) {
            if (f.firstOfName || name.empty() || name == f.name) name = f.name;
            else name = f.name + ": " + name;
        }
        names.push_back(std::move(name));
        before = rows;
    }
    // A frame that shows what an earlier one of its name showed keeps that one's name and number.
    const std::vector<std::string> base = names;
    auto same = [&](size_t a, size_t b) {
        return frames[a].picture == frames[b].picture && frames[a].rows == frames[b].rows;
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        std::vector<size_t> distinct;  // the earlier frames of this name, each counted once
        for (size_t j = 0; j < i; ++j)
            if (base[j] == base[i] &&
                std::none_of(distinct.begin(), distinct.end(), [&](size_t k) { return same(k, j); }))
                distinct.push_back(j);
        auto shown = std::find_if(distinct.begin(), distinct.end(), [&](size_t k) { return same(k, i); });
        if (shown != distinct.end()) names[i] = names[*shown];
        else if (!distinct.empty()) names[i] += " (" + std::to_string(distinct.size() + 1) + ")";
    }
    return names;
}

std::string keyName(int key, const ReportWords& words) {
    if (key == kKeyEnter) return std::string(words.enter);
    if (key == kKeyBackspace || key == 127) return std::string(words.backspace);
    if (key == ' ') return std::string(words.space);
    return escaped(fromCp866(std::string(1, static_cast<char>(key))));
}

std::string answerHtml(const ReportAnswer& answer, const ReportWords& words) {
    std::string out = "<p class=\"answer\">";
    if (!answer.line) {
        out += std::string(words.pressed) + ": <kbd>" + keyName(answer.key, words) + "</kbd>";
    } else if (answer.typed.empty()) {
        out += std::string(words.typed) + ": <span class=\"empty\">" + std::string(words.emptyLine) + "</span>";
    } else {
        out += std::string(words.typed) + ": <kbd>" + escaped(answer.typed) + "</kbd>";
    }
    return out + "</p>\n";
}

// The key log as text to read: CP866 shown as the characters, ENTER as the line end it is.
std::string keysShown(const std::string& keys) {
    std::string out;
    for (char c : keys) {
        if (c == '\n') out += '\n';
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) appendText(out, std::string_view(&c, 1));
        else appendText(out, fromCp866(std::string_view(&c, 1)));
    }
    return out;
}

// The style of the report on the screen and on paper. Printed: A4 portrait, two frames a page,
// neither of them split (each takes at most half the page: the picture at 100 x 75 mm with the
// heading and the answers beside it, the 25 rows under it), the page's number and the count of
// pages at its foot.
constexpr std::string_view kStyle = R"(
:root { color-scheme: light; }
body { font: 15px/1.45 "DejaVu Sans", "Liberation Sans", Arial, sans-serif; color: #111; background: #fff;
       margin: 0 auto; padding: 1.5rem; max-width: 1400px; }
h1 { font-size: 1.6rem; margin: 0 0 .3rem; }
h2 { font-size: 1.15rem; }
.program { font-size: 1.25rem; margin: 0 0 .8rem; }
.facts { display: flex; flex-wrap: wrap; gap: .2rem 2rem; margin: 0 0 1.2rem; }
.facts div { display: flex; gap: .4rem; }
.facts dt { color: #555; }
.facts dt::after { content: ":"; }
.facts dd { margin: 0; }
.facts dd.blank { min-width: 16rem; border-bottom: 1px solid #555; }
#contents ol { columns: 22rem; column-gap: 2rem; }
#contents li { break-inside: avoid; }
.more { list-style: none; padding-left: 0; display: flex; gap: 2rem; }
.frame { margin: 1.5rem 0; border-top: 1px solid #ccc; padding-top: .5rem; }
.frame h2 { font-size: 1.05rem; margin: 0 0 .6rem; }
.frame-body { display: flex; flex-wrap: wrap; gap: 1rem 1.5rem; align-items: flex-start; }
img.screen { display: block; width: 640px; max-width: 100%; height: auto; aspect-ratio: 4 / 3; background: #000;
             image-rendering: crisp-edges; image-rendering: pixelated; }
table#results { border-collapse: collapse; margin: 0 0 .6rem; }
#results th, #results td { text-align: left; padding: .1rem .8rem .1rem 0; border-bottom: 1px solid #e2e2e2;
                           vertical-align: top; }
#results td.value { font-family: "DejaVu Sans Mono", "Liberation Mono", Consolas, monospace; white-space: nowrap; }
.typed-units { font-size: .9em; color: #333; }
#assignment h3 { font-size: 1rem; margin: .9rem 0 .3rem; }
.assignment-text { white-space: pre-line; max-width: 60rem; }
#assignment table { border-collapse: collapse; margin: 0 0 .6rem; }
#assignment th, #assignment td { text-align: left; padding: .1rem .8rem .1rem 0; border-bottom: 1px solid #e2e2e2;
                                 vertical-align: top; }
#assignment td.value { font-family: "DejaVu Sans Mono", "Liberation Mono", Consolas, monospace; white-space: nowrap; }
#goals td.missed { color: #a00; }
#goals td:nth-child(2) { white-space: nowrap; }
#assignment .score { font-weight: bold; }
#assignment p.points { margin: .15rem 0; }
#assignment p.given-state { margin-top: .6rem; }
.figures { display: flex; flex-wrap: wrap; gap: 1rem 2rem; }
figure.plot { margin: 0; width: 440px; max-width: 100%; }
svg.plot { display: block; width: 100%; height: auto; }
figure.plot figcaption { margin-top: .2rem; }
pre { font-family: "DejaVu Sans Mono", "Liberation Mono", Consolas, monospace; }
pre.rows { margin: 0; font-size: 12px; line-height: 1.25; padding: .4rem .6rem; background: #f4f4f4;
           border: 1px solid #ddd; overflow-x: auto; }
.answer { margin: .5rem 0 0; }
kbd { font-family: "DejaVu Sans Mono", "Liberation Mono", Consolas, monospace; background: #eef; border: 1px solid #99b;
      border-radius: 3px; padding: 0 .3em; }
.empty { font-style: italic; }
pre.transcript, pre.keys { font-size: 13px; line-height: 1.35; white-space: pre-wrap; background: #f8f8f8;
                           border: 1px solid #ddd; padding: .6rem; }
pre.keys { columns: 10rem; }
@page {
  size: A4 portrait;
  margin: 10mm 14mm 14mm;
  @bottom-center { content: counter(page) " @PAGE_OF@ " counter(pages); font: 9pt "DejaVu Sans", sans-serif; color: #444; }
}
img.paper { display: none; }
@media print {
  body { max-width: none; padding: 0; font-size: 10pt; }
  h1 { font-size: 16pt; margin: 0 0 1mm; }
  h2 { font-size: 11pt; margin: 4mm 0 2mm; }
  .program { font-size: 13pt; margin: 0 0 2mm; }
  .facts { margin: 0 0 2mm; }
  .facts dd.blank { min-width: 60mm; }
  .print-choice, .more, .save-keys, .save-assignment { display: none; }
  a { color: inherit; text-decoration: none; }
  .typed-units { font-size: 8pt; }
  /* The summary first: the head, the results in two columns and the figures two a row, so that
     the first pages are all a teacher who wants one sheet prints. */
  #results { display: block; font-size: 8pt; }
  #results thead { display: grid; width: calc(50% - 3mm); font-weight: bold; }
  #results tbody { display: block; columns: 2; column-gap: 6mm; }
  #results tr { display: grid; grid-template-columns: var(--columns); break-inside: avoid; }
  #results td:first-child, #results td.value { font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; }
  #results thead tr { border-bottom: .3mm solid #777; }
  #results th, #results td { padding: .25mm 1mm .25mm 0; border-bottom: .2mm solid #ccc; line-height: 1.25; }
  #results th { border: 0; }
  h2 { break-after: avoid; }
  /* The assignment on the summary pages, after the head: its text, given data, goals and score. */
  #assignment { font-size: 9pt; }
  #assignment h3 { font-size: 10pt; margin: 2mm 0 1mm; break-after: avoid; }
  #assignment p { margin: 0 0 1.5mm; }
  #assignment table { font-size: 8.5pt; margin: 0 0 1.5mm; }
  #assignment th, #assignment td { padding: .25mm 3mm .25mm 0; border-bottom: .2mm solid #ccc; line-height: 1.25; }
  #assignment tr { break-inside: avoid; }
  #goals td.missed { color: inherit; font-weight: bold; }
  .figures { display: grid; grid-template-columns: 1fr 1fr; gap: 3mm 6mm; }
  figure.plot { width: auto; break-inside: avoid; font-size: 9pt; }
  #contents { break-before: page; font-size: 8pt; line-height: 1.3; }
  #contents h2 { margin-top: 0; }
  #contents ol { columns: 2; column-gap: 8mm; margin: 0; padding-left: 0; list-style-position: inside; }
  #contents li { white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
  /* Two frames a page, neither split: the heading, the picture with the answers beside it, and
     the 25 rows under it at 8 pt. */
  .frame { break-inside: avoid; margin: 0 0 3mm; padding-top: 1.5mm; border-top: .3mm solid #999;
           display: grid; grid-template-columns: 58.7mm 1fr; grid-template-rows: auto auto auto; column-gap: 5mm;
           grid-template-areas: "heading heading" "picture answers" "rows rows"; }
  .frame:nth-of-type(odd) { break-before: page; }
  /* A heading of at most two lines, so that two frames always fit a page. */
  .frame h2 { grid-area: heading; font-size: 9pt; line-height: 1.2; margin: 0 0 1.5mm; overflow: hidden;
              display: -webkit-box; -webkit-box-orient: vertical; -webkit-line-clamp: 2; }
  .frame-body { display: contents; }
  img.screen, img.paper { grid-area: picture; width: 58.7mm; height: 44mm; max-width: none; background: none; }
  img.screen { display: none; }
  img.paper { display: block; outline: .2mm solid #999; }
  body:has(#screen-colours:checked) img.screen { display: block; }
  body:has(#screen-colours:checked) img.paper { display: none; }
  pre.rows { grid-area: rows; font-size: 8pt; line-height: 1.06; margin: 1.5mm 0 0; padding: 0; border: 0;
             background: none; overflow: visible; }
  .answers { grid-area: answers; font-size: 8pt; }
  .answer { margin: 0 0 1mm; }
  kbd { background: none; border: 0; padding: 0; font-weight: bold; }
  #transcript { break-before: page; }
  #transcript h2, #keys h2 { margin: 0 0 2mm; }
  pre.transcript, pre.keys { font-size: 8pt; line-height: 4mm; border: 0; background: none; padding: 0; margin: 0 0 4mm; }
  pre.keys { columns: 6; }
}
)";

// A time of the head, kept whole for readers (ISO 8601 with its offset) and shown readably:
// "2025-03-14 21:30 (UTC+03:00)".
std::string timeHtml(const std::string& iso) {
    if (!isReportTime(iso)) return escaped(iso);
    const std::string zone = iso.substr(19) == "+00:00" ? "UTC" : "UTC" + iso.substr(19);
    return "<time datetime=\"" + iso + "\">" + iso.substr(0, 10) + " " + iso.substr(11, 5) + " (" + zone + ")</time>";
}

std::string_view unitOf(const ReportResult& r, const ReportWords& words) {
    switch (r.of) {
        case UnitOf::Current: return words.current;
        case UnitOf::Voltage: return words.voltage;
        case UnitOf::Resistance: return words.resistance;
        case UnitOf::Stated: break;
    }
    return r.unit;
}

// The table of results: one row a result, in the order the session reached them, each with the
// frame that shows it. A unit that follows what was typed is marked and said under the table.
void appendResults(std::string& out, const SessionReport& report, const ReportWords& words) {
    out += "<section id=\"results-section\" aria-labelledby=\"results-heading\">\n<h2 id=\"results-heading\">" +
           std::string(words.results) + "</h2>\n";
    const std::vector<ReportResult>& results = report.results();
    if (results.empty()) {
        out += "<p class=\"none\">" + std::string(words.noResults) + "</p>\n</section>\n";
        return;
    }
    // Printed, the table runs in two columns of rows; its columns are as wide as their longest
    // texts at 8 pt (a monospaced character 1.7 mm, another at most 1.85 mm, a bold heading's
    // 1.95 mm), the symbol's the rest.
    auto characters = [](std::string_view text) {
        return static_cast<double>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    };
    double key = 0, value = 0, unit = 0, frame = 0;
    for (const ReportResult& r : results) {
        key = std::max(key, 1.7 * characters(r.key));
        value = std::max(value, 1.7 * characters(r.shown));
        unit = std::max(unit, 1.85 * (characters(unitOf(r, words)) + (r.of != UnitOf::Stated ? 1 : 0)));
        frame = std::max(frame, 1.85 * characters(std::to_string(r.frame + 1)));
    }
    auto width = [&](double content, std::string_view heading) {
        return std::max(content, 1.95 * characters(heading)) + 1.5;
    };
    char columns[96];
    std::snprintf(columns, sizeof columns, "--columns: %.1fmm 1fr %.1fmm %.1fmm %.1fmm", width(key, words.resultName),
                  width(value, words.resultValue), width(unit, words.resultUnit), width(frame, words.resultFrame));
    out += "<table id=\"results\" style=\"" + std::string(columns) + "\">\n<thead><tr><th>" +
           std::string(words.resultName) + "</th><th>" + std::string(words.resultSymbol) + "</th><th>" +
           std::string(words.resultValue) + "</th><th>" + std::string(words.resultUnit) + "</th><th>" +
           std::string(words.resultFrame) + "</th></tr></thead>\n<tbody>\n";
    bool typed = false;
    for (const ReportResult& r : results) {
        const bool followsTyped = r.of != UnitOf::Stated;
        typed = typed || followsTyped;
        out += "<tr data-result=\"" + escaped(r.key) + "\" data-value=\"" + numberText(r.value) + "\"><td><code>" +
               escaped(r.key) + "</code></td><td>" + escaped(r.symbol) + "</td><td class=\"value\">" +
               escaped(r.shown) + "</td><td>" + escaped(unitOf(r, words)) + (followsTyped ? "*" : "") + "</td><td>";
        if (r.frame < report.frames().size())
            out += "<a href=\"#frame-" + std::to_string(r.frame + 1) + "\">" + std::to_string(r.frame + 1) + "</a>";
        out += "</td></tr>\n";
    }
    out += "</tbody>\n</table>\n";
    if (typed) out += "<p class=\"typed-units\">* " + std::string(words.typedUnits) + "</p>\n";
    out += "</section>\n";
}

}  // namespace

std::string reportHtml(const SessionReport& report, const ReportHead& head) {
    const ReportWords& words = reportWords(head.language);
    const std::string& title = head.title.empty() ? head.program : head.title;
    const std::vector<ReportFrame>& frames = report.frames();
    const std::vector<std::string> names = frameNames(frames, words);
    auto frameLabel = [&](size_t i) { return std::string(words.frame) + " " + std::to_string(i + 1); };

    std::string out;
    out.reserve(4096 + frames.size() * 8192 + report.transcript().size() * 2);
    out += "<!doctype html>\n<html lang=\"" + std::string(words.language) + "\">\n<head>\n<meta charset=\"utf-8\">\n";
    out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out += "<meta name=\"generator\" content=\"tvlab " + escaped(head.version) + "\">\n";
    out += "<meta name=\"tvlab-report\" content=\"" + escaped(head.program) + "\">\n";
    out += "<title>" + std::string(words.report) + ": " + escaped(title) + " (" + escaped(head.program) + ")</title>\n";
    out += "<style>" + replaced(kStyle, "@PAGE_OF@", words.pageOf) + "</style>\n</head>\n<body>\n";

    out += "<header id=\"head\">\n<h1>" + std::string(words.report) + "</h1>\n";
    out += "<p class=\"program\">" + escaped(title) + " (" + escaped(head.program) + ")</p>\n";
    // The facts a replay of the keys cannot prove (data-fact), which a check of the report leaves
    // aside: who made it, when, with which version.
    auto fact = [&](std::string_view term, std::string_view name, const std::string& content, bool blank = false) {
        out += "<div><dt>" + std::string(term) + "</dt><dd data-fact=\"" + std::string(name) + "\"" +
               (blank ? " class=\"blank\"" : "") + ">" + content + "</dd></div>\n";
    };
    out += "<dl class=\"facts who\">\n";
    fact(words.student, "student", escaped(head.student), head.student.empty());
    fact(words.group, "group", escaped(head.group), head.group.empty());
    fact(words.variant, "variant", escaped(head.variant), head.variant.empty());
    out += "</dl>\n<dl class=\"facts\">\n";
    fact(words.started, "began", head.began.empty() ? std::string(words.notKnown) : timeHtml(head.began));
    fact(words.written, "written", timeHtml(head.written));
    fact(words.version, "version", escaped(head.version));
    out += "<div><dt>" + std::string(words.frames) + "</dt><dd>" + std::to_string(frames.size()) + "</dd></div>\n";
    out += "</dl>\n<p class=\"print-choice\"><label><input type=\"checkbox\" id=\"screen-colours\"> " +
           std::string(words.screenColours) + "</label></p>\n</header>\n";
    appendAssignment(out, report, head, words);
    appendResults(out, report, words);
    appendFigures(out, report, words);

    out += "<nav id=\"contents\" aria-labelledby=\"contents-heading\">\n<h2 id=\"contents-heading\">" +
           std::string(words.contents) + "</h2>\n<ol>\n";
    for (size_t i = 0; i < frames.size(); ++i)
        out += "<li><a href=\"#frame-" + std::to_string(i + 1) + "\">" + escaped(names[i]) + "</a></li>\n";
    out += "</ol>\n<ul class=\"more\">";
    if (head.assignment) out += "<li><a href=\"#assignment\">" + std::string(words.assignment.heading) + "</a></li>";
    out += "<li><a href=\"#results-section\">" + std::string(words.results) + "</a></li><li><a href=\"#transcript\">" +
           std::string(words.transcript) + "</a></li><li><a href=\"#keys\">" + std::string(words.keys) +
           "</a></li></ul>\n</nav>\n";

    out += "<main>\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        const ReportFrame& f = frames[i];
        const std::string id = "frame-" + std::to_string(i + 1);
        out += "<section class=\"frame\" id=\"" + id + "\" aria-labelledby=\"" + id + "-heading\">\n";
        out += "<h2 id=\"" + id + "-heading\">" + frameLabel(i) + ". " + escaped(names[i]) + "</h2>\n";
        // The picture twice: in the screen's colours, shown on the screen, and in those for paper,
        // printed (unless the reader chooses the screen's colours for print too).
        out += "<div class=\"frame-body\">\n<img class=\"screen\" width=\"640\" height=\"480\" alt=\"" + frameLabel(i) +
               "\" src=\"data:image/png;base64,";
        out += base64Text(f.png);
        out += "\">\n<img class=\"paper\" width=\"640\" height=\"480\" alt=\"" + frameLabel(i) +
               "\" src=\"data:image/png;base64,";
        out += base64Text(f.paperPng);
        // The line feed after <pre> is the one a parser drops; the rows begin after it.
        out += "\">\n<pre class=\"rows\">\n";
        appendText(out, f.rows);
        out += "</pre>\n</div>\n<div class=\"answers\">\n";
        for (const ReportAnswer& a : f.answers) out += answerHtml(a, words);
        out += "</div>\n</section>\n";
    }
    out += "</main>\n";

    out += "<section id=\"transcript\" aria-labelledby=\"transcript-heading\">\n<h2 id=\"transcript-heading\">" +
           std::string(words.transcript) + "</h2>\n<p>" + std::string(words.transcriptAbout) +
           "</p>\n<pre class=\"transcript\">\n";
    appendText(out, report.transcript());
    out += "</pre>\n</section>\n";

    out += "<section id=\"keys\" aria-labelledby=\"keys-heading\">\n<h2 id=\"keys-heading\">" +
           std::string(words.keys) + "</h2>\n<p>" + escaped(replaced(words.keysAbout, "%s", head.program)) +
           "</p>\n<p class=\"save-keys\"><a download=\"" + escaped(head.program) +
           "-keys.txt\" href=\"data:text/plain;charset=cp866;base64," + base64Text(report.keys()) + "\">" +
           std::string(words.saveKeys) + "</a></p>\n<pre class=\"keys\">\n" + keysShown(report.keys()) +
           "</pre>\n</section>\n</body>\n</html>\n";
    return out;
}

}  // namespace tvlab
