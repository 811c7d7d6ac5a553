#pragma once
// Start-up: the forms of the program, created in their fixed order with the main window first.
// Each form's variable is declared beside its form (KugelOpt in forms/SphereDialog.h, Done in
// forms/ProgressWindow.h, ...).
#include "forms/CameraDialog.h"
#include "forms/ConeDialog.h"
#include "forms/CylinderDialog.h"
#include "forms/DrawingOptionsDialog.h"
#include "forms/EllipsoidDialog.h"
#include "forms/OutputWindow.h"
#include "forms/PlaneDialog.h"
#include "forms/ProgressWindow.h"
#include "forms/SphereDialog.h"

class QTranslator;

// Loads Qt's own German texts ("qtbase_de" from Qt's translations folder, Debian's
// qt6-translations-l10n) into translator and installs it, so the standard dialogs and buttons
// speak German ("Öffnen", "Speichern unter", "Abbrechen", "Ja"). False when the translation is
// not installed; the program then goes on with Qt's English texts. The translator must outlive
// its use; destroying it uninstalls it.
bool InstallQtTranslation(QTranslator& translator);

void CreateForms();
// Frees every form created by CreateForms (the main window last).
void DestroyForms();
// The user's decimal separator, from the default locale (the system's unless set otherwise). It
// shows numbers; typed ones take a comma or a point alike.
char LocaleDecimalSeparator();
