#pragma once
// KugelOpt: the properties form of the sphere (center and radius). One instance, created at
// start-up and kept hidden; EditProperties of a sphere fills it and binds OK to that sphere.
#include "forms/CenterRadiusDialog.h"

class TKugelOpt : public TCenterRadiusDialog {
  Q_OBJECT
public:
  TKugelOpt();
};

extern TKugelOpt* KugelOpt;
