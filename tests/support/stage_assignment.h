// What the tests of a run on a teacher's assignment share, on every display: a small program with
// two results, an assignment of it, and the outcome of a session worked out by hand. For tests that
// link the report (tvlab_report).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "services/report/assignment.h"
#include "services/screen.h"

namespace tvlab::testing {

// A program of the tests with two results: the quality it is given and a coefficient of it.
inline constexpr ProgramInfo kStage{"stage", "", "", "", "", "Q Kn", ""};

// Asks for Q, says Kn = Q / 100 and waits for a key.
inline void computesTheStage(Screen& s) {
    const float q = s.readNumber("Q");
    s.noteResult({.name = "Q", .symbol = "Q"}, s.typedItem(0), q);
    s.print("Kn=");
    s.printResult({.name = "Kn", .symbol = "Kn"}, store(q / 100.0));
    s.waitKey();
}

// Given Q = 15; Kn = Q / 100 = 0.15 meets the first goal (weight 2) and misses the second: 2 of 3,
// 67, which passes at 60.
inline constexpr std::string_view kStageAssignment = R"(program = "stage"
title = "Каскад"
variant = "3"
pass = 60
text = "Рассчитайте каскад для Q = 15."

[given]
Q = 15

[[goal]]
result = "Kn"
at_most = 0.2
weight = 2

[[goal]]
result = "Kn"
at_least = 0.5
)";

inline Assignment stageAssignment(Language language = Language::Russian) {
    return std::get<Assignment>(readAssignment(kStageAssignment, kStage, language));
}

// The outcome of a session that typed Q and was shown Kn as `shown`, worked out by hand.
inline AssignmentOutcome stageOutcome(GivenState given, std::string_view shown, float kn) {
    AssignmentOutcome outcome;
    outcome.given = given;
    if (given != GivenState::Given) outcome.notGiven = "Q";
    outcome.goals = {{true, kn <= 0.2f, "Kn", std::string(shown), kn},
                     {true, kn >= 0.5f, "Kn", std::string(shown), kn}};
    outcome.score = kn <= 0.2f ? 67 : 33;
    outcome.passed = outcome.score >= 60;
    return outcome;
}
// The outcome of a session that did not come to enter Q.
inline AssignmentOutcome stageNotBegun() { return {GivenState::Missing, "Q", {{}, {}}, 0, false}; }

// A folder of the test's own, made anew with the assignment's file in it, and taken away with the
// object; the places of a run's record and report in it.
struct StageFolder {
    explicit StageFolder(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(file, std::ios::binary) << kStageAssignment;
    }
    ~StageFolder() { std::filesystem::remove_all(dir); }
    StageFolder(const StageFolder&) = delete;
    StageFolder& operator=(const StageFolder&) = delete;

    const std::filesystem::path dir;
    const std::string file = (dir / "a.toml").string();
    const std::string record = (dir / "record.txt").string();
    const std::string report = (dir / "r.html").string();
};

// Lines as standard error has them, each ended by a line end.
inline std::string linesText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace tvlab::testing
