#pragma once
// Ctrl+C in the batch renderer. The signal handler only notes the interrupt; the progress the
// renderer installs checks the note at every step of computing and every few milliseconds of
// painting (tStopWatch) and stops the work with CancelledError, so the ordinary error path runs
// and no output file is left behind.
#include "core/Progress.h"

// The exit code of a render stopped by Ctrl+C (128 + SIGINT, as shells report it).
constexpr int InterruptedExitCode = 130;

// Installs the SIGINT handler and, as the model's progress, the watch that stops the work.
void CatchInterrupt();
// Whether SIGINT arrived since CatchInterrupt (or ForgetInterrupt).
bool Interrupted();
// Clears the note (tests).
void ForgetInterrupt();
