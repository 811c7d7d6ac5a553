/*
 * Locates the user guide, shows it as formatted Markdown and builds the window listing library
 * versions and licences. A guide window starts empty: Load fills the browser's document, and
 * ShowHeading then searches that document, so it finds nothing before a Load. Clicked links come
 * back into ShowHeading through the browser's signal.
 */
#include "app/HelpWindow.h"

#include "formats/Libraries.h"
#include "forms/FormKit.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QtGlobal>

#include <nlohmann/json.hpp>

// The installed guide is looked for relative to the executable, not the working directory. The
// build's fallback path is returned without a check, so a missing file only shows when Load opens
// it.
std::string HelpFilePath() {
  const QString installed = QCoreApplication::applicationDirPath() + "/../share/varira/Anleitung.md";
  if (QFileInfo::exists(installed)) return QFileInfo(installed).canonicalFilePath().toStdString();
  return VARIRA_HELP_FILE;
}

namespace {
// A heading's anchor as GitHub makes it: lower case, spaces as "-", other punctuation left out.
QString Anchor(const QString& heading) {
  QString anchor;
  // Each space gives its own dash: "Druck & Papier" becomes "druck--papier", since the "&" between
  // the two spaces is dropped. Umlauts count as letters and stay.
  for (const QChar c : heading.toLower())
    if (c.isLetterOrNumber() || c == '-' || c == '_') anchor += c;
    else if (c == ' ') anchor += '-';
  return anchor;
}
}  // namespace

THilfe::THilfe(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Anleitung");
  setWindowTitle("VarIra – Anleitung");
  SetFormFont(*this);
  auto* layout = new QVBoxLayout(this);
  Text = new QTextBrowser(this);
  Text->setObjectName("Text");
  // Otherwise the browser would follow a link itself; this way only the handler below decides, and
  // it ignores links that carry a path.
  Text->setOpenLinks(false);
  layout->addWidget(Text);
  connect(Text, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (url.hasFragment() && url.path().isEmpty()) ShowHeading(url.fragment());
  });
  resize(760, 820);
}

void THilfe::Load(const std::string& path) {
  QFile file(QString::fromStdString(path));
  // Raised before the text is touched, so a failed load keeps what was shown.
  if (!file.open(QIODevice::ReadOnly)) throw VarIraError("Die Anleitung „" + path + "“ fehlt.");
  Text->setMarkdown(QString::fromUtf8(file.readAll()));
}

// Ordinary paragraphs have heading level 0 and are skipped. Of headings with equal anchors the
// first wins; an unknown anchor leaves the page where it is.
void THilfe::ShowHeading(const QString& anchor) {
  for (QTextBlock block = Text->document()->begin(); block.isValid(); block = block.next())
    if (block.blockFormat().headingLevel() > 0 && Anchor(block.text()) == anchor) {
      // At the top of the page: first to the end, then back to the heading.
      Text->moveCursor(QTextCursor::End);
      Text->setTextCursor(QTextCursor(block));
      // This scrolls no farther than needed, so coming from below leaves the heading at the upper
      // edge.
      Text->ensureCursorVisible();
      return;
    }
}

TInfo::TInfo(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Info");
  setWindowTitle("Über VarIra");
  SetFormFont(*this);
  auto* layout = new QVBoxLayout(this);
  struct Row {
    QString name, version, licence;
  };
  // qVersion gives the Qt running now, whereas the JSON macros below are fixed at compile time.
  QList<Row> rows{{"Qt", qVersion(), "LGPL-3.0"}};
  for (const tLibrary& lib : FileFormatLibraries())
    rows.append({QString::fromStdString(lib.Name), QString::fromStdString(lib.Version),
                 QString::fromStdString(lib.Licence)});
  rows.append({"JSON for Modern C++ (nlohmann/json)",
               QString("%1.%2.%3")
                   .arg(NLOHMANN_JSON_VERSION_MAJOR)
                   .arg(NLOHMANN_JSON_VERSION_MINOR)
                   .arg(NLOHMANN_JSON_VERSION_PATCH),
               "MIT"});
  QString html = "<h3>VarIra " VARIRA_VERSION
                 "</h3>"
                 "<p>Spiegelanamorphosen entwerfen: Bilder, die verzerrt auf Papier gedruckt in einem "
                 "gewölbten Spiegel wieder richtig aussehen.</p>"
                 "<p>VarIra nutzt diese Bibliotheken:</p><table cellspacing=\"4\">"
                 "<tr><th align=\"left\">Bibliothek</th><th align=\"left\">Version</th>"
                 "<th align=\"left\">Lizenz</th></tr>";
  // Escaped because the label reads its text as HTML, where "<" or "&" would count as markup.
  for (const Row& row : rows)
    html += "<tr><td>" + row.name.toHtmlEscaped() + "</td><td>" + row.version.toHtmlEscaped() + "</td><td>" +
            row.licence.toHtmlEscaped() + "</td></tr>";
  html += "</table>";
  Text = new QLabel(html, this);
  Text->setObjectName("Text");
  Text->setTextFormat(Qt::RichText);
  Text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(Text);
  OK = new QPushButton("OK", this);
  OK->setObjectName("OK");
  layout->addWidget(OK, 0, Qt::AlignRight);
  OK->setDefault(true);
  connect(OK, &QPushButton::clicked, this, &QWidget::close);
  // Enter and Escape close it from anywhere in the window, as OK does.
  BindDialogKeys(this, OK, OK);
}
