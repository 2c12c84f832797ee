#include "services/report/assignment.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <utility>

#include <toml++/toml.h>

#include "services/core/cp866.h"
#include "services/core/utf8.h"
#include "services/report/assignment_words.h"
#include "services/report/report_html.h"
#include "services/report/session_report.h"

namespace tvlab {

namespace {

constexpr size_t kWidth = 80;  // the screen's columns

// A value compared as the program keeps it: in single precision.
float kept(double value) { return static_cast<float>(value); }

// A table's keys in the order the file has them (toml++ keeps them in the order of their names), so
// that the given data keep the teacher's order and the first fault said is the first in the file.
std::vector<std::pair<const toml::key*, const toml::node*>> inFileOrder(const toml::table& table) {
    std::vector<std::pair<const toml::key*, const toml::node*>> keys;
    for (auto&& [key, node] : table) keys.emplace_back(&key, &node);
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        const toml::source_position &x = a.first->source().begin, &y = b.first->source().begin;
        return x.line != y.line ? x.line < y.line : x.column < y.column;
    });
    return keys;
}

// toml++ 3.3 holds a point of its whitespace test unreachable that a character between U+00A1 and
// U+0499 reaches (the Cyrillic letters among them) wherever it asks whether one is whitespace: after
// a line-ending backslash in a string, in a file that is no TOML. So it reads the file with each
// character of code page 866 that is not ASCII as a private-use character of its own (U+E000 and
// its CP866 code), which that test answers safely, and the reader takes them back in every text it
// reads. A character the screen cannot show, and one that TOML allows nowhere (a control character,
// a byte that is no UTF-8), are refused before, where they stand.
constexpr char32_t kPrivateBase = 0xE000;

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

struct BadCharacter {
    toml::source_position at;
    bool control = false;  // else a character the screen has not
    std::string character;
};

std::variant<std::string, BadCharacter> privateForm(std::string_view text) {
    std::string out;
    toml::source_position at{1, 1};
    for (size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        const Utf8Character c = decodeUtf8(rest);
        const bool control = c.codePoint < 0x20 ? rest[0] != '\t' && rest[0] != '\n' && !rest.starts_with("\r\n")
                                                : c.codePoint == 0x7F;
        if (!c.valid || control) return BadCharacter{at, true, {}};
        if (c.codePoint < 0x80) {
            out += rest[0];
        } else if (const auto code = cp866Code(c.codePoint)) {
            appendUtf8(out, kPrivateBase + *code);
        } else {
            return BadCharacter{at, false, std::string(rest.substr(0, c.length))};
        }
        if (rest[0] == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
        i += c.length;
    }
    return out;
}

// A text toml++ read, with the characters of code page 866 as they are.
std::string publicForm(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const Utf8Character c = decodeUtf8(text.substr(i));
        if (c.valid && c.codePoint >= kPrivateBase + 0x80 && c.codePoint < kPrivateBase + 0x100)
            out += fromCp866(std::string(1, static_cast<char>(c.codePoint - kPrivateBase)));
        else
            out += text.substr(i, c.length);
        i += c.length;
    }
    return out;
}

std::string characterNamed(std::string_view character) {
    const Utf8Character c = decodeUtf8(character);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c.codePoint));
    return std::string(character) + " (" + code + ")";
}

// The file refused: where and why. Thrown inside the reader only.
struct Refused {
    toml::source_position at;
    std::string message;
};

class Reader {
public:
    Reader(const ProgramInfo& program, Language language)
        : program_(program), words_(assignmentWords(language).refusal) {}

    Assignment read(const toml::table& file) {
        Assignment a;
        // The program first: a file for another program is that, whatever else it holds.
        if (const toml::node* program = file.get("program"); program && program->is_string() &&
                                                             publicForm(program->as_string()->get()) != program_.name)
            throw Refused{program->source().begin,
                          filledText(words_.otherProgram, {publicForm(program->as_string()->get()), std::string(program_.name)})};
        std::optional<toml::source_position> programAt;
        bool haveTitle = false, haveVariant = false;
        for (const auto& [keyOf, nodeOf] : inFileOrder(file)) {
            const toml::key& key = *keyOf;
            const toml::node& node = *nodeOf;
            const std::string_view name = key.str();
            if (name == "program") {
                a.program = text(node, name);
                programAt = node.source().begin;
            } else if (name == "title") {
                a.title = texts(node, name);
                haveTitle = true;
            } else if (name == "variant") {
                if (const auto* n = node.as_integer())
                    a.variant = std::to_string(n->get());
                else
                    a.variant = text(node, name);
                haveVariant = true;
            } else if (name == "pass") {
                const double pass = number(node, name);
                if (!(pass >= 0 && pass <= 100) || pass != std::floor(pass))
                    refuse(node, pass != std::floor(pass) ? kind(name, words_.integer) : std::string(words_.passRange));
                a.pass = static_cast<int>(pass);
            } else if (name == "text") {
                a.text = texts(node, name);
            } else if (name == "given") {
                given(node, a);
            } else if (name == "goal") {
                goals(node, a);
            } else {
                throw Refused{key.source().begin, filledText(words_.unknownKey, {publicForm(name)})};
            }
        }
        const toml::source_position start{1, 1};
        if (!programAt) throw Refused{start, filledText(words_.missing, {"program"})};
        if (a.program != program_.name)
            throw Refused{*programAt, filledText(words_.otherProgram, {a.program, std::string(program_.name)})};
        if (!haveTitle) throw Refused{start, filledText(words_.missing, {"title"})};
        if (!haveVariant) throw Refused{start, filledText(words_.missing, {"variant"})};
        if (a.goals.empty()) throw Refused{start, std::string(words_.noGoals)};
        return a;
    }

private:
    [[noreturn]] void refuse(const toml::node& node, std::string message) {
        throw Refused{node.source().begin, std::move(message)};
    }
    std::string kind(std::string_view key, std::string_view what) {
        return filledText(words_.wrongKind, {std::string(key), std::string(what)});
    }

    // A string, every character of it one the screen shows (a line end between lines): one written
    // as an escape ("\u2264") may be none.
    std::string text(const toml::node& node, std::string_view key) {
        const auto* s = node.as_string();
        if (!s) refuse(node, kind(key, words_.text));
        const std::string value = publicForm(s->get());
        for (size_t i = 0; i < value.size();) {
            const Utf8Character c = decodeUtf8(std::string_view(value).substr(i));
            if (c.codePoint != '\n' && (c.codePoint < 0x20 || !cp866Code(c.codePoint)))
                refuse(node, filledText(words_.notShown, {characterNamed(std::string_view(value).substr(i, c.length))}));
            i += c.length;
        }
        return value;
    }
    // A text in one language, or a table of either or both.
    AssignmentText texts(const toml::node& node, std::string_view key) {
        AssignmentText t;
        if (node.is_string()) {
            t.russian = t.english = text(node, key);
            return t;
        }
        const auto* table = node.as_table();
        if (!table) refuse(node, kind(key, words_.textOrTable));
        for (const auto& [kOf, vOf] : inFileOrder(*table)) {
            const toml::key& k = *kOf;
            const toml::node& v = *vOf;
            if (k.str() == "ru")
                t.russian = text(v, k.str());
            else if (k.str() == "en")
                t.english = text(v, k.str());
            else
                throw Refused{k.source().begin, filledText(words_.unknownKey, {publicForm(k.str())})};
        }
        if (t.russian.empty() && t.english.empty()) refuse(node, kind(key, words_.textOrTable));
        return t;
    }
    double number(const toml::node& node, std::string_view key) {
        if (const auto* i = node.as_integer()) return static_cast<double>(i->get());
        if (const auto* f = node.as_floating_point(); f && std::isfinite(f->get())) return f->get();
        refuse(node, kind(key, words_.number));
    }
    const toml::array& list(const toml::node& node, std::string_view key, std::string_view what, size_t size = 0) {
        const auto* a = node.as_array();
        if (!a || (size && a->size() != size)) refuse(node, kind(key, what));
        return *a;
    }

    // A result's name as the report's table keys it: its stable name, then its bar where the name
    // takes one, then "#" and its repeat where one is asked for.
    struct Named {
        std::string name;
        int index = 0, repeat = 0;
    };
    Named result(const std::string& written, toml::source_position at, bool repeatAllowed) {
        std::string_view base = written;
        Named n;
        const size_t hash = base.find('#');
        if (hash != std::string_view::npos) {
            const std::string_view repeat = base.substr(hash + 1);
            if (!repeatAllowed || !digitsOnly(repeat) || repeat[0] == '0' || repeat.size() > 6) unknown(at, written);
            n.repeat = std::stoi(std::string(repeat));
            base = base.substr(0, hash);
        }
        std::string_view names = program_.results;
        while (!names.empty()) {
            const size_t blank = names.find(' ');
            std::string_view one = names.substr(0, blank);
            names = blank == std::string_view::npos ? std::string_view{} : names.substr(blank + 1);
            if (one.empty()) continue;
            if (one.back() != '*') {
                if (one == base) {
                    n.name = std::string(one);
                    return n;
                }
                continue;
            }
            one.remove_suffix(1);
            const std::string_view index = base.substr(std::min(one.size(), base.size()));
            if (base.starts_with(one) && digitsOnly(index) && index[0] != '0' && index.size() <= 6) {
                n.name = std::string(one);
                n.index = std::stoi(std::string(index));
                return n;
            }
        }
        unknown(at, written);
    }
    static bool digitsOnly(std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    [[noreturn]] void unknown(toml::source_position at, const std::string& written) {
        throw Refused{at, filledText(words_.unknownResult, {written, std::string(program_.name)})};
    }
    bool hasFigure(std::string_view figure) const {
        std::string_view names = program_.figures;
        while (!names.empty()) {
            const size_t blank = names.find(' ');
            if (names.substr(0, blank) == figure) return true;
            names = blank == std::string_view::npos ? std::string_view{} : names.substr(blank + 1);
        }
        return false;
    }

    void addGiven(Assignment& a, const toml::node& at, GivenValue value) {
        for (const GivenValue& before : a.givenValues)
            if (before.name == value.name && before.index == value.index) refuse(at, filledText(words_.givenTwice, {value.result}));
        a.givenValues.push_back(std::move(value));
    }

    void given(const toml::node& node, Assignment& a) {
        const auto* table = node.as_table();
        if (!table) refuse(node, kind("given", words_.table));
        for (const auto& [keyOf, valueOf] : inFileOrder(*table)) {
            const toml::key& key = *keyOf;
            const toml::node& value = *valueOf;
            const std::string_view name = key.str();
            if (name == "points") {
                const auto* tables = value.as_array();
                if (!tables || !tables->is_array_of_tables()) refuse(value, kind(name, words_.tables));
                for (const toml::node& one : *tables) a.givenPoints.push_back(points(*one.as_table()));
            } else if (name == "bars") {
                if (!program_.results.starts_with("bars ")) throw Refused{key.source().begin, std::string(words_.noBars)};
                const toml::array& bars = list(value, name, words_.list);
                if (bars.empty()) refuse(value, kind(name, words_.list));
                addGiven(a, value, {"bars", "bars", 0, static_cast<double>(bars.size())});
                int bar = 0;
                for (const toml::node& one : bars) {
                    const toml::array& rgb = list(one, name, words_.triple, 3);
                    ++bar;
                    const char* primaries[] = {"ER", "EG", "EB"};
                    for (size_t k = 0; k < 3; ++k)
                        addGiven(a, one,
                                 {primaries[k] + std::to_string(bar), primaries[k], bar, number(*rgb.get(k), name)});
                }
            } else {
                const Named n = result(publicForm(name), key.source().begin, false);
                addGiven(a, value, {std::string(name), n.name, n.index, number(value, name)});
            }
        }
    }

    GivenPoints points(const toml::table& table) {
        GivenPoints p;
        bool haveFigure = false, havePoints = false;
        for (const auto& [keyOf, valueOf] : inFileOrder(table)) {
            const toml::key& key = *keyOf;
            const toml::node& value = *valueOf;
            const std::string_view name = key.str();
            if (name == "figure") {
                p.figure = text(value, name);
                if (!hasFigure(p.figure)) refuse(value, filledText(words_.unknownFigure, {p.figure, std::string(program_.name)}));
                haveFigure = true;
            } else if (name == "series") {
                const auto* n = value.as_integer();
                if (!n) refuse(value, kind(name, words_.integer));
                if (n->get() < 1 || n->get() > 2) refuse(value, std::string(words_.seriesRange));
                p.series = static_cast<int>(n->get());
            } else if (name == "points") {
                const toml::array& all = list(value, name, words_.list);
                if (all.empty()) refuse(value, kind(name, words_.list));
                for (const toml::node& one : all) {
                    const toml::array& xy = list(one, name, words_.pair, 2);
                    p.points.push_back({number(*xy.get(0), name), number(*xy.get(1), name)});
                }
                havePoints = true;
            } else {
                throw Refused{key.source().begin, filledText(words_.unknownKey, {publicForm(name)})};
            }
        }
        if (!haveFigure) throw Refused{table.source().begin, filledText(words_.missing, {"figure"})};
        if (!havePoints) throw Refused{table.source().begin, filledText(words_.missing, {"points"})};
        return p;
    }

    void goals(const toml::node& node, Assignment& a) {
        const auto* tables = node.as_array();
        if (!tables || !tables->is_array_of_tables()) refuse(node, kind("goal", words_.tables));
        for (const toml::node& one : *tables) a.goals.push_back(goal(*one.as_table()));
    }

    Goal goal(const toml::table& table) {
        Goal g;
        g.line = static_cast<int>(table.source().begin.line);
        std::string condition;
        std::optional<double> percent;
        bool haveResult = false;
        auto conditionIs = [&](std::string_view name, const toml::key& key, GoalKind kind) {
            if (!condition.empty())
                throw Refused{key.source().begin, filledText(words_.twoConditions, {condition, std::string(name)})};
            condition = std::string(name);
            g.kind = kind;
        };
        for (const auto& [keyOf, valueOf] : inFileOrder(table)) {
            const toml::key& key = *keyOf;
            const toml::node& value = *valueOf;
            const std::string_view name = key.str();
            if (name == "result") {
                g.result = text(value, name);
                const Named n = result(g.result, value.source().begin, true);
                g.name = n.name;
                g.index = n.index;
                g.repeat = n.repeat;
                haveResult = true;
            } else if (name == "at_most" || name == "at_least" || name == "equals" || name == "near") {
                conditionIs(name, key,
                            name == "at_most"    ? GoalKind::AtMost
                            : name == "at_least" ? GoalKind::AtLeast
                            : name == "equals"   ? GoalKind::Equals
                                                 : GoalKind::Near);
                g.a = number(value, name);
            } else if (name == "between") {
                conditionIs(name, key, GoalKind::Between);
                const toml::array& range = list(value, name, words_.pair, 2);
                g.a = number(*range.get(0), name);
                g.b = number(*range.get(1), name);
                if (g.a > g.b) refuse(value, std::string(words_.badRange));
            } else if (name == "reached") {
                conditionIs(name, key, GoalKind::Reached);
                const auto* b = value.as_boolean();
                if (!b) refuse(value, kind(name, words_.trueOnly));
                if (!b->get()) refuse(value, std::string(words_.reachedFalse));
            } else if (name == "percent") {
                percent = number(value, name);
                if (!(*percent > 0)) refuse(value, filledText(words_.notPositive, {"percent"}));
            } else if (name == "weight") {
                g.weight = number(value, name);
                if (!(g.weight > 0)) refuse(value, filledText(words_.notPositive, {"weight"}));
            } else if (name == "text") {
                g.text = texts(value, name);
            } else {
                throw Refused{key.source().begin, filledText(words_.unknownKey, {publicForm(name)})};
            }
        }
        if (!haveResult) throw Refused{table.source().begin, filledText(words_.missing, {"result"})};
        if (condition.empty()) throw Refused{table.source().begin, std::string(words_.noCondition)};
        if ((g.kind == GoalKind::Near) != percent.has_value())
            throw Refused{table.source().begin, std::string(words_.percentAlone)};
        if (percent) g.b = *percent;
        return g;
    }

    const ProgramInfo& program_;
    const AssignmentWords::Refusal& words_;
};

// Whether a value meets a goal's condition, compared as the program keeps its numbers.
bool meets(const Goal& goal, double value) {
    const float v = kept(value);
    switch (goal.kind) {
        case GoalKind::AtMost: return v <= kept(goal.a);
        case GoalKind::AtLeast: return v >= kept(goal.a);
        case GoalKind::Between: return v >= kept(goal.a) && v <= kept(goal.b);
        case GoalKind::Equals: return v == kept(goal.a);
        case GoalKind::Near: {
            const double centre = kept(goal.a);
            return std::fabs(double(v) - centre) <= std::fabs(centre) * goal.b / 100;
        }
        case GoalKind::Reached: return true;
    }
    return false;
}

// Lines of at most kWidth characters: each line of `text` as it stands where it fits, else broken
// at its blanks (a word longer than a line broken where it must be).
// The lines after the first of a broken line begin at `hang` (a goal's words under its condition).
void wrapInto(std::vector<std::string>& lines, std::string_view text, std::string_view indent = {},
              std::string_view hang = {}) {
    auto characters = [](std::string_view s) {
        size_t n = 0;
        for (size_t i = 0; i < s.size(); i += utf8Length(static_cast<unsigned char>(s[i]))) ++n;
        return n;
    };
    while (true) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        std::string out(indent);
        while (characters(out) + characters(line) > kWidth) {
            // The last blank that leaves the line within the width.
            size_t cut = 0, count = characters(out), lastBlank = std::string_view::npos;
            for (size_t i = 0; i < line.size() && count < kWidth; i += utf8Length(static_cast<unsigned char>(line[i])), ++count) {
                if (line[i] == ' ') lastBlank = i;
                cut = i + utf8Length(static_cast<unsigned char>(line[i]));
            }
            const bool atBlank = lastBlank != std::string_view::npos && lastBlank > 0;
            out += line.substr(0, atBlank ? lastBlank : cut);
            lines.push_back(out);
            line = line.substr(atBlank ? lastBlank + 1 : cut);
            while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
            out = std::string(hang.empty() ? indent : hang);
        }
        lines.push_back(out + std::string(line));
        if (end == std::string_view::npos) break;
        text = text.substr(end + 1);
    }
}

std::string pointsText(const std::vector<PlotPoint>& points) {
    std::string out;
    for (const PlotPoint& p : points) {
        if (!out.empty()) out += "; ";
        out += numberAsWritten(p.x) + "," + numberAsWritten(p.y);
    }
    return out;
}

}  // namespace

// A number as a teacher writes it: the shortest form that reads back as the same double.
std::string numberAsWritten(double value) {
    char buffer[40];
    int precision = 1;
    for (; precision < 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    // A whole number of fewer than 17 digits written out ("20", not "2e+01").
    const int exponent = value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
    if (exponent >= precision && exponent < 17) precision = exponent + 1;
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    return buffer;
}

const std::string& AssignmentText::in(Language language) const {
    const std::string& first = language == Language::English ? english : russian;
    return first.empty() ? (language == Language::English ? russian : english) : first;
}

std::variant<Assignment, AssignmentError> readAssignment(std::string_view source, const ProgramInfo& program,
                                                         Language language) {
    const AssignmentWords::Refusal& words = assignmentWords(language).refusal;
    const auto privateText = privateForm(source);
    if (const auto* bad = std::get_if<BadCharacter>(&privateText))
        return AssignmentError{static_cast<int>(bad->at.line), static_cast<int>(bad->at.column),
                               bad->control ? filledText(words.notToml, {std::string(words.notCharacter)})
                                            : filledText(words.notShown, {characterNamed(bad->character)})};
    toml::parse_result parsed = toml::parse(std::get<std::string>(privateText));
    if (!parsed) {
        const toml::parse_error& e = parsed.error();
        return AssignmentError{static_cast<int>(e.source().begin.line), static_cast<int>(e.source().begin.column),
                               filledText(words.notToml, {publicForm(e.description())})};
    }
    try {
        Assignment a = Reader(program, language).read(parsed.table());
        a.source = std::string(source);
        return a;
    } catch (const Refused& r) {
        return AssignmentError{static_cast<int>(r.at.line), static_cast<int>(r.at.column), r.message};
    }
}

AssignmentOutcome evaluate(const Assignment& assignment, const SessionReport& report) {
    AssignmentOutcome out;
    const std::vector<ReportResult>& results = report.results();
    // The given item the session entered otherwise first (by the frames kept before it), and the
    // first in the file that it did not come to.
    std::string missing;
    size_t otherAt = 0;
    auto other = [&](std::string name, size_t frame) {
        if (out.notGiven.empty() || frame < otherAt) {
            out.notGiven = std::move(name);
            otherAt = frame;
        }
    };
    for (const GivenValue& given : assignment.givenValues) {
        const auto first = std::find_if(results.begin(), results.end(), [&](const ReportResult& r) {
            return r.name == given.name && r.index == given.index;
        });
        if (first == results.end()) {
            if (missing.empty()) missing = given.result;
        } else if (kept(first->value) != kept(given.value)) {
            other(given.result, first->frame);
        }
    }
    for (const GivenPoints& given : assignment.givenPoints) {
        const auto figure = std::find_if(report.figures().begin(), report.figures().end(),
                                         [&](const ReportFigure& f) { return f.name == given.figure; });
        if (figure == report.figures().end() || figure->series.size() < static_cast<size_t>(given.series)) {
            if (missing.empty()) missing = given.figure;
            continue;
        }
        auto keptPoints = [](const std::vector<PlotPoint>& points) {
            std::vector<std::pair<float, float>> k;
            for (const PlotPoint& p : points) k.emplace_back(kept(p.x), kept(p.y));
            std::sort(k.begin(), k.end());
            return k;
        };
        const ReportSeries& series = figure->series[static_cast<size_t>(given.series - 1)];
        if (keptPoints(series.points) != keptPoints(given.points))
            other(given.figure + (given.series > 1 ? "#" + std::to_string(given.series) : ""), series.frame);
    }
    if (!out.notGiven.empty())
        out.given = GivenState::Other;
    else if (!missing.empty()) {
        out.given = GivenState::Missing;
        out.notGiven = missing;
    }

    double total = 0, met = 0;
    for (const Goal& goal : assignment.goals) {
        GoalOutcome g;
        for (const ReportResult& r : results) {
            if (r.name != goal.name || r.index != goal.index || (goal.repeat && r.repeat != goal.repeat)) continue;
            if (g.met) break;
            g.reached = true;
            g.met = meets(goal, r.value);
            g.key = r.key;
            g.shown = r.shown;
            g.value = r.value;
        }
        total += goal.weight;
        if (g.met) met += goal.weight;
        out.goals.push_back(std::move(g));
    }
    out.score = static_cast<int>(std::floor(100 * met / total + 0.5));
    out.passed = out.score >= assignment.pass;
    return out;
}

std::string goalCondition(const Goal& goal, Language language) {
    const AssignmentWords& w = assignmentWords(language);
    switch (goal.kind) {
        case GoalKind::AtMost: return filledText(w.atMost, {goal.result, numberAsWritten(goal.a)});
        case GoalKind::AtLeast: return filledText(w.atLeast, {goal.result, numberAsWritten(goal.a)});
        case GoalKind::Between: return filledText(w.between, {goal.result, numberAsWritten(goal.a), numberAsWritten(goal.b)});
        case GoalKind::Near: return filledText(w.near, {goal.result, numberAsWritten(goal.a), numberAsWritten(goal.b)});
        case GoalKind::Equals: return filledText(w.equals, {goal.result, numberAsWritten(goal.a)});
        case GoalKind::Reached: return filledText(w.reached, {goal.result});
    }
    return goal.result;
}

std::vector<std::string> assignmentLines(const Assignment& a, Language language) {
    const AssignmentWords& w = assignmentWords(language);
    std::vector<std::string> lines;
    wrapInto(lines, std::string(w.assignment) + ": " + a.title.in(language) + ", " + std::string(w.variant) + " " + a.variant);
    if (!a.text.in(language).empty()) {
        lines.emplace_back();
        std::string_view text = a.text.in(language);
        while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
        wrapInto(lines, text);
    }
    if (!a.givenValues.empty() || !a.givenPoints.empty()) {
        lines.emplace_back();
        lines.push_back(std::string(w.given) + ":");
        for (size_t k = 0; k < a.givenValues.size(); ++k) {
            const GivenValue& v = a.givenValues[k];
            if (v.name == "bars") {
                continue;  // the bars' lines that follow count them
            } else if (v.name == "ER" && k + 2 < a.givenValues.size()) {
                // A bar of the test line on a line of its own: its three primaries.
                wrapInto(lines,
                         filledText(w.bars, {std::to_string(v.index)}) + ": ER = " + numberAsWritten(v.value) +
                             ", EG = " + numberAsWritten(a.givenValues[k + 1].value) + ", EB = " +
                             numberAsWritten(a.givenValues[k + 2].value),
                         "  ");
                k += 2;
            } else {
                wrapInto(lines, v.result + " = " + numberAsWritten(v.value), "  ");
            }
        }
        for (const GivenPoints& p : a.givenPoints) {
            const std::string_view figure = p.figure == "input"    ? w.figureInput
                                            : p.figure == "output" ? w.figureOutput
                                                                   : w.figureTransfer;
            std::string head = std::string(figure);
            if (p.series > 1 || std::any_of(a.givenPoints.begin(), a.givenPoints.end(), [&](const GivenPoints& o) {
                    return o.figure == p.figure && o.series != p.series;
                }))
                head += ", " + filledText(w.transistor, {std::to_string(p.series)});
            wrapInto(lines, head + ": " + pointsText(p.points), "  ");
        }
    }
    lines.emplace_back();
    lines.push_back(filledText(w.goals, {std::to_string(a.pass)}) + ":");
    int n = 0;
    for (const Goal& g : a.goals) {
        std::string line = std::to_string(++n) + ". " + goalCondition(g, language);
        if (g.weight != 1) line += " (" + filledText(w.weight, {numberAsWritten(g.weight)}) + ")";
        if (!g.text.in(language).empty()) line += ": " + g.text.in(language);
        wrapInto(lines, line, "  ", "     ");
    }
    return lines;
}

std::vector<std::string> outcomeLines(const Assignment& a, const AssignmentOutcome& outcome, Language language) {
    const AssignmentWords& w = assignmentWords(language);
    std::vector<std::string> lines;
    // Code page 866 has no guillemets: the title is in straight quotes, as on the screen.
    wrapInto(lines, std::string(w.assignment) + " \"" + a.title.in(language) + "\", " + std::string(w.variant) + " " +
                        a.variant + ": " + filledText(w.score, {std::to_string(outcome.score)}) + ", " +
                        std::string(outcome.passed ? w.passed : w.failed));
    for (size_t k = 0; k < a.goals.size() && k < outcome.goals.size(); ++k) {
        const GoalOutcome& g = outcome.goals[k];
        std::string line = std::to_string(k + 1) + ". " + goalCondition(a.goals[k], language) + ": " +
                           std::string(g.met ? w.met : w.missed);
        if (!g.reached)
            line += ", " + std::string(w.notReached);
        else
            line += ", " + g.key + " = " + g.shown;
        wrapInto(lines, line, "  ", "     ");
    }
    if (outcome.given == GivenState::Other) wrapInto(lines, filledText(w.givenOther, {outcome.notGiven}));
    if (outcome.given == GivenState::Missing) wrapInto(lines, filledText(w.givenMissing, {outcome.notGiven}));
    return lines;
}

}  // namespace tvlab
