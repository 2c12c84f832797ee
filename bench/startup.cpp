// Start-up of a command beside its baseline, in one run: the two are started in turn, RUNS times
// each, standard input a file (or nothing) and standard output thrown away, and the medians of
// their wall time, processor time (user and system) and page faults are printed with the ratios.
// With --maps, the shared objects the first command maps once it waits for its input (standard
// input a pipe held open) are counted and named.
//
//   startup RUNS [--input FILE] [--maps] COMMAND... -- BASELINE...
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double wallMs, cpuMs, faults;
};

std::vector<char*> argvOf(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return argv;
}

Sample runOnce(std::vector<std::string> command, const std::string& input) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = argvOf(command);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "startup: cannot start %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&files);
    auto ms = [](timeval t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return {wall, ms(usage.ru_utime) + ms(usage.ru_stime), static_cast<double>(usage.ru_minflt + usage.ru_majflt)};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The shared objects the command maps once it waits for its first input.
std::set<std::string> mapsAtItsFirstWait(std::vector<std::string> command) {
    int in[2];
    if (pipe(in) != 0) return {};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, in[0], 0);
    posix_spawn_file_actions_addclose(&files, in[1]);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = argvOf(command);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) return {};
    close(in[0]);
    std::set<std::string> libraries;
    for (int i = 0; i < 1000; ++i) {  // until it waits in a poll or a read
        std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
        std::string number;
        if (syscall >> number && (number == "7" || number == "0")) break;
        usleep(10000);
    }
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        const size_t slash = line.rfind('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) libraries.insert(line.substr(slash + 1));
    }
    close(in[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    return libraries;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup RUNS [--input FILE] [--maps] COMMAND... -- BASELINE...\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::string input;
    bool maps = false;
    int i = 2;
    for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-' && argv[i][2]; ++i) {
        if (std::string(argv[i]) == "--input" && i + 1 < argc) input = argv[++i];
        else if (std::string(argv[i]) == "--maps") maps = true;
    }
    std::vector<std::string> command, baseline;
    for (; i < argc && std::string(argv[i]) != "--"; ++i) command.emplace_back(argv[i]);
    for (++i; i < argc; ++i) baseline.emplace_back(argv[i]);
    std::vector<double> wall[2], cpu[2], faults[2];
    for (int r = 0; r < runs; ++r)
        for (int which = 0; which < 2; ++which) {
            const Sample s = runOnce(which == 0 ? command : baseline, input);
            wall[which].push_back(s.wallMs);
            cpu[which].push_back(s.cpuMs);
            faults[which].push_back(s.faults);
        }
    auto name = [](const std::vector<std::string>& c) {
        std::string n = c[0].substr(c[0].rfind('/') + 1);
        for (size_t k = 1; k < c.size(); ++k) n += " " + c[k].substr(c[k].rfind('/') + 1);
        return n;
    };
    std::printf("  %-36.36s wall %7.2f ms, CPU %7.2f ms, %5.0f page faults\n", name(command).c_str(), median(wall[0]),
                median(cpu[0]), median(faults[0]));
    std::printf("  %-36.36s wall %7.2f ms, CPU %7.2f ms, %5.0f page faults\n", name(baseline).c_str(), median(wall[1]),
                median(cpu[1]), median(faults[1]));
    std::printf("  ratio: wall %.2f, CPU %.2f (medians of %d runs each, in turn)\n", median(wall[0]) / median(wall[1]),
                median(cpu[0]) / median(cpu[1]), runs);
    if (maps) {
        const std::set<std::string> libraries = mapsAtItsFirstWait(command);
        std::printf("  shared objects mapped at its first wait for input: %zu (", libraries.size());
        for (const std::string& l : libraries) std::printf("%s%s", l == *libraries.begin() ? "" : " ", l.c_str());
        std::printf(")\n");
    }
    return 0;
}
