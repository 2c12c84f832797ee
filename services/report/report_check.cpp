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
#include "services/report/session_report.h"
#include "services/stream/stream_device.h"

namespace tvlab {

namespace {

// A template's %s filled in order.
std::string filled(std::string_view text, std::initializer_list<std::string> values) {
    std::string out;
    auto value = values.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's' && value != values.end()) {
            out += *value++;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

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
        {"<section id=\"results-section\"", "results"},
        {"<section id=\"figures\"", "figures"},
        {"<nav id=\"contents\"", "contents"},
        {"<section id=\"transcript\"", "transcript"},
        {"<section id=\"keys\"", "keys"},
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
                         const ReportWords& words, std::string_view version)
    : html_(std::move(html)), words_(words), version_(version) {
    const ReportWords::Check& w = words.check;
    refused_.verdict = CheckVerdict::Refused;
    const auto generator = between(html_, "<meta name=\"generator\" content=\"tvlab ", "\">");
    const auto language = between(html_, "<html lang=\"", "\">");
    if (!generator || !language || !html_.starts_with("<!doctype html>")) {
        refused_.line = std::string(w.notReport);
        return;
    }
    fileVersion_ = std::string(*generator);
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
        refused_.line = filled(w.otherProgram, {std::string(*name), std::string(program.name)});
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
        static constexpr std::string_view kOrder[] = {"",     "results",  "figures", "transcript",
                                                      "keys", "contents", "head"};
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
        if (part == "results") return std::string(w.results);
        if (part == "figures") return filled(w.figure, {"1"});
        if (part == "transcript") return filled(w.transcriptLine, {"1"});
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
            differs({order, isFrame ? filled(w.missingFrame, {frameNumber(part.name)}) : partWhere(part.name)});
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
                if (rowsAt && i > rowsAt && i <= rowsAt + kRows) return filled(w.row, {n, std::to_string(i - rowsAt)});
                if (i == 1) return filled(w.heading, {n});
                if (answersAt && i > answersAt) return filled(w.answers, {n});
                return filled(w.frame, {n});
            }
            if (part.name == "results") {
                size_t row = 0;
                for (size_t j = 0; j <= i && j < part.lines.size(); ++j)
                    row += part.lines[j].starts_with("<tr data-result=");
                return row ? filled(w.resultsRow, {std::to_string(row)}) : std::string(w.results);
            }
            if (part.name == "figures") {
                size_t figure = 0;
                for (size_t j = 0; j <= i && j < part.lines.size(); ++j)
                    figure += part.lines[j].starts_with("<figure ");
                return filled(w.figure, {std::to_string(std::max<size_t>(figure, 1))});
            }
            if (part.name == "transcript" && textAt && i > textAt)
                return filled(w.transcriptLine, {std::to_string(i - textAt)});
            if (part.name == "transcript") return filled(w.transcriptLine, {"1"});
            if (part.name == "keys") return std::string(w.keys);
            if (part.name == "contents") return std::string(w.contents);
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
                                     {order + i, filled(paper ? w.paperPicture : w.picture, {n})}});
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
                 isFrame ? filled(w.extraFrame, {frameNumber(part.name)}) : partWhere(part.name)});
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

CheckOutcome ReportCheck::outcome() const {
    const ReportWords::Check& w = words_.check;
    if (refused_.verdict == CheckVerdict::Refused) return refused_;
    if (differences_.empty()) {
        return {CheckVerdict::Confirmed,
                filled(w.confirmed, {framesCounted(frames_, words_)}) + "; " + std::string(w.notChecked)};
    }
    const Difference& first =
        *std::min_element(differences_.begin(), differences_.end(),
                          [](const Difference& a, const Difference& b) { return a.order < b.order; });
    std::string line = filled(w.differs, {first.where});
    if (fileVersion_ != version_) line += "; " + filled(w.versions, {fileVersion_, version_});
    return {CheckVerdict::Differs, line};
}

}  // namespace tvlab
