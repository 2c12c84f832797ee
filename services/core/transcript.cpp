// The transcript in UTF-8.
#include "services/core/transcript.h"

#include <string>

namespace tvlab {

Transcript::Transcript(std::function<void(std::string_view)> write, std::function<bool()> typedLineShown)
    : write_(std::move(write)), typedLineShown_(std::move(typedLineShown)) {}

void Transcript::text(std::string_view cp866) {
    lineBreakShown_ = false;
    write_(fromCp866(cp866));
}

void Transcript::typedLine(std::string_view cp866) {
    if (typedLineShown_ && typedLineShown_()) {
        // The echo showed the line and moved to the next one: the line break that ends the typed
        // line in the transcript is already there.
        lineBreakShown_ = true;
        return;
    }
    std::string printable;
    for (char c : cp866) printable.push_back(static_cast<unsigned char>(c) < 32 ? ' ' : c);
    write_(fromCp866(printable));
}

void Transcript::lineBreak() {
    if (lineBreakShown_) {
        lineBreakShown_ = false;
        return;
    }
    write_("\n");
}

}  // namespace tvlab
