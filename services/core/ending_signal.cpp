// The signal that ends the run, noted by the harness and seen by the devices.
#include "services/core/ending_signal.h"

#include <atomic>

#include "services/screen.h"

namespace tvlab {

namespace {

std::atomic<int> noted{0};
std::atomic<int> wakeFd{-1};
std::atomic<EmergencyRestore> restorer{nullptr};

// An atomic that used a lock could deadlock when a handler interrupts the very thread that holds
// it.
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<EmergencyRestore>::is_always_lock_free,
              "the handlers use them");

}  // namespace

// A later signal replaces an earlier one.
void noteEndingSignal(int signal) noexcept { noted.store(signal); }

int endingSignal() noexcept { return noted.load(); }

// The noted signal is not cleared here, so further calls throw again.
void endIfSignalled() {
    if (const int signal = endingSignal()) throw Interrupted{signal};
}

int endingSignalWakeFd() noexcept { return wakeFd.load(); }

void setEndingSignalWakeFd(int fd) noexcept { wakeFd.store(fd); }

void setEmergencyRestore(EmergencyRestore restore) noexcept { restorer.store(restore); }

void runEmergencyRestore() noexcept {
    // The pointer is loaded once, so the one tested is the one called even if the registration
    // changes in between.
    if (const EmergencyRestore restore = restorer.load()) restore();
}

}  // namespace tvlab
