// The toolkit's own dialogs and buttons speak German once start-up has loaded Qt's translation:
// the program's message, questions and file dialogs as the user sees them.
#include "app/Startup.h"
#include "forms/FormKit.h"
#include "forms/QtDialogs.h"
#include "support/MainWindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {
using GermanDialogsTest = FormFixture;

// The title of a dialog, the captions of its buttons, sorted, without their mnemonic marks, and a
// message box's sign.
struct Shown {
  std::string Title;
  std::vector<std::string> Buttons;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// Opens a dialog of the main window through open, notes what it shows and closes it as cancelled.
// It runs inside the application's loop, as the program's dialogs do.
Shown WhileOpen(const std::function<void()>& open) {
  Shown shown;
  QObject calls;
  QTimer::singleShot(0, &calls, [&] {
    QTimer::singleShot(0, &calls, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        if (!dialog || !dialog->isVisible() || dialog->parentWidget() != VarIra) continue;
        shown.Title = dialog->windowTitle().toStdString();
        if (const auto* box = qobject_cast<QMessageBox*>(dialog)) shown.Icon = box->icon();
        for (const auto* box : dialog->findChildren<QDialogButtonBox*>())
          for (const QAbstractButton* button : box->buttons())
            if (button->isVisible()) shown.Buttons.push_back(button->text().remove('&').toStdString());
        std::sort(shown.Buttons.begin(), shown.Buttons.end());
        dialog->reject();
      }
    });
    open();
    QCoreApplication::exit(0);
  });
  QApplication::exec();
  return shown;
}
}  // namespace

TEST_F(GermanDialogsTest, StandardDialogsAndButtonsSpeakGerman) {
  QTranslator german;
  ASSERT_TRUE(InstallQtTranslation(german)) << "Qt's German translation (qt6-translations-l10n) is missing";
  InstallQtDialogs(VarIra);
  using Strings = std::vector<std::string>;
  struct Case {
    const char* what;
    std::function<void()> open;
    std::string title;
    Strings buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
  };
  const Case cases[] = {
      {"message", [] { Dialogs().ShowMessage("Breite 1 cm"); }, "VarIra", {"OK"}, QMessageBox::Information},
      {"refusal or error",
       [] { Dialogs().ShowError("Keine Kamera gewählt!"); },
       "VarIra",
       {"OK"},
       QMessageBox::Warning},
      {"question (the large drawing, a file to replace)",
       [] { EXPECT_FALSE(Dialogs().Confirm("Soll sie ersetzt werden?")); },
       "VarIra",
       {"Ja", "Nein"},
       QMessageBox::Question},
      {"question with Abbrechen",
       [] { EXPECT_EQ(Dialogs().YesNoCancel("Änderungen speichern?"), DialogAnswer::Cancel); },
       "VarIra",
       {"Abbrechen", "Ja", "Nein"},
       QMessageBox::Question},
      {"opening a file",
       [] { EXPECT_EQ(Dialogs().OpenFile(PictureFileFilter), std::nullopt); },
       "Öffnen",
       {"Abbrechen", "Öffnen"}},
      {"saving a file",
       [] { EXPECT_EQ(Dialogs().SaveFile(DrawingFileFilter), std::nullopt); },
       "Speichern unter",
       {"Abbrechen", "Speichern"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Shown shown = WhileOpen(c.open);
    EXPECT_EQ(shown.Title, c.title);
    EXPECT_EQ(shown.Buttons, c.buttons);
    EXPECT_EQ(shown.Icon, c.icon);
  }
}
