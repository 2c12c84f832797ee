// The check of a report: its key log replayed, the report of the replay made afresh by the same
// code, and the two compared, pictures by their pixels. Pure, as the report is: the program's
// dialogue and the decoder of the report's PNG files come from the harness (natively libpng, in the
// browser the page's). Internal to services/.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/report/assignment.h"
#include "services/report/report_words.h"
#include "services/screen.h"

namespace tvlab {

class SessionReport;

enum class CheckVerdict {
    Confirmed,  // the replay shows what the report holds
    Differs,    // a part of the report is not what the replay shows (or its key log is no key log)
    Refused,    // no report of this program: another program's, or no report at all
};

// How a report stands to the assignment it is checked against.
enum class KeptAssignment {
    None,   // the report keeps no assignment (or the check has none)
    Same,   // it keeps the one checked against
    Other,  // the check was given an assignment, and the report keeps another one (another file)
};

// What the check says of one report: the verdict and its line, "подтверждён, 35 кадров; ..." or
// "не совпадает: кадр 17, строка 9", in the language of `words`, to follow the report's name.
struct CheckOutcome {
    CheckVerdict verdict = CheckVerdict::Refused;
    std::string line;
    // What the report's head says and a replay cannot prove: who made it, on which variant (UTF-8).
    std::string student = {}, group = {}, variant = {};
    // The assignment the report keeps, as its title and variant say it; empty where it keeps none.
    std::string keptTitle = {}, keptVariant = {};
    KeptAssignment kept = KeptAssignment::None;
    // The assignment checked against evaluated on the replay, for a confirmed report.
    std::optional<AssignmentOutcome> assignment = {};
    // A confirmed report that does not answer the assignment checked against: made on another one,
    // or with data that are not the variant's.
    bool wrongAssignment = false;
};

class ReportCheck {
public:
    // Reads the report `html` of `program` and replays its keys through `dialogue`; the lines are in
    // the language of `words`, the version of this suite `version`. The report of the replay is
    // made with the assignment the report keeps, if any; the goals are those of `against` (the
    // teacher's file) where given, else of the kept one.
    ReportCheck(std::string html, const ProgramInfo& program, const std::function<void(Screen&)>& dialogue,
                const ReportWords& words, std::string_view version, const Assignment* against = nullptr);
    ~ReportCheck();
    ReportCheck(const ReportCheck&) = delete;
    ReportCheck& operator=(const ReportCheck&) = delete;

    // The pictures of the report to compare with those of the replay, in order: each one's PNG file
    // in base64, as the report holds it, for the harness to decode.
    size_t pictures() const { return pictures_.size(); }
    std::string_view pictureData(size_t k) const;
    // Picture k as its decoder read it: 640x350 pixels of 3 bytes (red, green, blue) row by row, or
    // null where it is no such picture.
    void picture(size_t k, const std::uint8_t* rgb);

    // The outcome, once every picture has been given.
    CheckOutcome outcome() const;

private:
    struct Difference {
        size_t order = 0;  // where it stands in the order of the parts checked; the first one is said
        std::string where;
    };
    struct Picture {
        size_t data = 0, size = 0;  // the base64 in html_
        size_t frame = 0;           // the replay's frame
        bool paper = false;         // in the colours for paper
        Difference at;
    };
    void differs(Difference d);
    void compare(const std::string& fresh);
    void sayAssignment(CheckOutcome& outcome) const;

    std::string html_;
    const ReportWords& words_;
    std::string version_;
    CheckOutcome refused_;
    std::unique_ptr<SessionReport> replay_;
    std::vector<Picture> pictures_;
    std::vector<Difference> differences_;
    std::string fileVersion_;
    size_t frames_ = 0;
    const Assignment* against_;
    std::optional<Assignment> kept_;  // the assignment the report keeps, where it reads
    CheckOutcome head_;               // what the report's head says
};

// The class's table of checked reports, CSV (RFC 4180, UTF-8, CR LF line ends) in the language of
// `words`: its header row, a column for each goal of the assignment checked against (none without
// one), and a report's row: its file, the student, group and variant as its head says them (not
// checked), the verdict, the assignment the report keeps, and for a confirmed report with an
// assignment the given data's state, each goal's value reached and whether it was met, the score
// and whether it passed; last the check's line.
std::string checkCsvHeader(const Assignment* against, const ReportWords& words);
std::string checkCsvRow(std::string_view file, const CheckOutcome& outcome, const Assignment* against,
                        const ReportWords& words);

// The bytes of base64 text, or nothing where it is not base64.
std::optional<std::string> bytesOfBase64(std::string_view text);

}  // namespace tvlab
