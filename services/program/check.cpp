// The check of reports on the command line: each file read whole, its check made, its pictures read
// by libpng (the one decoder of the report's PNG files natively), its line written, or its row of
// the class's table.
#include "services/program/check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "services/program/assignment_run.h"
#include "services/program/command_line.h"
#include "services/report/report_check.h"
#include "services/snapshot/snapshot.h"

namespace tvlab {

namespace {

// A report is a few megabytes at most; a file beyond this is none.
constexpr size_t kLongestReport = 64 << 20;

// The file's bytes, or why they cannot be had.
std::optional<std::string> readWhole(const std::string& path, std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) problem = std::strerror(errno);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
        if (bytes.size() > kLongestReport) {
            problem = std::strerror(EFBIG);
            break;
        }
    }
    ::close(fd);
    if (!problem.empty()) return std::nullopt;
    return bytes;
}

}  // namespace

ExitStatus checkReports(const ProgramInfo& program, const std::function<void(Screen&)>& dialogue,
                        const CheckRequest& request, Language language) {
    // The assignment's file first: one that is not this program's assignment stops the check before
    // any report is read, as it stops a run.
    std::optional<Assignment> against;
    if (!request.assignmentFile.empty()) {
        AssignmentFile file = readAssignmentFile(request.assignmentFile, program, language);
        if (!file.assignment) {
            if (file.unreadable)
                std::fprintf(stderr, "%.*s: %s\n", int(program.name.size()), program.name.data(), file.refusal.c_str());
            else
                sayOnStandardError({file.refusal});
            return ExitStatus::Refused;
        }
        against = std::move(file.assignment);
    }
    // The report's pictures are read by libpng: without it no report can be checked.
    if (const std::string problem = pngEncoderProblem(); !problem.empty()) {
        std::fprintf(stderr, "%.*s: --check cannot read the reports' pictures: %s\n", int(program.name.size()),
                     program.name.data(), problem.c_str());
        return ExitStatus::Refused;
    }
    const ReportWords& words = reportWords(language);
    const Assignment* checkedAgainst = against ? &*against : nullptr;
    if (request.csv) std::fputs(checkCsvHeader(checkedAgainst, words).c_str(), stdout);
    bool differs = false, refused = false;
    for (const std::string& file : request.reports) {
        std::string problem;
        std::optional<std::string> html = readWhole(file, problem);
        CheckOutcome outcome;
        if (!html) {
            std::string line(words.check.unreadable);
            line.replace(line.find("%s"), 2, problem);
            outcome = {CheckVerdict::Refused, line};
        } else {
            ReportCheck check(std::move(*html), program, dialogue, words, suiteVersion(), checkedAgainst);
            for (size_t k = 0; k < check.pictures(); ++k) {
                const std::optional<std::string> png = bytesOfBase64(check.pictureData(k));
                const std::optional<std::vector<std::uint8_t>> rgb = png ? rgbOfPng(*png) : std::nullopt;
                check.picture(k, rgb ? rgb->data() : nullptr);
            }
            outcome = check.outcome();
        }
        differs = differs || outcome.verdict == CheckVerdict::Differs || outcome.wrongAssignment;
        refused = refused || outcome.verdict == CheckVerdict::Refused;
        if (request.csv) std::fputs(checkCsvRow(file, outcome, checkedAgainst, words).c_str(), stdout);
        else std::printf("%s: %s\n", file.c_str(), outcome.line.c_str());
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%.*s: the output could not be written\n", int(program.name.size()), program.name.data());
        return ExitStatus::StreamFailed;
    }
    return refused ? ExitStatus::Refused : differs ? ExitStatus::NumericError : ExitStatus::Normal;
}

}  // namespace tvlab
