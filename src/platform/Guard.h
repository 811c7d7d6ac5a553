#pragma once
// The one guard around every command, button click and mouse event: an escaping error is shown
// in a message box as an error (ShowErrorMessage) and the program goes on.
//
// A fault that repeats on every mouse event (a redraw that fails at extreme zoom, say) is shown
// once: a mouse event that fails with the message last shown, with no successful event in
// between, stays silent. Commands and clicks always show their error.
#include <functional>

enum class EventKind { Command, Mouse };

// Shown for a memory allocation that failed where no more precise message was given.
extern const char* const OutOfMemoryMessage;  // "Dafür ist nicht genug Speicher frei."

// Runs action; returns false when it raised an error. A CancelledError is shown to nobody.
bool Guarded(EventKind kind, const std::function<void()>& action);
