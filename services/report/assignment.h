// An assignment: what a teacher hands a student (or a group) with a program, in a small TOML file
// written by hand: the program, a title and a variant, the assignment's text, the given data the
// student must enter, and goals on the results the report's table holds, each with its weight.
// Pure: the harnesses read the file, show its text, and hand the report of the session to
// `evaluate`, which the report's section "Задание" and the check of a report both show.
// Internal to services/ and its tests.
//
// The file (docs/assignments.md has one worked example per program):
//
//     program = "secamdecoder"          # the command name: an assignment is for one program
//     title = "Коррекция ВЧ предыскажений"   # or a table: title.ru, title.en
//     variant = "3"
//     pass = 60                         # the pass mark, a score of 0 to 100; 100 where not given
//     text = """..."""                  # or a table: text.ru, text.en (either or both)
//
//     [given]                           # the data the student must enter, as typed
//     Q = 15.5                          # a result that the student types: its first value
//     bars = [[1, 1, 1], [0.75, 0.75, 0]]   # secamcoder: the test line, each bar's ER, EG, EB
//     [[given.points]]                  # videoamp, pushpull: a characteristic's measured points
//     figure = "input"                  # the figure's stable name: input, output
//     series = 2                        # the transistor in a figure of two (pushpull); 1 where not given
//     points = [[1, 0.6], [2, 0.635]]   # each point as typed: x, y
//
//     [[goal]]
//     result = "Kn"                     # a result's stable name; with its bar ("EY3") or its repeat ("Kn#2")
//     at_most = 0.15                    # or at_least = a, between = [a, b], near = v with percent = p,
//                                       # equals = v, reached = true (the session reached it at all)
//     weight = 2                        # a positive number; 1 where not given
//     text = "..."                      # what the goal asks in words, shown beside the condition (or .ru, .en)
//
// A goal on a name without a repeat is met when any of the values the session reached under that
// name meets it (a stage computed again, a corrector set anew). A given value is the first value the
// session entered under its name, a given characteristic the first figure of its name; both are
// compared as the program keeps them, in single precision (a characteristic's points in any order).
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "services/screen.h"

namespace tvlab {

class SessionReport;

// A text of the assignment in the two languages; either may be empty, and a run in a language the
// file has no text in shows the other one.
struct AssignmentText {
    std::string russian, english;  // UTF-8
    const std::string& in(Language language) const;
};

enum class GoalKind { AtMost, AtLeast, Between, Near, Equals, Reached };

struct Goal {
    std::string result;  // as written: "Kn", "EY3", "Kn#2"
    std::string name;    // its stable name, bar and repeat taken off: "Kn", "EY"
    int index = 0;       // the bar; 0 for none
    int repeat = 0;      // the repeat asked for; 0 for any
    GoalKind kind = GoalKind::Reached;
    double a = 0, b = 0;  // AtMost, AtLeast, Equals: a; Between: a to b; Near: a, within b percent of it
    double weight = 1;
    AssignmentText text;  // what the goal asks in words; may be empty
    int line = 0;         // where it stands in the file
};

// A value of the given data: the first value of a result the session enters.
struct GivenValue {
    std::string result;  // "Q", "ER2", "bars"
    std::string name;
    int index = 0;
    double value = 0;
};

// A characteristic of the given data: the measured points of the first figure of its name.
struct GivenPoints {
    std::string figure;  // "input", "output"
    int series = 1;      // the transistor, in a figure of two
    std::vector<PlotPoint> points;
};

struct Assignment {
    std::string program;  // the command name
    AssignmentText title;
    std::string variant;
    AssignmentText text;
    std::vector<GivenValue> givenValues;  // in the file's order; secamcoder's bars as bars, ER1, EG1, ...
    std::vector<GivenPoints> givenPoints;
    std::vector<Goal> goals;
    int pass = 100;
    std::string source;  // the file as it was read (UTF-8): the report keeps it, and a check compares it
};

// A file that is no assignment of this program: where (its line and column, from 1) and why, in the
// language of the run.
struct AssignmentError {
    int line = 0, column = 0;
    std::string message;
};

// Reads an assignment for `program`: TOML, UTF-8, and every text one that the screen can show (code
// page 866). Refuses a file that does not read as TOML, a key it does not know, a value of the wrong
// kind, an assignment for another program, a result or figure the program does not report, a goal
// without a condition or with two, a weight that is not positive, and a pass mark outside 0 to 100.
std::variant<Assignment, AssignmentError> readAssignment(std::string_view source, const ProgramInfo& program,
                                                         Language language);

// Whether the session entered the given data.
enum class GivenState {
    Given,    // every given value and characteristic, as given
    Missing,  // the session did not come to enter one of them (a session ended early)
    Other,    // it entered one of them otherwise: another variant's data
};

struct GoalOutcome {
    bool reached = false;  // the session reached a result the goal is on
    bool met = false;
    std::string key;    // the result that met it, else the last one reached ("Kn#2"); empty when not reached
    std::string shown;  // its value as the screen showed it
    double value = 0;   // the program's number
};

struct AssignmentOutcome {
    GivenState given = GivenState::Given;
    // The given value or characteristic the session entered otherwise first ("ER2", "input"), or
    // else the first in the file that it did not come to; empty when `given` is Given.
    std::string notGiven;
    std::vector<GoalOutcome> goals;  // in the order of the assignment's goals
    int score = 0;                   // the weighted share of the goals met, 0 to 100, rounded half up
    bool passed = false;             // score >= pass
};

AssignmentOutcome evaluate(const Assignment& assignment, const SessionReport& report);

// A number of the file as a teacher writes it: the shortest form that reads back as the same
// double, a whole number of fewer than 17 digits written out ("20", not "2e+01").
std::string numberAsWritten(double value);

// A goal's condition as the screen and the report say it: "Kn ≤ 0.15", "Q от 10 до 20",
// "Kn = 0.3 ± 2 %", "M#2 достигнут".
std::string goalCondition(const Goal& goal, Language language);

// The assignment as a screen of its own shows it, before the program starts: its title and
// variant, its text, the given data and the goals, in lines of at most 80 characters (UTF-8) that
// the harness shows a screen at a time.
std::vector<std::string> assignmentLines(const Assignment& assignment, Language language);

// What the end of a run says of the goals: a line for each goal, met or not with the value reached,
// and the score with the pass mark; the given data where the session did not enter them as given.
std::vector<std::string> outcomeLines(const Assignment& assignment, const AssignmentOutcome& outcome,
                                      Language language);

}  // namespace tvlab
