// An assignment on a run: its file, its screens of their own, its lines on standard error, and the
// display's device lent to the session in between (services/program/assignment_run.h).
#include "services/program/assignment_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "services/core/cp866.h"
#include "services/core/utf8.h"
#include "services/program/command_line.h"
#include "services/report/assignment_words.h"

namespace tvlab {

AssignmentFile readAssignmentFile(const std::string& path, const ProgramInfo& program, Language language) {
    AssignmentFile file;
    auto unreadable = [&](int error) {
        file.unreadable = true;
        file.refusal = "--assignment " + path + " cannot be read: " + std::strerror(error);
        return file;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return unreadable(errno);
    std::string source;
    char buffer[1 << 14];
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        source.append(buffer, static_cast<size_t>(n));
        if (source.size() > kLongestAssignmentFile) {
            error = EFBIG;
            break;
        }
    }
    ::close(fd);
    if (error != 0) return unreadable(error);
    std::variant<Assignment, AssignmentError> read = readAssignment(source, program, language);
    if (const auto* refused = std::get_if<AssignmentError>(&read)) {
        file.refusal = path + ":" + std::to_string(refused->line) + ":" + std::to_string(refused->column) + ": " +
                       refused->message;
        return file;
    }
    file.assignment = std::move(std::get<Assignment>(read));
    return file;
}

namespace {

// The rows of a screen that hold the text: all but the notice's.
constexpr size_t kTextRows = kRows - 1;

// A line as the screen can show it: a character that code page 866 lacks as the nearest it has
// (quotation marks as '"'), else '?'. The lines come from a file the screen's texts were checked
// against, and from the words of the outcome; a line is never lost for a sign.
std::string shownOnScreen(std::string_view line) {
    std::string out;
    for (size_t i = 0; i < line.size();) {
        const Utf8Character c = decodeUtf8(line.substr(i));
        if (c.valid && cp866Code(c.codePoint)) out += line.substr(i, c.length);
        else if (c.codePoint == U'«' || c.codePoint == U'»' || c.codePoint == U'„' || c.codePoint == U'“' ||
                 c.codePoint == U'”')
            out += '"';
        else out += '?';
        i += c.length;
    }
    return out;
}

}  // namespace

void showAssignmentScreens(Screen& screen, const std::vector<std::string>& lines) {
    // The screens' lines: a screen after the first does not begin with a blank line, nor with the
    // rest of a goal broken over lines (those begin under its condition, at the fifth column): the
    // goal's first lines go on to the next screen with it.
    auto goesOn = [](const std::string& line) { return line.starts_with("     "); };
    std::vector<std::vector<std::string>> pages(1);
    for (const std::string& line : lines) {
        if (pages.back().size() == kTextRows) {
            std::vector<std::string> carried;
            std::vector<std::string>& full = pages.back();
            size_t from = full.size();
            if (goesOn(line)) {
                while (from > 1 && goesOn(full[from - 1])) --from;
                if (from > 1) --from;  // the goal's first line
            }
            carried.assign(full.begin() + static_cast<std::ptrdiff_t>(from), full.end());
            full.resize(from);
            pages.push_back(std::move(carried));
        }
        if (pages.size() > 1 && pages.back().empty() && line.empty()) continue;
        pages.back().push_back(line);
    }
    for (size_t page = 0; page < pages.size(); ++page) {
        screen.setMode(ScreenMode::Text);
        screen.colour(Colour::LightGrey, Colour::Black);
        for (size_t row = 0; row < pages[page].size(); ++row) {
            screen.locate(static_cast<int>(row) + 1, 1);
            screen.print(shownOnScreen(pages[page][row]));
        }
        screen.locate(kRows, 1);
        screen.colour(Colour::Yellow);
        const AssignmentWords& words = assignmentWords(screen.language());
        screen.print(page + 1 < pages.size() ? words.more : words.pressKey);
        screen.colour(Colour::LightGrey);
        screen.waitKey();
    }
}

void sayOnStandardError(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    std::fputs(inCharsetOfLocale(text).c_str(), stderr);
    std::fflush(stderr);
}

// ---- the display lent to the session ------------------------------------------------------------

// The display's device as the session's screen sees it: every call passed on, the model of the last
// one remembered, and a copy of it handed to the display when the session's screen goes.
class DisplayInTurn::Lent final : public Device {
public:
    explicit Lent(DisplayInTurn& display) : display_(display) {}
    ~Lent() override {
        if (!latest_) return;
        display_.kept_ = *latest_;
        // A display that fails now (a window closed meanwhile) has nothing more to show.
        try {
            display_.device_->changed(display_.kept_);
        } catch (...) {
        }
    }
    int readKey(const ScreenModel& model) override {
        latest_ = &model;
        return display_.device_->readKey(model);
    }
    void sleep(double seconds, const ScreenModel& model) override {
        latest_ = &model;
        display_.device_->sleep(seconds, model);
    }
    void changed(const ScreenModel& model) override {
        latest_ = &model;
        display_.device_->changed(model);
    }
    bool shows() const override { return display_.device_->shows(); }

private:
    DisplayInTurn& display_;
    const ScreenModel* latest_ = nullptr;  // the session's model, which outlives this device
};

DisplayInTurn::DisplayInTurn(std::unique_ptr<Device> device, Language language)
    : device_(device.get()), own_(std::move(device), language) {}

std::unique_ptr<Device> DisplayInTurn::lend() { return std::make_unique<Lent>(*this); }

}  // namespace tvlab
