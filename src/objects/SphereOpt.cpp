/*
 * Builds the sphere's form on a centre-and-radius base dialog, then positions it and adds buttons.
 */
#include "objects/SphereOpt.h"

#include "core/rayobj.h"

TKugelOpt* KugelOpt = nullptr;

TKugelOpt::TKugelOpt() : TCentreRadiusDialog("KugelOpt", KindSphere, 297, 117) {
  move(267, 141);
  AddButtons(208, 24, 208, 64);
}
