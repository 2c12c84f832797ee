// The check of a report on the page, by the same code as --check: the page hands over the report's
// bytes, decodes the pictures the check names (the browser's PNG decoder serves where this build
// has no libpng) and hands their pixels back, then reads the verdict and its line.
#include "services/browser/browser_check.h"

#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/report/report_check.h"

#ifndef TVLAB_VERSION
#error "TVLAB_VERSION is set by the build from the project's version"
#endif

namespace tvlab {
namespace {

EM_JS(int, pageAsksForChecks, (), { return Module.tvlab && Module.tvlab.checks ? 1 : 0; });
// How the page reads this instance's memory, as a session's runtime does.
EM_JS(void, pageAttachChecks, (), {
    Module.tvlab.attach({ heap : function() { return HEAPU8; }, utf8 : UTF8ToString
});
});

struct PageChecks {
    ProgramInfo program = ProgramInfo::named("");
    std::function<void(Screen&)> dialogue;
    std::string html;
    std::unique_ptr<ReportCheck> check;
    std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(3 * kWidth * kHeight);
    CheckOutcome outcome;
};
PageChecks checks;

}  // namespace

bool pageChecksReports() { return pageAsksForChecks() != 0; }

void rememberForChecks(const ProgramInfo& program, const std::function<void(Screen&)>& dialogue) {
    checks.program = program;
    checks.dialogue = dialogue;
    pageAttachChecks();
}

}  // namespace tvlab

// Called by the page after main remembered the program.
extern "C" {

using tvlab::checks;

// Room for the report's `bytes` bytes, which the page writes there before it starts the check.
EMSCRIPTEN_KEEPALIVE char* tvlab_check_buffer(int bytes) {
    checks.check.reset();
    checks.html.assign(static_cast<size_t>(bytes), '\0');
    return checks.html.data();
}

// Checks the report in the buffer, the lines in English when `english`: the number of its pictures,
// which the page then decodes and hands over one by one.
EMSCRIPTEN_KEEPALIVE int tvlab_check_start(int english) {
    const tvlab::ReportWords& words = tvlab::reportWords(english ? tvlab::Language::English : tvlab::Language::Russian);
    checks.check = std::make_unique<tvlab::ReportCheck>(std::move(checks.html), checks.program, checks.dialogue, words,
                                                        TVLAB_VERSION);
    checks.html.clear();
    return static_cast<int>(checks.check->pictures());
}

// Picture k's PNG file in base64, as the report holds it; its length is tvlab_check_picture_length(k).
EMSCRIPTEN_KEEPALIVE const char* tvlab_check_picture_data(int k) {
    return checks.check->pictureData(static_cast<size_t>(k)).data();
}
EMSCRIPTEN_KEEPALIVE int tvlab_check_picture_length(int k) {
    return static_cast<int>(checks.check->pictureData(static_cast<size_t>(k)).size());
}

// Room for a picture's pixels, 640x350 of 3 bytes (red, green, blue), row by row.
EMSCRIPTEN_KEEPALIVE std::uint8_t* tvlab_check_rgb_buffer() { return checks.rgb.data(); }

// Picture k is in the buffer, as the page decoded it; `decoded` 0: it is no picture of the screen.
EMSCRIPTEN_KEEPALIVE void tvlab_check_picture(int k, int decoded) {
    checks.check->picture(static_cast<size_t>(k), decoded ? checks.rgb.data() : nullptr);
}

// The verdict once every picture was handed over: 0 confirmed, 1 differs, 2 refused; its line is
// tvlab_check_line() (UTF-8), to follow the report's name.
EMSCRIPTEN_KEEPALIVE int tvlab_check_verdict() {
    checks.outcome = checks.check->outcome();
    return static_cast<int>(checks.outcome.verdict);
}
EMSCRIPTEN_KEEPALIVE const char* tvlab_check_line() { return checks.outcome.line.c_str(); }

}  // extern "C"
