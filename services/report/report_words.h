// The report's own words, one table per language. Internal to services/ and its tests.
#pragma once

#include <string_view>

#include "services/screen.h"

namespace tvlab {

// Every fixed word of a report. An edition in another language is one more table beside the
// Russian one; the texts the programs showed stay as they were shown.
struct ReportWords {
    std::string_view language;   // the document's lang attribute
    std::string_view report;     // the heading and the document's title
    std::string_view student, group, variant;  // who made the session, on which variant of the assignment
    std::string_view notKnown;                 // a time that is not known
    std::string_view started;    // when the session began
    std::string_view written;    // when the report was made
    std::string_view version;    // the suite's version
    std::string_view frames;     // how many frames the report holds
    std::string_view contents;   // the table of contents
    std::string_view frame;      // "Кадр 3"
    std::string_view picture;    // the name of a frame without any text
    std::string_view typed;      // a line typed and accepted by ENTER
    std::string_view emptyLine;  // a line accepted empty
    std::string_view pressed;    // a key at a key wait
    std::string_view enter;      // the names of the keys that show no character
    std::string_view backspace;
    std::string_view space;
    std::string_view transcript;  // the session text, as the stream display writes it
    std::string_view transcriptAbout;
    std::string_view keys;       // the key log
    std::string_view keysAbout;  // how the key log replays the session; %s is the program
    std::string_view saveKeys;   // the link that saves the key log as a file
    std::string_view pageOf;     // "3 из 40" at the foot of a printed page
    // The table of results: its heading, its columns, the kinds of the units that follow what was
    // typed (marked, and said under the table), and what it says when the session reached none.
    std::string_view results;
    std::string_view resultName, resultSymbol, resultValue, resultUnit, resultFrame;
    std::string_view current, voltage, resistance;
    std::string_view typedUnits;
    std::string_view noResults;
    // The figures of the characteristics: the section's heading, a figure's caption ("Рисунок 2"),
    // the legend of measured points without a label of their own.
    std::string_view figures, figure, measured;
    // The choice to print the frames in the screen's colours instead of those for paper.
    std::string_view screenColours;
    // The section of the assignment the session was made on: its heading (and the contents' link),
    // the headings of the given data and the goals, the columns of the goals' table, the cells of a
    // goal met or not, the score ("Оценка: %s из 100, зачёт с %s: %s"), whether the given data were
    // entered (%s: the first one not as given), and the link that saves its file.
    struct Assignment {
        std::string_view heading, given, goals;
        std::string_view bar, number, condition, words, weight, reached, met;
        std::string_view score;
        std::string_view givenEntered, givenMissing, givenOther;
        std::string_view save;
    } assignment;
    // The lines of a report's check (--check, "Проверить отчёт"), each after the report's name; %s
    // stands for a value, in order. A count of frames in the forms for 1, 2 to 4, and 5 frames (in
    // English the first and the last).
    struct Check {
        std::string_view confirmed, notChecked, differs, unreadable, notReport, otherProgram, versions;
        std::string_view frameOne, frameFew, frameMany;
        std::string_view row, picture, paperPicture, heading, answers, frame, missingFrame, extraFrame;
        std::string_view resultsRow, results, figure, transcriptLine, keys, keysDamaged, contents, head;
        // The assignment checked against (the check's, else the one the report keeps): the part of
        // the report that shows it, how it is named ("задание «%s», вариант %s"), a report that
        // kept none or another one, the score of the replay ("%s из 100"), the goals it missed, the
        // given data it did not enter as given or not at all.
        std::string_view assignmentPart, assignmentNamed, keptNone, keptOther, keptOtherVariant, keptOtherEdition;
        std::string_view score, missed, givenOther, givenMissing;
        // The verdicts as words, for the CSV, and its columns.
        std::string_view confirmedWord, differsWord, refusedWord;
        std::string_view givenWord, missingWord, otherWord;
        std::string_view yes, no;
        std::string_view columnFile, columnStudent, columnGroup, columnVariant, columnVerdict, columnAssignment,
            columnGiven, columnScore, columnPassed, columnLine;
    } check;
};

// The words of the report in the language of the run.
const ReportWords& reportWords(Language language);

}  // namespace tvlab
