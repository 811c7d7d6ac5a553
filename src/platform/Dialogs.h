#pragma once
// The user-facing services of the toolkit: message box, picture open and save dialogs and the
// clipboard. The form layer installs the real ones at start-up; tests replace them to answer
// without a person. The forms and the main window call them; below them only the error guard
// (to show an escaping error) and an anamorphosis' picture from the clipboard do.
#include "platform/Bitmap.h"

#include <functional>
#include <optional>
#include <string>

// The answers of a question with "Ja", "Nein" and "Abbrechen".
enum class DialogAnswer { Yes, No, Cancel };

struct DialogsService {
  // Shows a message with an OK button and waits until the user closes it.
  std::function<void(const std::string& text)> ShowMessage;
  // The same for an error or a refusal, with a warning sign rather than the sign of information;
  // where none is installed, ShowMessage shows it (see ShowErrorMessage).
  std::function<void(const std::string& text)> ShowError;
  // Asks a yes/no question; true for yes.
  std::function<bool(const std::string& text)> Confirm;
  // Asks a question with "Ja", "Nein" and "Abbrechen".
  std::function<DialogAnswer(const std::string& text)> YesNoCancel;
  // File dialogs; the filter has the form "Caption (*.a;*.b)|*.a;*.b|...". No answer when cancelled.
  std::function<std::optional<std::string>(const std::string& filter)> OpenFile;
  std::function<std::optional<std::string>(const std::string& filter)> SaveFile;
  // The bitmap on the clipboard, if it holds one.
  std::function<std::optional<Bitmap>()> ClipboardBitmap;
  std::function<void(const Bitmap& bitmap)> SetClipboardBitmap;
};

// The one instance. Until something is installed it writes messages to standard error, answers
// "no" and "cancelled" ("Abbrechen" to a three-way question), and has an empty clipboard.
DialogsService& Dialogs();

// Shows an error or a refusal: with ShowError where one is installed, else with ShowMessage. The
// error guard and the forms' refusals show theirs so.
void ShowErrorMessage(const std::string& text);
