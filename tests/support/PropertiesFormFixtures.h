#pragma once
// What the tests of the scene objects' properties forms share: the messages the program shows,
// collected instead of shown, and the forms' line edits looked up by name. The model tests'
// helpers (ExpectVec, SamePixels, ...) come along.
//
// Everything is inline so that each test file can include it without a library of its own.
#include "core/SceneView.h"
#include "platform/Bitmap.h"
#include "platform/Dialogs.h"
#include "support/ObjectFixtures.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace formfix {
using objfix::ExpectVec;

// Collects the messages the program shows, from before SetUp until after TearDown.
class MessagesTest : public ::testing::Test {
protected:
  MessagesTest() : SavedShowMessage(Dialogs().ShowMessage), SavedShowError(Dialogs().ShowError) {
    Dialogs().ShowMessage = [this](const std::string& text) { Messages.push_back(text); };
    Dialogs().ShowError = [this](const std::string& text) { Messages.push_back(text); };
  }
  ~MessagesTest() override {
    Dialogs().ShowMessage = SavedShowMessage;
    Dialogs().ShowError = SavedShowError;
  }

  std::vector<std::string> Messages;

private:
  std::function<void(const std::string&)> SavedShowMessage, SavedShowError;
};

// The line edit of this object name on the form; a failure where there is none.
inline QLineEdit* FindEdit(const QWidget& form, const char* name) {
  auto* edit = form.findChild<QLineEdit*>(name);
  EXPECT_NE(edit, nullptr) << name;
  return edit;
}

// A properties form beside a scene view on the main window's 453 x 386 image at scale 20. The test's
// SetUp makes the form's object with Start; the view owns it.
template <class TForm>
class SceneFormTest : public MessagesTest {
protected:
  template <class TObject>
  TObject* Start(TObject* object) {
    Form = std::make_unique<TForm>();
    View = std::make_unique<tView>(Image.GetCanvas(), 0, 0, StartScale, SceneImageWidth, SceneImageHeight);
    View->Add(object);
    return object;
  }
  void TearDown() override {
    View.reset();
    Form.reset();
  }

  // The texts of the edits, in the order given.
  static std::vector<std::string> TextsOf(std::initializer_list<const QLineEdit*> edits) {
    std::vector<std::string> texts;
    for (const QLineEdit* edit : edits) texts.push_back(edit->text().toStdString());
    return texts;
  }

  Bitmap Image{SceneImageWidth, SceneImageHeight};
  std::unique_ptr<TForm> Form;
  std::unique_ptr<tView> View;
};

}  // namespace formfix
