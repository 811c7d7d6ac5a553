/*
 * Turns whatever an action throws into one message and remembers the last failure across calls to
 * silence repeated mouse errors.
 */
#include "platform/Guard.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <exception>
#include <new>
#include <string>

const char* const OutOfMemoryMessage = "Dafür ist nicht genug Speicher frei.";

namespace {
bool LastFailed = false;
std::string LastMessage;
}  // namespace

bool Guarded(EventKind kind, const std::function<void()>& action) {
  std::string message;
  try {
    action();
    LastFailed = false;
    return true;
  } catch (const CancelledError&) {
    // A cancelled event neither ends nor starts a run of repeated errors.
    return false;  // the user stopped it: nothing to tell
  } catch (const std::bad_alloc&) {
    message = OutOfMemoryMessage;
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unbekannter Fehler";
  }
  const bool repeat = kind == EventKind::Mouse && LastFailed && message == LastMessage;
  // Recorded for commands too, so a mouse event that fails next with the same message stays quiet.
  LastFailed = true;
  LastMessage = message;
  if (!repeat) ShowErrorMessage(message);
  return false;
}
