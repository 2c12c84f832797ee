// Each program's example assignment, read as a run reads it, on the sessions the tree holds: the
// session made for it enters its given data and meets every goal, and the program's example session,
// typed with other data, is another variant's. The names an assignment may use are those each
// program's reports hold: every result and figure of the example sessions is one of its names.
#include <gtest/gtest.h>

#include <map>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "services/report/assignment.h"
#include "services/report/session_report.h"
#include "services/stream/stream_device.h"
#include "suite_programs.h"

namespace tvlab {
namespace {

namespace fs = std::filesystem;

std::string fileOf(std::string_view program, std::string_view name) {
    std::ifstream in(fs::path(TVLAB_SOURCE_DIR) / program / name, std::ios::binary);
    EXPECT_TRUE(in) << program << "/" << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// The program's dialogue on the stream display with `keys`, its report kept as the harness keeps it.
std::unique_ptr<SessionReport> reportOf(const SuiteProgram& program, const std::string& keys,
                                        Language language = Language::Russian) {
    auto report = std::make_unique<SessionReport>();
    size_t at = 0;
    auto device = std::make_unique<StreamDevice>(
        [&] { return at < keys.size() ? static_cast<unsigned char>(keys[at++]) : -1; }, [](std::string_view) {});
    StreamDevice* stream = device.get();
    Screen screen(std::move(device), language);
    screen.observe(*stream);
    screen.observe(*report);
    EXPECT_EQ(runDialogue(screen, program.run), ExitStatus::Normal);
    EXPECT_EQ(at, keys.size()) << "every key of the session is taken";
    return report;
}

Assignment assignmentOf(const SuiteProgram& program, Language language) {
    const std::string source = fileOf(program.about->name, "example-assignment.toml");
    auto read = readAssignment(source, *program.about, language);
    if (const auto* error = std::get_if<AssignmentError>(&read)) {
        ADD_FAILURE() << program.about->name << "/example-assignment.toml:" << error->line << ":" << error->column << ": "
                      << error->message;
        return {};
    }
    return std::get<Assignment>(std::move(read));
}

TEST(ExampleAssignments, TheSessionMadeForEachEntersItsDataAndMeetsEveryGoal) {
    for (const SuiteProgram& program : kSuitePrograms) {
        SCOPED_TRACE(program.about->name);
        for (Language language : {Language::Russian, Language::English}) {
            const Assignment assignment = assignmentOf(program, language);
            ASSERT_FALSE(assignment.goals.empty());
            // A teacher's file: a title, a text and every goal's words in both languages, given data,
            // goals of more than one kind, a pass mark below 100.
            EXPECT_FALSE(assignment.title.russian.empty());
            EXPECT_FALSE(assignment.title.english.empty());
            EXPECT_FALSE(assignment.text.russian.empty());
            EXPECT_FALSE(assignment.text.english.empty());
            EXPECT_FALSE(assignment.givenValues.empty() && assignment.givenPoints.empty());
            EXPECT_LT(assignment.pass, 100);
            for (const Goal& goal : assignment.goals) {
                EXPECT_FALSE(goal.text.russian.empty()) << goal.result;
                EXPECT_FALSE(goal.text.english.empty()) << goal.result;
            }
            const auto report = reportOf(program, fileOf(program.about->name, "example-assignment-session.txt"), language);
            const AssignmentOutcome outcome = evaluate(assignment, *report);
            EXPECT_EQ(outcome.given, GivenState::Given) << outcome.notGiven;
            ASSERT_EQ(outcome.goals.size(), assignment.goals.size());
            for (size_t k = 0; k < outcome.goals.size(); ++k) {
                EXPECT_TRUE(outcome.goals[k].met) << goalCondition(assignment.goals[k], Language::English) << ": "
                                                  << (outcome.goals[k].reached ? outcome.goals[k].shown : "not reached");
            }
            EXPECT_EQ(outcome.score, 100);
            EXPECT_TRUE(outcome.passed);
        }
    }
}

TEST(ExampleAssignments, TheExampleSessionIsAnotherVariantsData) {
    // What each example session types first that the variant gives otherwise: the calculators'
    // input characteristic (its points come before the stage's values), secamcoder's count of
    // bars (8, not 4), secamdecoder's first Q (15.5, not 12.5).
    const std::map<std::string_view, std::string> first = {
        {"videoamp", "input"}, {"pushpull", "input"}, {"secamcoder", "bars"}, {"secamdecoder", "Q"}};
    for (const SuiteProgram& program : kSuitePrograms) {
        SCOPED_TRACE(program.about->name);
        const Assignment assignment = assignmentOf(program, Language::Russian);
        const auto report = reportOf(program, exampleSession(program.about->name));
        const AssignmentOutcome outcome = evaluate(assignment, *report);
        EXPECT_EQ(outcome.given, GivenState::Other);
        EXPECT_EQ(outcome.notGiven, first.at(program.about->name));
    }
}

// Whether `names` (a ProgramInfo's list: blanks between, a name that takes a bar's number ends in
// '*') holds the result `name` of `index`.
bool names(std::string_view names, std::string_view name, int index) {
    while (!names.empty()) {
        const size_t blank = names.find(' ');
        std::string_view one = names.substr(0, blank);
        names = blank == std::string_view::npos ? std::string_view{} : names.substr(blank + 1);
        const bool takesIndex = one.ends_with('*');
        if (takesIndex) one.remove_suffix(1);
        if (one == name && takesIndex == (index != 0)) return true;
    }
    return false;
}

TEST(ExampleAssignments, EveryResultAndFigureOfTheExampleSessionsIsOneTheProgramNames) {
    for (const SuiteProgram& program : kSuitePrograms) {
        SCOPED_TRACE(program.about->name);
        for (const char* session : {"example-session.txt", "example-assignment-session.txt"}) {
            SCOPED_TRACE(session);
            const auto report = reportOf(program, fileOf(program.about->name, session));
            EXPECT_FALSE(report->results().empty());
            for (const ReportResult& result : report->results())
                EXPECT_TRUE(names(program.about->results, result.name, result.index)) << result.key;
            for (const ReportFigure& figure : report->figures())
                EXPECT_TRUE(names(program.about->figures, figure.name, 0)) << figure.name;
        }
    }
}

}  // namespace
}  // namespace tvlab
