// Placeholder until the measure is built: every eye sees the design.
#include "anamorphosis/Tolerance.h"

struct tToleranceProbe::tState {
  tToleranceAxes Axes;
};

tToleranceProbe::tToleranceProbe(const tAnamorph&, const tPixelFrame&, int)
    : State(std::make_unique<tState>()) {}
tToleranceProbe::~tToleranceProbe() = default;
const tToleranceAxes& tToleranceProbe::Axes() const { return State->Axes; }
bool tToleranceProbe::MirrorHasSize() const { return false; }
tGridView tToleranceProbe::View(const tToleranceChange&) const { return {}; }
tToleranceSample tToleranceProbe::Sample(const tToleranceChange&) const { return {}; }
tTolerance tToleranceProbe::Find(double limit) const {
  tTolerance t;
  t.Limit = limit;
  return t;
}
tToleranceMap tToleranceProbe::Map(double, int side, double halfCm) const {
  tToleranceMap map;
  map.Side = side;
  map.HalfCm = halfCm;
  map.Distortion.assign(std::size_t(side) * side, 0.0);
  map.Within.assign(std::size_t(side) * side, true);
  return map;
}
