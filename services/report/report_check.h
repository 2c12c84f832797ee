// The check of a report: its key log replayed, the report of the replay made afresh by the same
// code, and the two compared, pictures by their pixels. Pure, as the report is: the program's
// dialogue and the decoder of the report's PNG files come from the harness (natively libpng, in the
// browser the page's). Internal to services/.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/report/report_words.h"
#include "services/screen.h"

namespace tvlab {

class SessionReport;

enum class CheckVerdict {
    Confirmed,  // the replay shows what the report holds
    Differs,    // a part of the report is not what the replay shows (or its key log is no key log)
    Refused,    // no report of this program: another program's, or no report at all
};

// What the check says of one report: the verdict and its line, "подтверждён, 35 кадров; ..." or
// "не совпадает: кадр 17, строка 9", in the language of `words`, to follow the report's name.
struct CheckOutcome {
    CheckVerdict verdict = CheckVerdict::Refused;
    std::string line;
};

class ReportCheck {
public:
    // Reads the report `html` of `program` and replays its keys through `dialogue`; the lines are in
    // the language of `words`, the version of this suite `version`.
    ReportCheck(std::string html, const ProgramInfo& program, const std::function<void(Screen&)>& dialogue,
                const ReportWords& words, std::string_view version);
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

    std::string html_;
    const ReportWords& words_;
    std::string version_;
    CheckOutcome refused_;
    std::unique_ptr<SessionReport> replay_;
    std::vector<Picture> pictures_;
    std::vector<Difference> differences_;
    std::string fileVersion_;
    size_t frames_ = 0;
};

// The bytes of base64 text, or nothing where it is not base64.
std::optional<std::string> bytesOfBase64(std::string_view text);

}  // namespace tvlab
