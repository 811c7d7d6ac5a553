#pragma once
// Start-up: the forms of the program, created in their fixed order with the main window first.
// Each form's variable is declared beside its form (KugelOpt in SphereOpt.h, Done in DoneOpt.h, ...).
#include "anamorphosis/DoneOpt.h"
#include "objects/CameraOpt.h"
#include "objects/ConeOpt.h"
#include "objects/CylinderOpt.h"
#include "objects/ElliOpt.h"
#include "objects/PlaneOpt.h"
#include "objects/SphereOpt.h"
#include "painting/AusOpt.h"
#include "painting/PainterOpt.h"

void CreateForms();
// Frees every form created by CreateForms (the main window last).
void DestroyForms();
// The user's decimal separator, from the system locale.
char LocaleDecimalSeparator();
