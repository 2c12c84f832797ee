// The signals that end a program, as the devices see them. The harness catches them and notes here
// the one that came; a device ends the dialogue at its next call or blocking point by throwing
// Interrupted, so that the run ends through the harness (the last frame, the terminal given back,
// the files finished) before the program ends as that signal ends it. Internal to services/.
#pragma once

namespace tvlab {

// Called by the harness's handler: async-signal-safe.
void noteEndingSignal(int signal) noexcept;
// The signal that came, 0 while none.
int endingSignal() noexcept;
// Throws Interrupted once a signal came.
void endIfSignalled();

// A descriptor that becomes readable once a signal came, for a device's blocking waits to watch
// beside their own input; -1 while no harness catches the signals.
int endingSignalWakeFd() noexcept;
void setEndingSignalWakeFd(int fd) noexcept;

// What a display must give back however the program ends (the terminal's modes), registered by
// the device that took it. The harness calls it from the handlers of abort() and of faults, and of
// a second ending signal, before the signal's default action: it must be async-signal-safe.
using EmergencyRestore = void (*)();
void setEmergencyRestore(EmergencyRestore restore) noexcept;
void runEmergencyRestore() noexcept;

}  // namespace tvlab
