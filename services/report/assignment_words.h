// The words of an assignment as the programs say it: on its screen, at the end of a run, in the
// report and the check, and the refusals of a file that is no assignment. One table per language.
// Internal to services/report/.
#pragma once

#include <string_view>

#include "services/screen.h"

namespace tvlab {

struct AssignmentWords {
    // The screen before the session and the end of a run. %s stands for a value, in order.
    std::string_view assignment;  // "Задание"
    std::string_view variant;     // "вариант"
    std::string_view given;       // the heading of the given data
    std::string_view bars;        // the test line's bars: "Полоса %s"
    std::string_view figureInput, figureOutput, figureTransfer;  // a characteristic by its figure
    std::string_view transistor;  // "транзистор %s", in a figure of two
    std::string_view goals;       // the heading of the goals: "Цели (зачёт с %s из 100)"
    std::string_view weight;      // "вес %s"
    std::string_view pressKey;    // the last row of a screen of the assignment
    std::string_view more;        // ... when more of it follows
    // A goal's condition; the first %s is the result, the others the numbers.
    std::string_view atMost, atLeast, between, near, equals, reached;
    // The outcome.
    std::string_view score;    // "%s из 100"
    std::string_view passed, failed;
    std::string_view met, missed, notReached;
    std::string_view givenOther;    // the data entered are not the variant's: "%s"
    std::string_view givenMissing;  // the session did not enter all of them
    // The refusals of the file; %s stands for a value, in order.
    struct Refusal {
        std::string_view notToml;         // %s: what the TOML reader says
        std::string_view notCharacter;    // a control character or a byte that is no UTF-8, which TOML allows nowhere
        std::string_view unknownKey;      // %s: the key
        std::string_view missing;         // %s: the key
        std::string_view wrongKind;       // %s: the key, %s: what it must be
        std::string_view otherProgram;    // %s: the file's program, %s: this one
        std::string_view unknownResult;   // %s: the name, %s: the program
        std::string_view unknownFigure;   // %s: the name, %s: the program
        std::string_view noBars;          // bars given to a program without a test line
        std::string_view noCondition;     // a goal without a condition
        std::string_view twoConditions;   // a goal with two: %s, %s
        std::string_view percentAlone;    // percent without near, near without percent
        std::string_view badRange;        // between's first bound above its second
        std::string_view notPositive;     // %s: the key
        std::string_view passRange;       // the pass mark outside 0 to 100
        std::string_view noGoals;         // an assignment without goals
        std::string_view notShown;        // %s: a character the screen cannot show
        std::string_view reachedFalse;    // reached = false
        std::string_view seriesRange;     // a series beyond the figure's
        std::string_view givenTwice;      // %s: the result
        // What a kind must be.
        std::string_view text, textOrTable, number, integer, list, pair, triple, table, tables, trueOnly;
    } refusal;
};

const AssignmentWords& assignmentWords(Language language);

}  // namespace tvlab
