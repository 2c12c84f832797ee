// The report's record of a session, kept as the screen's observer.
#include "services/report/session_report.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "services/core/key_log.h"

namespace tvlab {

const std::array<std::uint32_t, 16> kPaperPalette = {
    0xFFFFFF, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0x000000,
    0x606060, 0x5555FF, 0x40B040, 0x0095C8, 0xFF5555, 0xFF55FF, 0xA08800, 0x000000,
};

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
    frame.picture = 14695981039346656037u;
    for (const std::uint8_t pixel : model.plane) frame.picture = (frame.picture ^ pixel) * 1099511628211u;
    frame.name = frameName_;
    frame.firstOfName = frameNameNew_;
    frameNameNew_ = false;
    if (encodeNow_) {
        frame.png = encodeNow_(model.plane.data(), kPalette);
        frame.paperPng = encodeNow_(model.plane.data(), kPaperPalette);
    } else {
        frame.plane.resize(model.plane.size() / 2);
        for (size_t i = 0; i < frame.plane.size(); ++i)
            frame.plane[i] = static_cast<std::uint8_t>((model.plane[2 * i] & 15) << 4 | (model.plane[2 * i + 1] & 15));
    }
    frames_.push_back(std::move(frame));
}

void SessionReport::result(const Result& result, std::string_view shown, double value) {
    ReportResult r;
    r.name = std::string(result.name);
    r.index = result.index;
    for (const ReportResult& before : results_)
        if (before.name == r.name && before.index == r.index) r.repeat = before.repeat + 1;
    r.key = r.name + (r.index ? std::to_string(r.index) : "") + (r.repeat > 1 ? "#" + std::to_string(r.repeat) : "");
    r.symbol = std::string(result.symbol);
    r.unit = std::string(result.unit);
    r.of = result.of;
    r.shown = std::string(shown);
    r.value = value;
    r.frame = frames_.size();
    results_.push_back(std::move(r));
}

void SessionReport::plot(const Plot& plot) {
    ReportFigure* figure = nullptr;
    for (ReportFigure& f : figures_)
        if (f.name == plot.figure) figure = &f;
    if (!figure || plot.newFigure) {
        ReportFigure f;
        f.name = std::string(plot.figure);
        f.repeat = figure ? figure->repeat + 1 : 1;
        f.title = std::string(plot.title);
        f.x = std::string(plot.x);
        f.y = std::string(plot.y);
        f.xOf = plot.xOf;
        f.yOf = plot.yOf;
        figures_.push_back(std::move(f));
        figure = &figures_.back();
    }
    if (figure->series.empty() || figure->series.back().label != plot.series) {
        figure->series.push_back({});
        figure->series.back().label = std::string(plot.series);
        figure->series.back().frame = frames_.size();
    }
    ReportSeries& series = figure->series.back();
    series.points.insert(series.points.end(), plot.points.begin(), plot.points.end());
    if (plot.curve != Curve::Computed) {
        series.curve = plot.curve;
        series.A = plot.A;
        series.B = plot.B;
    }
}

void SessionReport::frameName(std::string_view utf8) {
    frameName_ = std::string(utf8);
    frameNameNew_ = true;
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

void SessionReport::setPng(size_t frame, std::string png, std::string paperPng) {
    ReportFrame& f = frames_.at(frame);
    f.png = std::move(png);
    f.paperPng = std::move(paperPng);
    f.plane.clear();
    f.plane.shrink_to_fit();
}

std::string reportTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char time[32];
    std::strftime(time, sizeof time, "%Y-%m-%dT%H:%M:%S", &local);
    // The offset in minutes, within the day that time zones keep to.
    const int offset = static_cast<int>(local.tm_gmtoff / 60 % (24 * 60));
    const int away = offset < 0 ? -offset : offset;
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', away / 60, away % 60);
    return std::string(time) + zone;
}

bool isReportTime(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS+HH:MM
    constexpr std::string_view kForm = "0000-00-00T00:00:00+00:00";
    if (text.size() != kForm.size()) return false;
    for (size_t i = 0; i < kForm.size(); ++i) {
        const char c = text[i];
        if (kForm[i] == '0' ? !(c >= '0' && c <= '9') : kForm[i] == '+' ? c != '+' && c != '-' : c != kForm[i])
            return false;
    }
    return true;
}

}  // namespace tvlab
