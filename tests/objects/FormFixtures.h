#pragma once
// What the tests of the scene objects' properties forms share: the messages the program shows,
// collected instead of shown, and the forms' line edits looked up by name. The model tests'
// helpers (ExpectVec, SamePixels, ...) come along.
//
// Everything is inline so that each test file can include it without a library of its own.
#include "objects/ObjectFixtures.h"
#include "platform/Dialogs.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace formfix {
using objfix::ExpectVec;
using objfix::SamePixels;

// Collects the messages the program shows, from before SetUp until after TearDown.
class MessagesTest : public ::testing::Test {
protected:
  MessagesTest() : SavedShowMessage(Dialogs().ShowMessage) {
    Dialogs().ShowMessage = [this](const std::string& text) { Messages.push_back(text); };
  }
  ~MessagesTest() override { Dialogs().ShowMessage = SavedShowMessage; }

  std::vector<std::string> Messages;

private:
  std::function<void(const std::string&)> SavedShowMessage;
};

// The line edit of this object name on the form; a failure where there is none.
inline QLineEdit* FindEdit(const QWidget& form, const char* name) {
  auto* edit = form.findChild<QLineEdit*>(name);
  EXPECT_NE(edit, nullptr) << name;
  return edit;
}

}  // namespace formfix
