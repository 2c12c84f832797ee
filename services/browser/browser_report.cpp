// The report on the page. The HTML is written here, by the same code as the native --report; the
// PNG files of the frames come from the page, whose encoder (the browser's CompressionStream)
// serves where this build has no zlib: the page takes each frame's plane, encodes it, and hands
// the file back before it asks for the HTML.
#include "services/browser/browser_report.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/report/session_report.h"

#ifndef TVLAB_VERSION
#error "TVLAB_VERSION is set by the build from the project's version"
#endif

namespace tvlab {
namespace {

struct PageReport {
    SessionReport report;
    ReportHead head;
    std::vector<std::uint8_t> plane;  // the plane the page encodes now
    std::string png;                  // the PNG file the page hands back
    std::string html;
    std::string headTexts;  // the head's texts the page hands over
};
std::unique_ptr<PageReport> page;

}  // namespace

ScreenObserver& startPageReport(const ProgramInfo& program, Language language) {
    page = std::make_unique<PageReport>();
    page->head.program = std::string(program.name);
    page->head.language = language;
    page->head.title = std::string(program.title(language));
    page->head.version = TVLAB_VERSION;
    return page->report;
}

const SessionReport* pageSessionReport() { return page ? &page->report : nullptr; }

void setPageAssignment(const Assignment* assignment) {
    if (page) page->head.assignment = assignment;
}

}  // namespace tvlab

// Called by the page, never while the program runs (only while it waits, or after it ended).
extern "C" {

using tvlab::page;

// The first frame whose PNG file the page has still to make, or -1 when every frame has its file.
EMSCRIPTEN_KEEPALIVE int tvlab_report_next_unencoded() {
    if (!page) return -1;
    const auto& frames = page->report.frames();
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].png.empty()) return static_cast<int>(i);
    return -1;
}

// The 640x350 plane of palette indices of a frame still to be encoded.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* tvlab_report_plane(int frame) {
    page->plane = page->report.plane(static_cast<size_t>(frame));
    return page->plane.data();
}

// The colours a frame is printed in (tvlab::kPaperPalette), as words 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* tvlab_report_paper_palette() { return tvlab::kPaperPalette.data(); }

// Room for the two PNG files of a frame, `bytes` bytes in all, that the page writes there one after
// the other (the screen's colours, then those for paper) and then gives the frame.
EMSCRIPTEN_KEEPALIVE std::uint8_t* tvlab_report_png_buffer(int bytes) {
    page->png.assign(static_cast<size_t>(bytes), '\0');
    return reinterpret_cast<std::uint8_t*>(page->png.data());
}

// The buffer's files go to `frame`: the first `screenBytes` bytes are the one in the screen's colours.
EMSCRIPTEN_KEEPALIVE void tvlab_report_set_png(int frame, int screenBytes) {
    const size_t split = std::min(static_cast<size_t>(screenBytes), page->png.size());
    page->report.setPng(static_cast<size_t>(frame), page->png.substr(0, split), page->png.substr(split));
    page->png.clear();
}

// Room for who made the session and when it began, as the page keeps them, for the report's head:
// `bytes` bytes of four texts in UTF-8, each ended by a zero byte: the student, the group, the
// variant and the time the session began (ISO 8601 with its offset, or empty where not known).
EMSCRIPTEN_KEEPALIVE char* tvlab_report_head_buffer(int bytes) {
    page->headTexts.assign(static_cast<size_t>(bytes), '\0');
    return page->headTexts.data();
}

// The head's texts are in the buffer.
EMSCRIPTEN_KEEPALIVE void tvlab_report_head() {
    std::string* fields[] = {&page->head.student, &page->head.group, &page->head.variant, &page->head.began};
    size_t at = 0;
    for (std::string* field : fields) {
        const size_t end = std::min(page->headTexts.find('\0', at), page->headTexts.size());
        *field = at < end ? page->headTexts.substr(at, end - at) : std::string();
        at = end + 1;
    }
    if (!tvlab::isReportTime(page->head.began)) page->head.began.clear();
}

// The report of the session so far as one HTML file (UTF-8), once every frame has its PNG file;
// its length is tvlab_report_html_length().
EMSCRIPTEN_KEEPALIVE const char* tvlab_report_html() {
    if (!page) return "";
    page->head.written = tvlab::reportTimeNow();
    page->html = tvlab::reportHtml(page->report, page->head);
    return page->html.c_str();
}

EMSCRIPTEN_KEEPALIVE int tvlab_report_html_length() { return page ? static_cast<int>(page->html.size()) : 0; }

}  // extern "C"
