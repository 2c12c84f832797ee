// The report file through a temporary name and a rename, so that a report is never seen half
// written: not by the student opening it while the program ends, not after a full disk.
#include "services/program/report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tvlab {

namespace {

namespace fs = std::filesystem;

std::string folderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A new file beside `path` under a name no one else has (mkstemp creates it, never follows a link
// someone left there): its descriptor and name, or -1.
int createBeside(const std::string& path, std::string& name) {
    name = (fs::path(folderOf(path)) / ("." + fs::path(path).filename().string() + ".XXXXXX")).string();
    return ::mkstemp(name.data());
}

std::string writeAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::strerror(n < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(n);
    }
    return {};
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    if (fs::exists(a, error) && fs::exists(b, error)) return fs::equivalent(a, b, error);
    return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

std::string reportFileProblem(const std::string& path) {
    if (path.empty()) return std::strerror(ENOENT);
    struct stat there {};
    if (::stat(path.c_str(), &there) == 0) {
        if (S_ISDIR(there.st_mode)) return std::strerror(EISDIR);
        if (::access(path.c_str(), W_OK) != 0) return std::strerror(errno);
    }
    // Whether a new file can be made in its folder, by making one.
    std::string probe;
    const int fd = createBeside(path, probe);
    if (fd < 0) return std::strerror(errno);
    std::string reason = writeAll(fd, "\n");
    if (::close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
    ::unlink(probe.c_str());
    return reason;
}

std::string writeReportFile(const std::string& path, std::string_view bytes) {
    std::string part;
    const int fd = createBeside(path, part);
    if (fd < 0) return std::strerror(errno);
    // A new file is as readable as the umask lets any new file be (mkstemp makes it private).
    const mode_t umask = ::umask(0);
    ::umask(umask);
    std::string reason;
    if (::fchmod(fd, 0666 & ~umask) != 0) reason = std::strerror(errno);
    if (reason.empty()) reason = writeAll(fd, bytes);
    if (reason.empty() && ::fsync(fd) != 0) reason = std::strerror(errno);
    if (::close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
    if (reason.empty() && std::rename(part.c_str(), path.c_str()) != 0) reason = std::strerror(errno);
    if (!reason.empty()) ::unlink(part.c_str());
    return reason;
}

}  // namespace tvlab
