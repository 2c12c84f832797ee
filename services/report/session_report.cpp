// The report's record of a session, kept as the screen's observer.
#include "services/report/session_report.h"

#include <ctime>
#include <stdexcept>

#include "services/core/key_log.h"

namespace tvlab {

SessionReport::SessionReport(PngEncoder encodeNow)
    : encodeNow_(std::move(encodeNow)), transcriptWriter_([this](std::string_view utf8) { transcript_ += utf8; }) {}

void SessionReport::text(std::string_view cp866) { transcriptWriter_.text(cp866); }

void SessionReport::typedLine(std::string_view cp866) {
    transcriptWriter_.typedLine(cp866);
    if (frames_.empty()) return;
    std::string printable;
    for (char c : cp866) printable.push_back(static_cast<unsigned char>(c) < 32 ? ' ' : c);
    frames_.back().answers.push_back({true, fromCp866(printable), 0});
}

void SessionReport::lineBreak() { transcriptWriter_.lineBreak(); }

void SessionReport::key(int cp866, bool atKeyWait) {
    keys_.push_back(logByteOf(cp866));
    if (atKeyWait && !frames_.empty()) frames_.back().answers.push_back({false, {}, cp866});
}

void SessionReport::snapshot(const ScreenModel& model) {
    std::string rows = model.allRowsText();
    const bool samePicture =
        !frames_.empty() && std::equal(model.plane.begin(), model.plane.end(), lastPlane_.begin(), lastPlane_.end());
    if (samePicture && frames_.back().rows == rows) return;
    lastPlane_.assign(model.plane.begin(), model.plane.end());
    ReportFrame frame;
    frame.rows = std::move(rows);
    if (encodeNow_) {
        frame.png = encodeNow_(model.plane.data());
    } else {
        frame.plane.resize(model.plane.size() / 2);
        for (size_t i = 0; i < frame.plane.size(); ++i)
            frame.plane[i] = static_cast<std::uint8_t>((model.plane[2 * i] & 15) << 4 | (model.plane[2 * i + 1] & 15));
    }
    frames_.push_back(std::move(frame));
}

std::vector<std::uint8_t> SessionReport::plane(size_t frame) const {
    const ReportFrame& f = frames_.at(frame);
    if (f.plane.empty()) throw std::logic_error("the frame's plane was let go when it was encoded");
    std::vector<std::uint8_t> plane(f.plane.size() * 2);
    for (size_t i = 0; i < f.plane.size(); ++i) {
        plane[2 * i] = f.plane[i] >> 4;
        plane[2 * i + 1] = f.plane[i] & 15;
    }
    return plane;
}

void SessionReport::setPng(size_t frame, std::string png) {
    ReportFrame& f = frames_.at(frame);
    f.png = std::move(png);
    f.plane.clear();
    f.plane.shrink_to_fit();
}

std::string reportTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char shown[32];
    std::strftime(shown, sizeof shown, "%Y-%m-%d %H:%M", &local);
    return shown;
}

}  // namespace tvlab
