// The main window by keyboard: the menus' mnemonics (Alt+letter), F10, and a shortcut for every
// menu command, each distinct and listed in the table of keys of docs/window.md.
#include "support/MainWindowFixture.h"
#include "support/ReadAll.h"

#include <QKeySequence>

#include <map>
#include <set>
#include <sstream>

namespace {
using KeyboardTest = FormFixture;

QString Plain(const QString& caption) { return QString(caption).remove('&'); }

QString Keys(const QAction* action) {
  QStringList keys;
  for (const QKeySequence& key : action->shortcuts()) keys << key.toString(QKeySequence::PortableText);
  return keys.join(", ");
}

// Every command of the menus and the popup menu as docs/window.md names it ("\"Datei\" → \"Neu\"",
// "Kontextmenü → \"Zoom+\""), with its keys. The recent scenes are one row,
// "\"Datei\" → zuletzt geöffnete Szenen" with "Alt+1 … Alt+5".
std::map<std::string, std::string> CommandKeys() {
  std::map<std::string, std::string> rows;
  const auto add = [&rows](const QString& where, const QList<QAction*>& actions) {
    QStringList recent;
    for (const QAction* action : actions) {
      if (action->isSeparator()) continue;
      if (action->objectName().startsWith("Zuletzt")) {
        recent << Keys(action);
        continue;
      }
      rows[(where + "\"" + Plain(action->text()) + "\"").toStdString()] = Keys(action).toStdString();
    }
    if (!recent.isEmpty())
      rows[(where + "zuletzt geöffnete Szenen").toStdString()] =
          (recent.first() + " … " + recent.last()).toStdString();
  };
  for (QAction* entry : VarIra->MainMenu1->actions()) {
    if (entry->menu()) add("\"" + Plain(entry->text()) + "\" → ", entry->menu()->actions());
    else add("", {entry});
  }
  add("Kontextmenü → ", VarIra->MainPop->actions());
  return rows;
}

// The table "| command | keys |" of docs/window.md: its rows by their first cell.
std::map<std::string, std::string> DocumentedKeys() {
  std::istringstream page(ReadAll(VARIRA_EXAMPLES_DIR "/../docs/window.md"));
  std::map<std::string, std::string> rows;
  std::string line;
  bool inTable = false;
  while (std::getline(page, line)) {
    if (line == "| command | keys |") {
      inTable = true;
    } else if (inTable && line.rfind("|", 0) != 0) {
      break;
    } else if (inTable && line.rfind("|---", 0) != 0) {
      const std::size_t middle = line.find(" | ");
      const std::size_t end = line.rfind(" |");
      if (middle == std::string::npos || end <= middle) continue;
      rows[line.substr(2, middle - 2)] = line.substr(middle + 3, end - middle - 3);
    }
  }
  return rows;
}

// The menu the menu bar shows open, or null.
QMenu* OpenMenu() {
  for (QAction* entry : VarIra->MainMenu1->actions())
    if (entry->menu() && entry->menu()->isVisible()) return entry->menu();
  return nullptr;
}
}  // namespace

TEST_F(KeyboardTest, EveryCommandHasItsOwnKeysAndEveryMenuDistinctLetters) {
  std::map<QString, QString> owner;  // each key sequence and the command it belongs to
  const auto check = [&owner](const QList<QAction*>& actions) {
    std::set<QChar> letters;
    for (const QAction* action : actions) {
      if (action->isSeparator()) continue;
      SCOPED_TRACE(action->objectName().toStdString());
      if (action->isVisible()) {  // the places of recent scenes not yet taken have no caption
        const qsizetype at = action->text().indexOf('&');
        ASSERT_GE(at, 0) << "no mnemonic";
        EXPECT_TRUE(letters.insert(action->text()[at + 1].toUpper()).second) << "letter taken twice";
      }
      if (action->menu()) continue;
      EXPECT_FALSE(action->shortcuts().isEmpty());
      for (const QKeySequence& key : action->shortcuts()) {
        const auto [it, fresh] = owner.emplace(key.toString(), action->objectName());
        EXPECT_TRUE(fresh) << key.toString().toStdString() << " belongs to " << it->second.toStdString();
      }
    }
  };
  check(VarIra->MainMenu1->actions());
  for (QAction* entry : VarIra->MainMenu1->actions())
    if (entry->menu()) check(entry->menu()->actions());
  check(VarIra->MainPop->actions());
  EXPECT_FALSE(owner.count("F10"));  // F10 opens the menu bar
}

TEST_F(KeyboardTest, TheWindowGuideListsTheKeysOfEveryCommand) {
  const auto documented = DocumentedKeys();
  ASSERT_FALSE(documented.empty()) << "no table \"| command | keys |\" in docs/window.md";
  EXPECT_EQ(documented, CommandKeys());
}

TEST_F(KeyboardTest, KeysReachTheirCommands) {
  struct Case {
    const char* keys;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"Alt+D", [] { EXPECT_EQ(OpenMenu(), VarIra->findChild<QMenu*>("Datei1")); }},
      {"Alt+E", [] { EXPECT_EQ(OpenMenu(), VarIra->findChild<QMenu*>("Erzeugen1")); }},
      {"F10", [] { EXPECT_EQ(OpenMenu(), VarIra->findChild<QMenu*>("Datei1")); }},
      {"Ctrl+Alt+U",
       [] {
         ASSERT_NE(SceneView->Selected, nullptr);
         EXPECT_EQ(SceneView->Selected->Kind, KindSphere);
       }},
      {"Ctrl+Alt+M",
       [] {
         ASSERT_NE(SceneView->Selected, nullptr);
         EXPECT_EQ(SceneView->Selected->Kind, KindCamera);
       }},
      {"Ctrl++", [] { EXPECT_EQ((long double)SceneView->Opt.Scale, 40); }},
      {"Ctrl+=", [] { EXPECT_EQ((long double)SceneView->Opt.Scale, 40); }},
      {"Ctrl+-", [] { EXPECT_EQ((long double)SceneView->Opt.Scale, 10); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TearDown();
    SetUp();
    VarIra->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(VarIra));
    QTest::keySequence(VarIra, QKeySequence(c.keys));
    c.check();
    if (QMenu* menu = OpenMenu()) menu->hide();
    EXPECT_TRUE(Messages.empty());
  }
}

TEST_F(KeyboardTest, DeleteRemovesTheSelectedObject) {
  Trigger("Kugel1");
  Trigger("Kegel1");
  VarIra->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(VarIra));
  QTest::keySequence(VarIra, QKeySequence("Del"));
  ASSERT_NE(SceneView->First, nullptr);
  EXPECT_EQ(SceneView->First->Kind, KindSphere);
  EXPECT_EQ(SceneView->First->Next, nullptr);
}
