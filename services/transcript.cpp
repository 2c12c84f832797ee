// The transcript in UTF-8.
#include "services/transcript.h"

#include <string>

namespace tvlab {

Transcript::Transcript(std::function<void(std::string_view)> write) : write_(std::move(write)) {}

void Transcript::text(std::string_view cp866) { write_(fromCp866(cp866)); }

void Transcript::typedLine(std::string_view cp866) {
    std::string printable;
    for (char c : cp866) printable.push_back(static_cast<unsigned char>(c) < 32 ? ' ' : c);
    write_(fromCp866(printable));
}

void Transcript::lineBreak() { write_("\n"); }

}  // namespace tvlab
