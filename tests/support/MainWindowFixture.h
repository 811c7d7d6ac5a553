#pragma once
// Starts the program's forms for one test and answers its dialogs without a person.
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "forms/CameraDialog.h"
#include "forms/ImageWidget.h"
#include "forms/PlaneDialog.h"
#include "forms/SphereDialog.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class FormFixture : public ::testing::Test {
protected:
  void SetUp() override {
    // The recent scenes go to a settings folder of the test's own, empty at the start.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Settings.path());
    QSettings("VarIra", "VarIra").clear();
    CreateForms();
    VarIra->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(VarIra));
    Dialogs().ShowMessage = [this](const std::string& text) { Messages.push_back(text); };
    Dialogs().ShowError = [this](const std::string& text) { Messages.push_back(text); };
    // Unsaved changes are let go unless a test answers otherwise.
    Dialogs().YesNoCancel = [this](const std::string& text) {
      Questions.push_back(text);
      return DialogAnswer::No;
    };
  }
  void TearDown() override { DestroyForms(); }

  // Triggers the main window's command with this object name.
  static void Trigger(const char* name) {
    auto* action = VarIra->findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  }

  std::vector<std::string> Messages;
  std::vector<std::string> Questions;
  QTemporaryDir Settings;
};
