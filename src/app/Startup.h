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

void CreateForms();
// Frees every form created by CreateForms (the main window last).
void DestroyForms();
// The user's decimal separator, from the default locale (the system's unless set otherwise). It
// shows numbers; typed ones take a comma or a point alike.
char LocaleDecimalSeparator();
