#pragma once
// The help window "VarIra – Anleitung": the German user guide (docs/Anleitung.md: using the window
// and printing) as installed with the program (share/varira/Anleitung.md), so it needs no network.
// Links within the guide go to its headings.
#include <QWidget>

#include <string>

class QTextBrowser;

// The guide beside the program (../share/varira/Anleitung.md from its folder), else the one of the
// build tree.
std::string HelpFilePath();

class THilfe : public QWidget {
  Q_OBJECT
public:
  explicit THilfe(QWidget* parent);
  // Shows the guide of path; raises VarIraError ("Die Anleitung „…“ fehlt.") when it cannot be read.
  void Load(const std::string& path);
  // Scrolls to the heading whose anchor (GitHub's: lower case, spaces as "-") is anchor.
  void ShowHeading(const QString& anchor);

  QTextBrowser* Text = nullptr;
};

// The window "Über VarIra": the version, what the program does, and the libraries it uses with
// their versions and licences. OK, Enter and Escape close it.
class TInfo : public QWidget {
  Q_OBJECT
public:
  explicit TInfo(QWidget* parent);
  class QLabel* Text = nullptr;
  class QPushButton* OK = nullptr;
};
