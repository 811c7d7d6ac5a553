#pragma once
// Start-up: the forms of the program, created in their fixed order with the main window first.
class QWidget;

void CreateForms();
// Frees every form created by CreateForms (the main window last).
void DestroyForms();
// The user's decimal separator, from the system locale.
char LocaleDecimalSeparator();

// The forms created at start-up and kept hidden whose own modules are still to come; the
// properties forms are declared beside their objects (KugelOpt, EbenenOpt, KameraOpt).
extern QWidget* Done;
extern QWidget* Ausgabe;
extern QWidget* KegelOpt;
extern QWidget* ZeichnenOpt;
extern QWidget* ZylOpt;
extern QWidget* EllipsOpt;
