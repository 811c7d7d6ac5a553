#pragma once
// ZylOpt: the properties form of the cylinder (center and radius). One instance, created at
// start-up and kept hidden; EditProperties of a cylinder fills it and binds OK to that cylinder.
#include "forms/CenterRadiusDialog.h"

class TZylOpt : public TCenterRadiusDialog {
  Q_OBJECT
public:
  TZylOpt();
};

extern TZylOpt* ZylOpt;
