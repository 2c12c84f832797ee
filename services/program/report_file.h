// The report's file: checked before the program starts, written whole when it ends. Internal to
// services/ and its tests.
#pragma once

#include <string>
#include <string_view>

namespace tvlab {

// Why the report cannot be written to `path`, or the empty string when it can: its folder must be
// there and take a new file, and `path`, where it is already, must be a file that may be written.
std::string reportFileProblem(const std::string& path);
// Whether two names given on the command line are one file: the same file where both exist, else
// the same path once made absolute and without "." and "..".
bool sameFile(const std::string& a, const std::string& b);

// Writes the report whole or not at all: into a new file of a name of its own in the same folder,
// then renamed to `path`, which is replaced only by a complete report. The reason of a failure
// (strerror), or the empty string.
std::string writeReportFile(const std::string& path, std::string_view bytes);

}  // namespace tvlab
