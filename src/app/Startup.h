#pragma once
// Start-up: the forms of the program, created in their fixed order with the main window first.
#include "anamorphosis/DoneOpt.h"
#include "painting/AusOpt.h"
#include "painting/PainterOpt.h"

class QWidget;

void CreateForms();
// Frees every form created by CreateForms (the main window last).
void DestroyForms();
// The user's decimal separator, from the system locale.
char LocaleDecimalSeparator();

// The forms created at start-up and kept hidden whose own modules are still to come; the
// properties forms are declared beside their objects (KugelOpt, EbenenOpt, KameraOpt) and the
// progress window, the drawing options and the output window beside their forms.
extern QWidget* KegelOpt;
extern QWidget* ZylOpt;
extern QWidget* EllipsOpt;
