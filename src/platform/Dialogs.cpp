/*
 * Builds the replaceable callbacks on first use with answers that need no window, and routes
 * errors to whichever message callback is installed.
 */
#include "platform/Dialogs.h"

#include <iostream>

namespace {
DialogsService MakeDefault() {
  DialogsService s;
  s.ShowMessage = [](const std::string& text) { std::cerr << text << '\n'; };
  s.Confirm = [](const std::string&) { return false; };
  s.YesNoCancel = [](const std::string&) { return DialogAnswer::Cancel; };
  s.OpenFile = [](const std::string&) { return std::optional<std::string>(); };
  s.SaveFile = [](const std::string&) { return std::optional<std::string>(); };
  s.ClipboardBitmap = [] { return std::optional<Bitmap>(); };
  s.SetClipboardBitmap = [](const Bitmap&) {};
  return s;
}
}  // namespace

// Callers get a reference to the one object, so a callback assigned through it takes effect for
// everyone at the next call.
DialogsService& Dialogs() {
  static DialogsService service = MakeDefault();
  return service;
}

void ShowErrorMessage(const std::string& text) {
  const DialogsService& s = Dialogs();
  if (s.ShowError) {
    s.ShowError(text);
  } else {
    s.ShowMessage(text);
  }
}
