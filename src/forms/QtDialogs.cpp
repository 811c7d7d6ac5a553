/*
 * Fills the dialogs service with functions that show Qt message boxes and file dialogs and reach
 * the clipboard. Filters arrive as pairs of caption and patterns divided by bars and are turned
 * into Qt's form before a file dialog opens; on saving, that Qt text is read again to complete the
 * file name. A cancelled file dialog or a clipboard without an image gives an empty optional.
 */
#include "forms/QtDialogs.h"

#include "forms/ImageWidget.h"
#include "forms/InputGate.h"
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>

// Walks the parts in pairs and drops a last part without a partner. The caption loses everything
// from its first bracket, since the patterns are bracketed anew: "Bilder (*.png)|*.png;*.jpg"
// becomes "Bilder (*.png *.jpg)".
QString ToQtFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList entries;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString caption = parts[i];
    const int paren = caption.indexOf('(');
    if (paren >= 0) caption = caption.left(paren).trimmed();
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    entries << caption + " (" + patterns + ")";
  }
  return entries.join(";;");
}

namespace {
// The extensions ("png") of every "*.png" pattern in a Qt filter.
QStringList Extensions(const QString& qtFilter) {
  QStringList found;
  // Needs a letter or digit right after the dot, so "*.*" yields no extension.
  static const QRegularExpression pattern(R"(\*\.([A-Za-z0-9]+))");
  for (auto it = pattern.globalMatch(qtFilter); it.hasNext();) found << it.next().captured(1).toLower();
  return found;
}
}  // namespace

QString WithFilterExtension(const QString& name, const QString& chosenFilter, const QString& allFilters) {
  // Cuts off the folder so that a dot in its name does not count; without a slash, -1 + 1 = 0
  // keeps the whole name.
  const QString file = name.mid(name.lastIndexOf('/') + 1);
  const int dot = file.lastIndexOf('.');
  // A dot at position 0 does not start an extension, and an ending the dialog does not offer
  // counts as part of the name: "bild.v2" saved with "*.png" becomes "bild.v2.png".
  if (dot > 0 && Extensions(allFilters).contains(file.mid(dot + 1).toLower())) return name;
  const QStringList chosen = Extensions(chosenFilter);
  return chosen.isEmpty() ? name : name + "." + chosen.first();
}

// Every box and file dialog waits for its answer behind an input gate rather than as a modal
// window, so the program's close request is never dropped while one is open (see tInputGate).
void InstallQtDialogs(QWidget* parent) {
  // The functions stay in the service after this returns, so they hold a QPointer: it turns null
  // when the parent is destroyed, and the boxes then open without an owner.
  QPointer<QWidget> owner(parent);
  DialogsService& s = Dialogs();
  s.ShowMessage = [owner](const std::string& text) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), QString::fromStdString(text),
                    QMessageBox::Ok, owner);
    RunGated(box);
  };
  s.ShowError = [owner](const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), QString::fromStdString(text),
                    QMessageBox::Ok, owner);
    RunGated(box);
  };
  s.Confirm = [owner](const std::string& text) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, owner);
    return RunGated(box) == QMessageBox::Yes;
  };
  s.YesNoCancel = [owner](const std::string& text) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    // Each answer has its key (Alt with the underlined letter), as the toolkit's own buttons do.
    box.button(QMessageBox::Yes)->setText("&Ja");
    box.button(QMessageBox::No)->setText("&Nein");
    box.button(QMessageBox::Cancel)->setText("&Abbrechen");
    box.setDefaultButton(QMessageBox::Yes);
    switch (RunGated(box)) {
      case QMessageBox::Yes:
        return DialogAnswer::Yes;
      case QMessageBox::No:
        return DialogAnswer::No;
      // Every result other than Yes or No ends here, so closing the box never counts as an answer.
      default:
        return DialogAnswer::Cancel;
    }
  };
  s.OpenFile = [owner](const std::string& filter) -> std::optional<std::string> {
    QFileDialog dialog(owner, QString(), QString(), ToQtFilter(QString::fromStdString(filter)));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (RunGated(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
  };
  s.SaveFile = [owner](const std::string& filter) -> std::optional<std::string> {
    const QString filters = ToQtFilter(QString::fromStdString(filter));
    QFileDialog dialog(owner, QString(), QString(), filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The program asks before it replaces a file itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (RunGated(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // The extension is added after the dialog has closed, so the path returned can differ from the
    // one chosen there.
    return WithFilterExtension(dialog.selectedFiles().first(), dialog.selectedNameFilter(), filters)
        .toStdString();
  };
  s.ClipboardBitmap = []() -> std::optional<Bitmap> {
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) return std::nullopt;
    return FromQImage(image);
  };
  s.SetClipboardBitmap = [](const Bitmap& bitmap) {
    QGuiApplication::clipboard()->setImage(ToQImage(bitmap));
  };
}
