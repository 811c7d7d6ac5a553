#include "forms/QtDialogs.h"

#include "forms/ImageWidget.h"
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>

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
  static const QRegularExpression pattern(R"(\*\.([A-Za-z0-9]+))");
  for (auto it = pattern.globalMatch(qtFilter); it.hasNext();) found << it.next().captured(1).toLower();
  return found;
}
}  // namespace

QString WithFilterExtension(const QString& name, const QString& chosenFilter, const QString& allFilters) {
  const QString file = name.mid(name.lastIndexOf('/') + 1);
  const int dot = file.lastIndexOf('.');
  if (dot > 0 && Extensions(allFilters).contains(file.mid(dot + 1).toLower())) return name;
  const QStringList chosen = Extensions(chosenFilter);
  return chosen.isEmpty() ? name : name + "." + chosen.first();
}

void InstallQtDialogs(QWidget* parent) {
  QPointer<QWidget> owner(parent);
  DialogsService& s = Dialogs();
  s.ShowMessage = [owner](const std::string& text) {
    QMessageBox::information(owner, QApplication::applicationName(), QString::fromStdString(text));
  };
  s.Confirm = [owner](const std::string& text) {
    return QMessageBox::question(owner, QApplication::applicationName(), QString::fromStdString(text)) ==
           QMessageBox::Yes;
  };
  s.YesNoCancel = [owner](const std::string& text) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    box.button(QMessageBox::Yes)->setText("Ja");
    box.button(QMessageBox::No)->setText("Nein");
    box.button(QMessageBox::Cancel)->setText("Abbrechen");
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
      case QMessageBox::Yes:
        return DialogAnswer::Yes;
      case QMessageBox::No:
        return DialogAnswer::No;
      default:
        return DialogAnswer::Cancel;
    }
  };
  s.OpenFile = [owner](const std::string& filter) -> std::optional<std::string> {
    const QString name =
        QFileDialog::getOpenFileName(owner, QString(), QString(), ToQtFilter(QString::fromStdString(filter)));
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
  };
  s.SaveFile = [owner](const std::string& filter) -> std::optional<std::string> {
    // The program asks before it replaces a file itself.
    const QString filters = ToQtFilter(QString::fromStdString(filter));
    QString chosen;
    const QString name = QFileDialog::getSaveFileName(owner, QString(), QString(), filters, &chosen,
                                                      QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty()) return std::nullopt;
    return WithFilterExtension(name, chosen, filters).toStdString();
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
