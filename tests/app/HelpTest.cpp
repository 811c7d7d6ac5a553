// "Hilfe → Anleitung" shows the German guide to the window and to printing from the file installed for
// it, its links go to its headings; "Über VarIra" names the version and every library with its
// licence; the menu bar shows every menu at the start size.
#include "app/HelpWindow.h"
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>

namespace {
using HelpTest = FormFixture;

std::vector<std::string> Headings(const QTextDocument& document) {
  std::vector<std::string> headings;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    if (block.blockFormat().headingLevel() > 0) headings.push_back(block.text().toStdString());
  return headings;
}
}  // namespace

TEST_F(HelpTest, TheGuideIsGermanAndCoversTheWindowAndPrinting) {
  Trigger("Anleitung1");
  ASSERT_NE(VarIra->Hilfe, nullptr);
  ASSERT_TRUE(VarIra->Hilfe->isVisible());
  EXPECT_EQ(VarIra->Hilfe->windowTitle().toStdString(), "VarIra – Anleitung");
  const QTextDocument& guide = *VarIra->Hilfe->Text->document();
  EXPECT_EQ(Headings(guide),
            (std::vector<std::string>{"VarIra – Anleitung", "Das Fenster benutzen", "Drucken"}));
  const QString text = guide.toPlainText();
  EXPECT_TRUE(text.contains("Die erste Anamorphose, Schritt für Schritt"));
  // Keys with their German names, as the menus show them.
  EXPECT_TRUE(text.contains("Strg+Alt+U"));
  EXPECT_FALSE(text.contains("Ctrl+"));
  // The captions as the program writes them.
  for (const char* caption : {"\"Zeichen-Algorithmus\"", "\"Lage automatisch\"", "\"Perspetivisch\"",
                              "\"Neues Bild laden ...\"", "\"Seiten gibt es nur als PDF-Datei.\""})
    EXPECT_TRUE(text.contains(QString::fromUtf8(caption))) << caption;
  // The guide's link to "Drucken" goes there.
  VarIra->Hilfe->ShowHeading("drucken");
  EXPECT_EQ(VarIra->Hilfe->Text->textCursor().block().text().toStdString(), "Drucken");
  EXPECT_TRUE(Messages.empty());
}

TEST_F(HelpTest, AboutNamesTheVersionAndTheLibraries) {
  Trigger("berVarIra1");
  ASSERT_NE(VarIra->Info, nullptr);
  ASSERT_TRUE(VarIra->Info->isVisible());
  EXPECT_EQ(VarIra->Info->windowTitle().toStdString(), "Über VarIra");
  const QString text = VarIra->Info->Text->text();
  for (const QString& part :
       {QString("VarIra " VARIRA_VERSION), QString("Qt"), QString(qVersion()), QString("LGPL-3.0"),
        QString("libpng"), QString("libjpeg-turbo"), QString("cairo"), QString("LGPL-2.1 oder MPL-1.1"),
        QString("Clipper (libpolyclipping)"), QString("Boost Software License 1.0"), QString("nlohmann/json"),
        QString("MIT")})
    EXPECT_TRUE(text.contains(part)) << part.toStdString();
  VarIra->Info->OK->click();
  EXPECT_FALSE(VarIra->Info->isVisible());
}

// "Über VarIra" opens as the active window, and Enter or Escape close it, wherever the focus is.
TEST_F(HelpTest, AboutClosesWithEnterAndEscape) {
  struct Case {
    const char* what;
    Qt::Key key;
    bool onText;  // the key goes to the text (clicked into) rather than to the focused control
  };
  const Case cases[] = {{"Return", Qt::Key_Return, false},
                        {"Enter", Qt::Key_Enter, false},
                        {"Escape", Qt::Key_Escape, false},
                        {"Return on the text", Qt::Key_Return, true},
                        {"Escape on the text", Qt::Key_Escape, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Trigger("berVarIra1");
    ASSERT_NE(VarIra->Info, nullptr);
    ASSERT_TRUE(VarIra->Info->isVisible());
    // The window itself, not only as a window of the active main window.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == VarIra->Info; }));
    QWidget* target = c.onText ? static_cast<QWidget*>(VarIra->Info->Text) : QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->window(), VarIra->Info);
    QTest::keyClick(target, c.key);
    EXPECT_FALSE(VarIra->Info->isVisible());
  }
  EXPECT_TRUE(Messages.empty());
}

TEST_F(HelpTest, EveryMenuHasItsPlaceOnTheBarAtTheStartSize) {
  auto* more = VarIra->MainMenu1->findChild<QToolButton*>("qt_menubar_ext_button");
  EXPECT_FALSE(more && more->isVisible());
  for (QAction* entry : VarIra->MainMenu1->actions()) {
    const QRect place = VarIra->MainMenu1->actionGeometry(entry);
    EXPECT_FALSE(place.isEmpty()) << entry->text().toStdString();
    EXPECT_TRUE(VarIra->MainMenu1->rect().contains(place)) << entry->text().toStdString();
  }
}
