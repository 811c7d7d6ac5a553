#pragma once
// Installs the Qt message box, file dialogs and clipboard into the dialogs service.
class QWidget;

void InstallQtDialogs(QWidget* parent);
// "Caption (*.a;*.b)|*.a;*.b|..." as a Qt file dialog filter.
#include <QString>
QString ToQtFilter(const QString& filter);
// A name saved with the Qt filter the user chose: when its extension is none of the dialog's
// patterns, the chosen filter's first one is added ("zeichnung" with "PNG-Bilder (*.png)" becomes
// "zeichnung.png"); a typed extension of the dialog stays and decides.
QString WithFilterExtension(const QString& name, const QString& chosenFilter, const QString& allFilters);
