/*
 * Fixes the sphere form's size, screen position and button places.
 */
#include "forms/SphereDialog.h"

#include "core/RayObject.h"

TKugelOpt* KugelOpt = nullptr;

TKugelOpt::TKugelOpt() : TCenterRadiusDialog("KugelOpt", KindSphere, 297, 117) {
  move(267, 141);
  AddButtons(208, 24, 208, 64);
}
