#pragma once
// Installs the Qt message box, file dialogs and clipboard into the dialogs service.
class QWidget;

void InstallQtDialogs(QWidget* parent);
// "Caption (*.a;*.b)|*.a;*.b|..." as a Qt file dialog filter.
#include <QString>
QString ToQtFilter(const QString& filter);
