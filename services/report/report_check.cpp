// A report checked by its replay. The report of the replay is written by the same code as the
// report checked, so the two documents are alike line by line where nothing was changed: what a
// replay cannot prove (who made the session, when, with which version) is left aside, the pictures
// are compared by their pixels (the page's PNG files and the native ones differ in their bytes), and
// every other line must be the same. The first difference is said, the parts taken in the order a
// reader cares for: the frames, the results, the figures, the session text, the keys, the contents
// and the head.
#include "services/report/report_check.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

#include "services/core/key_log.h"
#include "services/report/assignment_words.h"
#include "services/report/report_html.h"
#include "services/report/session_report.h"
#include "services/stream/stream_device.h"

namespace tvlab {

namespace {

std::string framesCounted(size_t n, const ReportWords& all) {
    const ReportWords::Check& words = all.check;
    if (all.language != "ru") return std::to_string(n) + " " + std::string(n == 1 ? words.frameOne : words.frameMany);
    const size_t tens = n % 100, ones = n % 10;
    const std::string_view form = tens >= 11 && tens <= 14 ? words.frameMany
                                  : ones == 1              ? words.frameOne
                                  : ones >= 2 && ones <= 4 ? words.frameFew
                                                           : words.frameMany;
    return std::to_string(n) + " " + std::string(form);
}

// The text between `from` and the next `to` after it, or nothing.
std::optional<std::string_view> between(std::string_view text, std::string_view from, std::string_view to) {
    const size_t start = text.find(from);
    if (start == std::string_view::npos) return std::nullopt;
    const size_t end = text.find(to, start + from.size());
    if (end == std::string_view::npos) return std::nullopt;
    return text.substr(start + from.size(), end - start - from.size());
}

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        at = end == std::string_view::npos ? text.size() : end + 1;
    }
    return lines;
}

// A part of a report: its name (head, results, figures, contents, frame-N, transcript, keys) and
// its lines. A part begins where the report writer begins it, at the start of a line.
struct Part {
    std::string name;
    std::vector<std::string_view> lines;
    size_t firstLine = 0;
};

std::vector<Part> partsOf(std::string_view html) {
    static constexpr std::pair<std::string_view, std::string_view> kStarts[] = {
        {"<section id=\"assignment\"", "assignment"}, {"<section id=\"results-section\"", "results"},
        {"<section id=\"figures\"", "figures"},       {"<nav id=\"contents\"", "contents"},
        {"<section id=\"transcript\"", "transcript"}, {"<section id=\"keys\"", "keys"},
    };
    constexpr std::string_view kFrame = "<section class=\"frame\" id=\"";
    std::vector<Part> parts{{"head", {}, 0}};
    const std::vector<std::string_view> lines = linesOf(html);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        std::string name;
        for (const auto& [start, part] : kStarts)
            if (line.starts_with(start)) name = part;
        if (line.starts_with(kFrame)) {
            const size_t end = line.find('"', kFrame.size());
            name = std::string(line.substr(kFrame.size(), end == std::string_view::npos ? 0 : end - kFrame.size()));
        }
        if (!name.empty()) parts.push_back({name, {}, i});
        parts.back().lines.push_back(line);
    }
    return parts;
}

// A line of the head with what a replay cannot prove left out: the facts of data-fact (who, when,
// which version) and the version that made the file.
std::string unprovedLeftOut(std::string_view line) {
    if (line.starts_with("<meta name=\"generator\"")) return "<meta name=\"generator\">";
    std::string out;
    constexpr std::string_view kFact = "<dd data-fact=\"";
    for (size_t at = 0;;) {
        const size_t fact = line.find(kFact, at);
        if (fact == std::string_view::npos) {
            out += line.substr(at);
            return out;
        }
        const size_t name = fact + kFact.size();
        const size_t nameEnd = line.find('"', name);
        const size_t end = line.find("</dd>", name);
        if (nameEnd == std::string_view::npos || end == std::string_view::npos) {
            out += line.substr(at);
            return out;
        }
        out += line.substr(at, fact - at);
        out += "<dd data-fact=\"" + std::string(line.substr(name, nameEnd - name)) + "\"></dd>";
        at = end + 5;
    }
}

constexpr std::string_view kPng = "data:image/png;base64,";

// Text of the report's HTML as it was before it was escaped.
std::string unescaped(std::string_view html) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
    std::string out;
    for (size_t i = 0; i < html.size(); ++i) {
        bool entity = false;
        for (const auto& [name, c] : kEntities)
            if (html.substr(i).starts_with(name)) {
                out += c;
                i += name.size() - 1;
                entity = true;
                break;
            }
        if (!entity) out += html[i];
    }
    return out;
}

// A fact of the head as the report says it ("student"), or empty.
std::string factOf(std::string_view html, std::string_view fact) {
    const auto content = between(html, "<dd data-fact=\"" + std::string(fact) + "\"", "</dd>");
    if (!content) return {};
    const size_t start = content->find('>');
    return start == std::string_view::npos ? std::string() : unescaped(content->substr(start + 1));
}

}  // namespace

std::optional<std::string> bytesOfBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int held = 0;
    size_t padding = 0;
    for (char c : text) {
        int v = -1;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+') v = 62;
        else if (c == '/') v = 63;
        else if (c == '=') {
            ++padding;
            continue;
        }
        if (v < 0 || padding > 0) return std::nullopt;
        bits = bits << 6 | static_cast<std::uint32_t>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out.push_back(static_cast<char>((bits >> held) & 0xFF));
        }
    }
    if (padding > 2 || (text.size() % 4) != 0) return std::nullopt;
    return out;
}

ReportCheck::ReportCheck(std::string html, const ProgramInfo& program, const std::function<void(Screen&)>& dialogue,
                         const ReportWords& words, std::string_view version, const Assignment* against)
    : html_(std::move(html)), words_(words), version_(version), against_(against) {
    const ReportWords::Check& w = words.check;
    refused_.verdict = CheckVerdict::Refused;
    const auto generator = between(html_, "<meta name=\"generator\" content=\"tvlab ", "\">");
    const auto language = between(html_, "<html lang=\"", "\">");
    if (!generator || !language || !html_.starts_with("<!doctype html>")) {
        refused_.line = std::string(w.notReport);
        return;
    }
    fileVersion_ = std::string(*generator);
    // Who made it, as the head says: for the class's table, also of a report of another program.
    for (auto [fact, value] :
         {std::pair{"student", &head_.student}, {"group", &head_.group}, {"variant", &head_.variant}})
        *value = factOf(html_, fact);
    // The program: named by the report, or by its head (a report of an earlier version).
    std::optional<std::string_view> name = between(html_, "<meta name=\"tvlab-report\" content=\"", "\">");
    if (!name) {
        const auto heading = between(html_, "<p class=\"program\">", "</p>");
        const size_t open = heading ? heading->rfind('(') : std::string_view::npos;
        if (open != std::string_view::npos && heading->ends_with(")"))
            name = heading->substr(open + 1, heading->size() - open - 2);
    }
    if (!name) {
        refused_.line = std::string(w.notReport);
        return;
    }
    if (*name != program.name) {
        refused_.line = filledText(w.otherProgram, {std::string(*name), std::string(program.name)});
        return;
    }
    refused_.verdict = CheckVerdict::Confirmed;
    const std::optional<Language> replayed = languageNamed(*language);
    const auto keysBase64 = between(html_, "href=\"data:text/plain;charset=cp866;base64,", "\"");
    const std::optional<std::string> keys = keysBase64 ? bytesOfBase64(*keysBase64) : std::nullopt;
    // A session's keys come to a few thousand; a key file is refused beyond kKeyLogLimit, and the
    // stream display's own session (a batch file on standard input) may run longer, but a log of
    // sixteen times that is none that a check need take the time to replay.
    if (!replayed || !keys || keys->size() > 16 * kKeyLogLimit) {
        differs({0, std::string(w.keysDamaged)});
        return;
    }
    // The assignment the report keeps: the report of the replay is made with it, so that its section
    // is made again. One that does not read (a file changed, or another program's) leaves the
    // replay's report without the section, which the check then says differs.
    const std::string address = "href=\"" + std::string(keptAssignmentAddress());
    if (const auto keptBase64 = between(html_, address, "\"")) {
        const std::optional<std::string> source = bytesOfBase64(*keptBase64);
        if (source) {
            auto read = readAssignment(*source, program, *replayed);
            if (Assignment* assignment = std::get_if<Assignment>(&read)) kept_ = std::move(*assignment);
        }
        if (kept_) {
            head_.keptTitle = kept_->title.in(languageNamed(words.language).value_or(Language::Russian));
            head_.keptVariant = kept_->variant;
        }
    }
    // The replay: the keys typed on the stream display, as standard input would type them.
    replay_ = std::make_unique<SessionReport>();
    size_t at = 0;
    auto device = std::make_unique<StreamDevice>(
        [&] { return at < keys->size() ? static_cast<unsigned char>((*keys)[at++]) : -1; }, [](std::string_view) {});
    StreamDevice* stream = device.get();
    {
        Screen screen(std::move(device), *replayed);
        screen.observe(*stream);
        screen.observe(*replay_);
        runDialogue(screen, dialogue);
    }
    frames_ = replay_->frames().size();
    ReportHead head;
    head.program = std::string(program.name);
    head.version = std::string(version);
    head.language = *replayed;
    head.title = std::string(program.title(*replayed));
    head.assignment = kept_ ? &*kept_ : nullptr;
    compare(reportHtml(*replay_, head));
}

ReportCheck::~ReportCheck() = default;

void ReportCheck::differs(Difference d) { differences_.push_back(std::move(d)); }

void ReportCheck::compare(const std::string& fresh) {
    const ReportWords::Check& w = words_.check;
    const std::vector<Part> file = partsOf(html_), ours = partsOf(fresh);
    // The order in which the parts are checked, and so which difference is said first: the frames
    // in order (a line of frame N at N * kFrame + the line), then the other parts.
    constexpr size_t kFrame = 1'000'000, kPart = 1'000'000'000'000;
    auto rank = [&](std::string_view part) -> size_t {
        static constexpr std::string_view kOrder[] = {"",           "assignment", "results",  "figures",
                                                      "transcript", "keys",       "contents", "head"};
        for (size_t i = 1; i < std::size(kOrder); ++i)
            if (part == kOrder[i]) return i * kPart;
        return std::size(kOrder) * kPart;
    };
    auto frameNumber = [](std::string_view part) { return std::string(part.substr(6)); };
    // The number of a frame's part, 0 where it is none (a name of the file's own).
    auto numberOf = [&](std::string_view part) -> size_t {
        const std::string n = frameNumber(part);
        if (n.empty() || n.size() > 9 || n.find_first_not_of("0123456789") != std::string::npos) return 0;
        return std::stoul(n);
    };
    // A part as a whole, where it is missing or too many.
    auto partWhere = [&](std::string_view part) {
        if (part == "assignment") return std::string(w.assignmentPart);
        if (part == "results") return std::string(w.results);
        if (part == "figures") return filledText(w.figure, {"1"});
        if (part == "transcript") return filledText(w.transcriptLine, {"1"});
        if (part == "keys") return std::string(w.keys);
        if (part == "contents") return std::string(w.contents);
        return std::string(w.head);
    };
    auto find = [](const std::vector<Part>& parts, std::string_view name) -> const Part* {
        for (const Part& p : parts)
            if (p.name == name) return &p;
        return nullptr;
    };
    size_t frameOrder = 0;
    for (const Part& part : ours) {
        const bool isFrame = part.name.starts_with("frame-");
        const size_t order = isFrame ? ++frameOrder * kFrame : rank(part.name);
        const Part* theirs = find(file, part.name);
        if (!theirs) {
            differs({order, isFrame ? filledText(w.missingFrame, {frameNumber(part.name)}) : partWhere(part.name)});
            continue;
        }
        // Where in the part a line lies, for what is said of a difference there.
        size_t rowsAt = 0, answersAt = 0, textAt = 0;
        for (size_t i = 0; i < part.lines.size(); ++i) {
            if (part.lines[i] == "<pre class=\"rows\">") rowsAt = i;
            if (part.lines[i] == "<div class=\"answers\">") answersAt = i;
            if (part.lines[i] == "<pre class=\"transcript\">") textAt = i;
        }
        auto whereIs = [&](size_t i) -> std::string {
            if (isFrame) {
                const std::string n = frameNumber(part.name);
                if (rowsAt && i > rowsAt && i <= rowsAt + kRows)
                    return filledText(w.row, {n, std::to_string(i - rowsAt)});
                if (i == 1) return filledText(w.heading, {n});
                if (answersAt && i > answersAt) return filledText(w.answers, {n});
                return filledText(w.frame, {n});
            }
            if (part.name == "results") {
                size_t row = 0;
                for (size_t j = 0; j <= i && j < part.lines.size(); ++j)
                    row += part.lines[j].starts_with("<tr data-result=");
                return row ? filledText(w.resultsRow, {std::to_string(row)}) : std::string(w.results);
            }
            if (part.name == "figures") {
                size_t figure = 0;
                for (size_t j = 0; j <= i && j < part.lines.size(); ++j)
                    figure += part.lines[j].starts_with("<figure ");
                return filledText(w.figure, {std::to_string(std::max<size_t>(figure, 1))});
            }
            if (part.name == "transcript" && textAt && i > textAt)
                return filledText(w.transcriptLine, {std::to_string(i - textAt)});
            if (part.name == "transcript") return filledText(w.transcriptLine, {"1"});
            if (part.name == "keys") return std::string(w.keys);
            if (part.name == "contents") return std::string(w.contents);
            if (part.name == "assignment") return std::string(w.assignmentPart);
            return std::string(w.head);
        };
        const size_t lines = std::max(part.lines.size(), theirs->lines.size());
        for (size_t i = 0; i < lines; ++i) {
            if (i >= part.lines.size() || i >= theirs->lines.size()) {
                differs({order + i, whereIs(i)});
                break;
            }
            std::string_view mine = part.lines[i], line = theirs->lines[i];
            const size_t picture = mine.find(kPng);
            if (isFrame && picture != std::string_view::npos) {
                // The picture's line: alike but for the PNG file, which is compared by its pixels.
                const size_t end = line.find('"', picture + kPng.size());
                if (line.substr(0, picture) != mine.substr(0, picture) || end == std::string_view::npos ||
                    line.substr(end) != mine.substr(picture + kPng.size())) {
                    differs({order + i, whereIs(i)});
                    break;
                }
                const bool paper = mine.starts_with("<img class=\"paper\"");
                const std::string n = frameNumber(part.name);
                const size_t data = static_cast<size_t>(line.data() - html_.data()) + picture + kPng.size();
                pictures_.push_back({data,
                                     end - picture - kPng.size(),
                                     numberOf(part.name) - 1,
                                     paper,
                                     {order + i, filledText(paper ? w.paperPicture : w.picture, {n})}});
                continue;
            }
            if (part.name == "head") {
                if (unprovedLeftOut(mine) == unprovedLeftOut(line)) continue;
            } else if (mine == line) {
                continue;
            }
            differs({order + i, whereIs(i)});
            break;
        }
    }
    // A part of the file that the replay has not: a frame beyond its frames, or one the file made up.
    for (const Part& part : file) {
        if (find(ours, part.name)) continue;
        const bool isFrame = part.name.starts_with("frame-");
        differs({isFrame ? std::max<size_t>(numberOf(part.name), frameOrder + 1) * kFrame : rank(part.name),
                 isFrame ? filledText(w.extraFrame, {frameNumber(part.name)}) : partWhere(part.name)});
    }
}

std::string_view ReportCheck::pictureData(size_t k) const {
    return std::string_view(html_).substr(pictures_.at(k).data, pictures_.at(k).size);
}

void ReportCheck::picture(size_t k, const std::uint8_t* rgb) {
    const Picture& p = pictures_.at(k);
    bool alike = rgb != nullptr && p.frame < replay_->frames().size();
    if (alike) {
        const std::vector<std::uint8_t> plane = replay_->plane(p.frame);
        const std::array<std::uint32_t, 16>& palette = p.paper ? kPaperPalette : kPalette;
        for (size_t i = 0; i < plane.size() && alike; ++i) {
            const std::uint32_t colour = palette[plane[i] & 15];
            alike = rgb[3 * i] == (colour >> 16 & 0xFF) && rgb[3 * i + 1] == (colour >> 8 & 0xFF) &&
                    rgb[3 * i + 2] == (colour & 0xFF);
        }
    }
    if (!alike) differs(p.at);
}

namespace {

// A field of the CSV (RFC 4180): quoted where it holds a comma, a quote or a line end, its quotes
// doubled.
std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// A text that the student wrote (the report's head, which no replay proves) or that a report
// brought (its assignment's title): a spreadsheet takes one that begins with = + - @ (or a tab or
// a carriage return) as a formula to compute, so such a one gets the apostrophe that marks a text.
std::string csvText(std::string_view text) {
    const bool formula = !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    return csvField(formula ? "'" + std::string(text) : std::string(text));
}

std::string csvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (const std::string& field : fields) row += (row.empty() ? "" : ",") + field;
    return row + "\r\n";
}

}  // namespace

std::string checkCsvHeader(const Assignment* against, const ReportWords& words) {
    const ReportWords::Check& w = words.check;
    const Language language = languageNamed(words.language).value_or(Language::Russian);
    std::vector<std::string> header;
    for (std::string_view column : {w.columnFile, w.columnStudent, w.columnGroup, w.columnVariant, w.columnVerdict,
                                    w.columnAssignment, w.columnGiven})
        header.push_back(csvField(column));
    if (against)
        for (const Goal& goal : against->goals) header.push_back(csvField(goalCondition(goal, language)));
    for (std::string_view column : {w.columnScore, w.columnPassed, w.columnLine}) header.push_back(csvField(column));
    return csvRow(header);
}

std::string checkCsvRow(std::string_view file, const CheckOutcome& outcome, const Assignment* against,
                        const ReportWords& words) {
    const ReportWords::Check& w = words.check;
    const Language language = languageNamed(words.language).value_or(Language::Russian);
    const AssignmentWords& aw = assignmentWords(language);
    std::vector<std::string> row = {csvField(file), csvText(outcome.student), csvText(outcome.group),
                                    csvText(outcome.variant)};
    row.push_back(csvField(outcome.verdict == CheckVerdict::Confirmed ? w.confirmedWord
                           : outcome.verdict == CheckVerdict::Differs ? w.differsWord
                                                                      : w.refusedWord));
    row.push_back(outcome.keptTitle.empty() && outcome.keptVariant.empty()
                      ? std::string()
                      : csvText(outcome.keptTitle + ", " + std::string(aw.variant) + " " + outcome.keptVariant));
    const std::optional<AssignmentOutcome>& result = outcome.assignment;
    row.push_back(!result                                ? std::string()
                  : result->given == GivenState::Given   ? csvField(w.givenWord)
                  : result->given == GivenState::Missing ? csvField(filledText(w.missingWord, {result->notGiven}))
                                                         : csvField(filledText(w.otherWord, {result->notGiven})));
    if (against) {
        for (size_t k = 0; k < against->goals.size(); ++k) {
            if (!result || k >= result->goals.size()) {
                row.emplace_back();
                continue;
            }
            const GoalOutcome& g = result->goals[k];
            row.push_back(csvField(g.reached ? g.shown + ", " + std::string(g.met ? aw.met : aw.missed)
                                             : std::string(aw.notReached)));
        }
    }
    row.push_back(result ? std::to_string(result->score) : std::string());
    row.push_back(result ? csvField(result->passed ? w.yes : w.no) : std::string());
    row.push_back(csvField(outcome.line));
    return csvRow(row);
}

// The assignment checked against, on the line of a confirmed report: which one, and how the
// replay answers it (its score, the goals missed, the given data), or that the report was made on
// another one.
void ReportCheck::sayAssignment(CheckOutcome& outcome) const {
    const ReportWords::Check& w = words_.check;
    const Language language = languageNamed(words_.language).value_or(Language::Russian);
    const AssignmentWords& aw = assignmentWords(language);
    const Assignment* a = against_ ? against_ : kept_ ? &*kept_ : nullptr;
    if (!a) return;
    const std::string title = a->title.in(language);
    outcome.kept = !kept_                                           ? KeptAssignment::None
                   : !against_ || against_->source == kept_->source ? KeptAssignment::Same
                                                                    : KeptAssignment::Other;
    outcome.assignment = evaluate(*a, *replay_);
    const AssignmentOutcome& result = *outcome.assignment;
    std::string said;
    if (outcome.kept == KeptAssignment::Other) {
        const std::string& keptTitle = outcome.keptTitle;
        const std::string& keptVariant = outcome.keptVariant;
        said = keptTitle == title && keptVariant == a->variant
                   ? filledText(w.keptOtherEdition, {keptTitle, keptVariant})
               : keptTitle == title ? filledText(w.keptOtherVariant, {keptTitle, keptVariant, a->variant})
                                    : filledText(w.keptOther, {keptTitle, keptVariant, title, a->variant});
        outcome.wrongAssignment = true;
    } else {
        said = filledText(w.assignmentNamed, {title, a->variant});
        if (against_ && outcome.kept == KeptAssignment::None) said += " (" + std::string(w.keptNone) + ")";
        if (result.given == GivenState::Other) {
            said += ": " + filledText(w.givenOther, {a->variant, result.notGiven});
            outcome.wrongAssignment = true;
        } else {
            said += ": " + filledText(w.score, {std::to_string(result.score)}) + ", " +
                    std::string(result.passed ? aw.passed : aw.failed);
            std::string missed;
            for (size_t k = 0; k < a->goals.size() && k < result.goals.size(); ++k) {
                const std::string& name = a->goals[k].result;
                if (result.goals[k].met || (", " + missed + ", ").find(", " + name + ", ") != std::string::npos)
                    continue;
                missed += (missed.empty() ? "" : ", ") + name;
            }
            if (!missed.empty()) said += " (" + filledText(w.missed, {missed}) + ")";
            if (result.given == GivenState::Missing) said += ", " + filledText(w.givenMissing, {result.notGiven});
        }
    }
    outcome.line += "; " + said;
}

CheckOutcome ReportCheck::outcome() const {
    const ReportWords::Check& w = words_.check;
    CheckOutcome outcome = head_;
    if (refused_.verdict == CheckVerdict::Refused) {
        outcome.verdict = CheckVerdict::Refused;
        outcome.line = refused_.line;
        return outcome;
    }
    if (differences_.empty()) {
        outcome.verdict = CheckVerdict::Confirmed;
        outcome.line = filledText(w.confirmed, {framesCounted(frames_, words_)});
        sayAssignment(outcome);
        outcome.line += "; " + std::string(w.notChecked);
        return outcome;
    }
    const Difference& first =
        *std::min_element(differences_.begin(), differences_.end(),
                          [](const Difference& a, const Difference& b) { return a.order < b.order; });
    outcome.verdict = CheckVerdict::Differs;
    outcome.line = filledText(w.differs, {first.where});
    if (fileVersion_ != version_) outcome.line += "; " + filledText(w.versions, {fileVersion_, version_});
    return outcome;
}

}  // namespace tvlab
