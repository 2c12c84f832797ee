// An assignment on a run: its file, its screens of their own, its lines on standard error, and the
// display's device lent to the session in between (services/program/assignment_run.h).
#include "services/program/assignment_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "services/program/command_line.h"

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

// The last row of a screen of the assignment: page `page` of `pages`, from 1.
std::string noticeOf(Language language, AssignmentScreens which, size_t page, size_t pages) {
    const bool english = language == Language::English;
    const bool last = page == pages;
    std::string notice = !last ? (english ? "Press any key to read on" : "Нажмите любую клавишу, чтобы читать дальше")
                         : which == AssignmentScreens::Before
                             ? (english ? "Press any key to begin" : "Нажмите любую клавишу, чтобы начать работу")
                             : (english ? "Press any key to end" : "Нажмите любую клавишу, чтобы завершить работу");
    if (pages > 1)
        notice += " (" + std::to_string(page) + (english ? " of " : " из ") + std::to_string(pages) + ")";
    return notice;
}

constexpr size_t kTextRows = kRows - 1;

}  // namespace

void showAssignmentScreens(Screen& screen, const std::vector<std::string>& lines, AssignmentScreens which) {
    // The screens' lines: a screen after the first does not begin with a blank line.
    std::vector<std::vector<std::string>> pages(1);
    for (const std::string& line : lines) {
        if (pages.back().size() == kTextRows) pages.emplace_back();
        if (pages.size() > 1 && pages.back().empty() && line.empty()) continue;
        pages.back().push_back(line);
    }
    for (size_t page = 0; page < pages.size(); ++page) {
        screen.setMode(ScreenMode::Text);
        screen.colour(Colour::LightGrey, Colour::Black);
        for (size_t row = 0; row < pages[page].size(); ++row) {
            screen.locate(static_cast<int>(row) + 1, 1);
            screen.print(pages[page][row]);
        }
        screen.locate(kRows, 1);
        screen.colour(Colour::Yellow);
        screen.print(noticeOf(screen.language(), which, page + 1, pages.size()));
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
