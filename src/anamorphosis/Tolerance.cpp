// tToleranceProbe: the grid of picture points followed from moved eyes and mirrors, the fit of
// the best similarity, and the searches for the intervals, the two eyes and the map.
#include "anamorphosis/Tolerance.h"

#include "anamorphosis/LightPathThreads.h"
#include "objects/Cone.h"
#include "objects/Cylinder.h"
#include "objects/Ellipsoid.h"
#include "objects/Mesh.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "platform/Errors.h"
#include "platform/Threads.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <utility>

namespace {

using cplx = std::complex<double>;
constexpr int GridCount = ToleranceGridSide * ToleranceGridSide;
constexpr double Infinity = std::numeric_limits<double>::infinity();

// The solve of one grid point: stops when the Newton step is below SolveTolerance of the
// picture's span on the image plane (and takes that step: the error left is a small share of it),
// and gives up after SolveIterations steps. The Jacobian is taken by forward differences of
// JacobianStep of the span.
constexpr long double SolveTolerance = 1e-7L;
// A start carried on along a sweep, with its Jacobian, is near enough that its first step is taken
// as the last when it is below this share of the span: what is left is a small share of it.
constexpr long double CarriedTolerance = 1e-5L;
constexpr long double JacobianStep = 1e-6L;
constexpr int SolveIterations = 16;
constexpr int StepHalvings = 4;
constexpr long double MaxStep = 0.1L;
// A solution this far (a share of the span) from where its Jacobian was taken has its orientation
// checked with one taken anew.
constexpr long double FoldCheckDistance = 1e-3L;
constexpr double ArcminPerRadian = 60 * 180 / std::numbers::pi;

// Where the image-plane point of one grid point lies from one eye, and the Jacobian of its paper
// point there: what the next solve for a nearby eye starts from.
struct tSolution {
  long double S = 0, T = 0;
  long double J[4] = {0, 0, 0, 0};  // d(u, v) / d(s, t), row-major
  bool Found = false;
  bool Carried = false;  // a start carried on along a sweep, its Jacobian too
};
using tSolutions = std::vector<tSolution>;

// One grid point of the picture.
struct tGridPoint {
  cplx Z;             // in picture pixels, x to the right, y up from the picture's bottom edge
  long double U = 0;  // the printed place on the paper: where the design's light path ends
  long double V = 0;
  bool Printed = false;    // reached the paper at the design and lies on the drawing
  bool ViaMirror = false;  // the design's light path meets the mirror
  tVector Aim{};           // where the design's light path first meets the mirror (or the paper)
  bool Turned = false;     // the design's Jacobian turns the image plane over (negative determinant)
};

// The length of (a, b). The library's hypot for long double guards against overflow and underflow
// at many times the cost of this (a seventh of the map's time went into it), and the solve's
// image-plane and paper lengths never come near either.
long double Length(long double a, long double b) { return std::sqrt(a * a + b * b); }

tVector Plus(const tVector& a, const tVector& b, long double k = 1) {
  return {a.x + k * b.x, a.y + k * b.y, a.z + k * b.z};
}
long double Dot(const tVector& a, const tVector& b) {
  return (long double)a.x * b.x + (long double)a.y * b.y + (long double)a.z * b.z;
}
tVector Unit(const tVector& v) {
  const long double len = std::sqrt(Dot(v, v));
  if (!(len > 0)) return {0, 0, 0};
  return {v.x / len, v.y / len, v.z / len};
}
tVector Cross(const tVector& a, const tVector& b) {
  return {(long double)a.y * b.z - (long double)a.z * b.y, (long double)a.z * b.x - (long double)a.x * b.z,
          (long double)a.x * b.y - (long double)a.y * b.x};
}
// v without its part along the unit vector n.
tVector Across(const tVector& v, const tVector& n) { return Plus(v, n, -Dot(v, n)); }

bool IsSolid(std::int32_t kind) {
  return kind == KindSphere || kind == KindCylinder || kind == KindCone || kind == KindEllipsoid ||
         kind == KindMesh;
}

// The centre of a mirror that has one.
std::optional<tVector> CentreOf(const tRayObject& mirror) {
  switch (mirror.Kind) {
    case KindSphere:
      return static_cast<const tSphere&>(mirror).Center;
    case KindCylinder:
      return static_cast<const tCyl&>(mirror).Center;
    case KindCone:
      return static_cast<const tCone&>(mirror).Center;
    case KindEllipsoid:
      return static_cast<const tEllips&>(mirror).Center;
    case KindMesh:
      return static_cast<const tMesh&>(mirror).Center;
    default:
      return std::nullopt;
  }
}

// Gives mirror (a copy of base) base's place moved by shift and its size scaled by factor about
// foot, the point on the paper below its centre, so a solid standing on the paper stays on it. A
// plane mirror moves by shift, which changes it only across its own plane. A cone grows in radius
// and height alike, a mesh in its scale.
void PlaceMirror(tRayObject& mirror, const tRayObject& base, const tVector& shift, long double factor,
                 const tVector& foot) {
  const auto centre = [&](const tVector& c) { return Plus(Plus(foot, Plus(c, foot, -1), factor), shift); };
  switch (mirror.Kind) {
    case KindSphere: {
      const auto& b = static_cast<const tSphere&>(base);
      auto& m = static_cast<tSphere&>(mirror);
      m.Center = centre(b.Center);
      m.Rad = b.Rad * factor;
      break;
    }
    case KindCylinder: {
      const auto& b = static_cast<const tCyl&>(base);
      auto& m = static_cast<tCyl&>(mirror);
      m.Center = centre(b.Center);
      m.Rad = b.Rad * factor;
      break;
    }
    case KindCone: {
      const auto& b = static_cast<const tCone&>(base);
      auto& m = static_cast<tCone&>(mirror);
      m.Center = centre(b.Center);
      m.Rad = b.Rad * factor;
      m.Height = b.Height * factor;
      break;
    }
    case KindEllipsoid: {
      const auto& b = static_cast<const tEllips&>(base);
      auto& m = static_cast<tEllips&>(mirror);
      m.Center = centre(b.Center);
      m.XRad = b.XRad * factor;
      m.YRad = b.YRad * factor;
      m.ZRad = b.ZRad * factor;
      break;
    }
    case KindMesh: {
      const auto& b = static_cast<const tMesh&>(base);
      auto& m = static_cast<tMesh&>(mirror);
      m.Center = centre(b.Center);
      m.Scale = b.Scale * factor;
      break;
    }
    case KindPlane:
      static_cast<tPlane&>(mirror).Anchor = Plus(static_cast<const tPlane&>(base).Anchor, shift);
      break;
    default:
      break;
  }
}

// The least-squares proper similarity w ≈ a·z + b over the points where use holds; false with
// fewer than three of them.
bool FitSimilarity(const std::vector<cplx>& z, const std::vector<cplx>& w, const std::vector<bool>& use,
                   cplx& a, cplx& b) {
  cplx zc = 0, wc = 0;
  int n = 0;
  for (std::size_t k = 0; k < z.size(); ++k) {
    if (!use[k]) continue;
    zc += z[k];
    wc += w[k];
    ++n;
  }
  if (n < 3) return false;
  zc /= double(n);
  wc /= double(n);
  cplx num = 0;
  double den = 0;
  for (std::size_t k = 0; k < z.size(); ++k) {
    if (!use[k]) continue;
    num += std::conj(z[k] - zc) * (w[k] - wc);
    den += std::norm(z[k] - zc);
  }
  if (!(den > 0)) return false;
  a = num / den;
  b = wc - a * zc;
  return true;
}

// The angle between the directions of two view points (gnomonic, at unit distance), in arc minutes.
double ArcminBetween(cplx p, cplx q) {
  const double dot = p.real() * q.real() + p.imag() * q.imag() + 1;
  const double cross = std::hypot(std::abs(p - q), p.real() * q.imag() - p.imag() * q.real());
  return std::atan2(cross, dot) * ArcminPerRadian;
}

// The last three solutions of a sweep, and the starts of its next step: each solution carried on
// along the parabola (or line) through the ones before it where they were found. A step's
// solutions go into the storage of the oldest ones (Next), and the starts into storage of their
// own, so a sweep allocates nothing after its first steps, nor when it starts again (Restart).
struct tSweep {
  tSolutions Last[3];  // the latest first; the first Count of them hold solutions
  int Count = 0;
  tSolutions Start;  // what Ahead gave last
  void Restart() { Count = 0; }
  void Add(const tSolutions& sol) { Next(sol.size()) = sol; }
  // The storage of the next step's solutions, now the latest, with count of them: the oldest
  // one's.
  tSolutions& Next(std::size_t count) {
    std::rotate(Last, Last + 2, Last + 3);
    Count = std::min(Count + 1, 3);
    Last[0].resize(count);
    return Last[0];
  }
  tSolutions& Ahead() {
    tSolutions& ahead = Start;
    ahead = Last[0];
    for (std::size_t i = 0; i < ahead.size(); ++i) {
      if (!ahead[i].Found) continue;
      const bool two = Count > 1 && Last[1][i].Found;
      const bool three = two && Count > 2 && Last[2][i].Found;
      if (three) {
        ahead[i].S = 3 * (Last[0][i].S - Last[1][i].S) + Last[2][i].S;
        ahead[i].T = 3 * (Last[0][i].T - Last[1][i].T) + Last[2][i].T;
      } else if (two) {
        ahead[i].S = 2 * Last[0][i].S - Last[1][i].S;
        ahead[i].T = 2 * Last[0][i].T - Last[1][i].T;
      }
      if (two) {
        for (int e = 0; e < 4; ++e) ahead[i].J[e] = 2 * Last[0][i].J[e] - Last[1][i].J[e];
        ahead[i].Carried = true;
      }
    }
    return ahead;
  }
};

// Walks take steps of at most these: the eye half a centimetre, the mirror a millimetre, its size
// a hundredth.
constexpr double WalkEyeCm = 0.5;
constexpr double WalkMirrorCm = 0.1;
constexpr double WalkSize = 0.01;

tToleranceChange Between(const tToleranceChange& a, const tToleranceChange& b, long double f) {
  tToleranceChange c;
  c.EyeShift = Plus(a.EyeShift, Plus(b.EyeShift, a.EyeShift, -1), f);
  c.MirrorShift = Plus(a.MirrorShift, Plus(b.MirrorShift, a.MirrorShift, -1), f);
  c.MirrorSize = a.MirrorSize + f * (b.MirrorSize - a.MirrorSize);
  return c;
}

int StepsBetween(const tToleranceChange& a, const tToleranceChange& b) {
  const tVector de = Plus(b.EyeShift, a.EyeShift, -1), dm = Plus(b.MirrorShift, a.MirrorShift, -1);
  const double n =
      std::max({std::sqrt(double(Dot(de, de))) / WalkEyeCm, std::sqrt(double(Dot(dm, dm))) / WalkMirrorCm,
                std::fabs(double(b.MirrorSize - a.MirrorSize)) / WalkSize});
  return std::max(1, int(std::ceil(n - 1e-9)));
}

}  // namespace

struct tToleranceProbe::tState {
  const tAnamorph* Ana = nullptr;
  tLightPath Shared;
  int Threads = 0;
  tToleranceAxes Axes;
  std::vector<tGridPoint> Grid;
  tSolutions Design;                       // the design eye's solutions, every solve's last resort
  std::unique_ptr<tRayObject> BaseMirror;  // the mirror as designed, for the moved copies
  tVector BaseEye{};
  tVector MirrorFoot{};       // the mirror is scaled about this point
  long double Span = 1;       // the picture's longer side on the image plane
  long double DirLength = 1;  // image-plane units per unit of the view points
  double PictureWidth = 1;    // in picture pixels
  double DesignShare = 0;
  bool HasSize = false;
  double EyeAbovePaper = 0;
  std::optional<double> EyeBeforeMirror;
  // A point of a flat paper: an eye must stay on its printed side (the design eye's), from below
  // it sees nothing of the drawing.
  std::optional<tVector> PaperPlanePoint;

  // A worker's own light path, over copies of camera, mirror and paper.
  std::unique_ptr<tOwnPath> NewPath() const { return std::make_unique<tOwnPath>(Shared); }

  // Moves the worker's copies to the change.
  void Apply(tLightPath& path, const tToleranceChange& change) const {
    path.Camera->Eye = Plus(BaseEye, change.EyeShift);
    if (path.Mirror != nullptr && BaseMirror != nullptr)
      PlaceMirror(*path.Mirror, *BaseMirror, change.MirrorShift, change.MirrorSize, MirrorFoot);
  }

  // The paper point the light of image-plane point (s, t) reaches, on the same side of the mirror
  // as the design's light path of that grid point: via the mirror when that one was, past it when not.
  static bool Land(tLightPath& path, bool viaMirror, long double s, long double t, long double& u,
                   long double& v) {
    tRay ray{};
    if (!path.EyeRay(s, t, ray)) return false;
    const bool hit = path.Mirror != nullptr && path.Mirror->Intersect(ray) > 0;
    if (hit != viaMirror) return false;
    if (hit && !path.PassHitMirror(ray)) return false;
    if (path.Paper->Intersect(ray) <= 0) return false;
    Real pu, pv;
    path.Paper->GetSurfaceCoords(pu, pv);
    u = pu;
    v = pv;
    return true;
  }

  bool Jacobian(tLightPath& path, bool viaMirror, long double s, long double t, long double u, long double v,
                long double J[4]) const {
    const long double h = JacobianStep * Span;
    long double u1, v1, u2, v2;
    if (Land(path, viaMirror, s + h, t, u1, v1) && Land(path, viaMirror, s, t + h, u2, v2)) {
      J[0] = (u1 - u) / h;
      J[1] = (u2 - u) / h;
      J[2] = (v1 - v) / h;
      J[3] = (v2 - v) / h;
      return true;
    }
    // At the edge of what the eye sees: the differences backwards.
    if (Land(path, viaMirror, s - h, t, u1, v1) && Land(path, viaMirror, s, t - h, u2, v2)) {
      J[0] = (u - u1) / h;
      J[1] = (u - u2) / h;
      J[2] = (v - v1) / h;
      J[3] = (v - v2) / h;
      return true;
    }
    return false;
  }

  // Newton's method for the image-plane point whose light reaches the printed place of grid point
  // k, from start; the Jacobian is kept from start while the residual shrinks fast and taken anew
  // where it does not. A step is at most MaxStep of the span, and halved where its light misses.
  //
  // A solution where the light path turns the image plane over the other way than the design's
  // lies beyond a fold of the mirror's image (a point behind the mirror's edge seen again from
  // its other side): it is no view of the printed point as designed, and is not found.
  tSolution Solve(tLightPath& path, int k, const tSolution& start) const {
    const tGridPoint& g = Grid[std::size_t(k)];
    tSolution x = start;
    x.Found = false;
    x.Carried = false;
    const long double tol = SolveTolerance * Span;
    if (PaperPlanePoint && !(Dot(Plus(path.Camera->Eye, *PaperPlanePoint, -1), Axes.Height) > 0)) return x;
    long double u, v;
    if (!Land(path, g.ViaMirror, x.S, x.T, u, v)) return x;
    bool fresh = false;
    // Where the Jacobian was taken.
    long double js = x.S, jt = x.T;
    const auto jacobian = [&] {
      js = x.S;
      jt = x.T;
      fresh = true;
      return Jacobian(path, g.ViaMirror, x.S, x.T, u, v, x.J);
    };
    if (!start.Found && !jacobian()) return x;
    for (int it = 0; it < SolveIterations; ++it) {
      const long double ru = g.U - u, rv = g.V - v;
      const long double det = x.J[0] * x.J[3] - x.J[1] * x.J[2];
      long double ds = (x.J[3] * ru - x.J[1] * rv) / det;
      long double dt = (x.J[0] * rv - x.J[2] * ru) / det;
      long double len = Length(ds, dt);
      if (!std::isfinite(len)) {
        if (fresh || !jacobian()) return x;
        continue;
      }
      if (len < (it == 0 && start.Carried ? CarriedTolerance * Span : tol)) {
        x.S += ds;
        x.T += dt;
        // The orientation from a Jacobian taken near the solution.
        if (Length(x.S - js, x.T - jt) > FoldCheckDistance * Span && !jacobian()) return x;
        x.Found = ((x.J[0] * x.J[3] - x.J[1] * x.J[2]) < 0) == g.Turned;
        return x;
      }
      if (len > MaxStep * Span) {
        ds *= MaxStep * Span / len;
        dt *= MaxStep * Span / len;
        len = MaxStep * Span;
      }
      long double un = 0, vn = 0;
      bool landed = false;
      for (int half = 0; half < StepHalvings && !landed; ++half) {
        landed = Land(path, g.ViaMirror, x.S + ds, x.T + dt, un, vn);
        if (!landed) {
          ds /= 2;
          dt /= 2;
        }
      }
      if (!landed) {
        if (fresh || !jacobian()) return x;
        continue;
      }
      // Broyden's update: the Jacobian learns the step's secant.
      const long double fu = un - u - (x.J[0] * ds + x.J[1] * dt);
      const long double fv = vn - v - (x.J[2] * ds + x.J[3] * dt);
      const long double dd = ds * ds + dt * dt;
      x.J[0] += fu * ds / dd;
      x.J[1] += fu * dt / dd;
      x.J[2] += fv * ds / dd;
      x.J[3] += fv * dt / dd;
      x.S += ds;
      x.T += dt;
      u = un;
      v = vn;
      fresh = false;
      // A Jacobian that no longer shrinks the residual fast is taken anew.
      if (Length(g.U - u, g.V - v) > 0.5L * Length(ru, rv) && !jacobian()) return x;
    }
    return x;
  }

  // What the worker's path sees of the grid points from first to end (its copies already moved),
  // each solve started from from[k] where that was found; the solutions go into to.
  //
  // Without a solution to start from, a solve starts from the image-plane point that looks at
  // where the design's light path met the mirror (moved with it): where the light of a nearby eye
  // meets it too. The design's own image-plane point would miss a small mirror from an eye moved
  // by more than its size.
  //
  // A sweep (sweep true) follows each point on from its last solution: a point lost there stays
  // lost, as it leaves the view for good once the eye has gone past where it is last seen.
  void SolveRange(tLightPath& path, const tToleranceChange& change, int first, int end,
                  const tSolutions& from, tSolutions& to, bool sweep = false) const {
    for (int k = first; k < end; ++k) {
      const std::size_t i = std::size_t(k);
      tSolution found{};
      if (Grid[i].Printed) {
        try {
          if (from[i].Found) found = Solve(path, k, from[i]);
          if (!found.Found && (!sweep || from[i].Found)) {
            const tGridPoint& g = Grid[i];
            const tVector aim = g.ViaMirror
                                    ? Plus(Plus(MirrorFoot, Plus(g.Aim, MirrorFoot, -1), change.MirrorSize),
                                           change.MirrorShift)
                                    : g.Aim;
            tSolution start{};
            if (ImagePoint(*path.Camera, aim, start.S, start.T)) found = Solve(path, k, start);
          }
        } catch (const ArithmeticError&) {
          found.Found = false;  // a light path that cannot be followed sees nothing
        }
      }
      to[i] = found;
    }
  }

  // The image-plane point (s, t) of the camera whose ray passes through p; false when none does.
  static bool ImagePoint(const tcamera& cam, const tVector& p, long double& s, long double& t) {
    const tVector e = Plus(p, cam.Eye, -1);
    // e = a·Dir + b·Up + c·Side, by Cramer's rule.
    const long double det = Dot(cam.Dir, Cross(cam.Up, cam.Side));
    if (!(std::fabs(det) > 0)) return false;
    const long double a = Dot(e, Cross(cam.Up, cam.Side)) / det;
    const long double b = Dot(cam.Dir, Cross(e, cam.Side)) / det;
    const long double c = Dot(cam.Dir, Cross(cam.Up, e)) / det;
    if (cam.ProjType == ProjParallel) {
      s = b;
      t = c;
      return true;
    }
    if (!(a > 0)) return false;
    s = b / a;
    t = c / a;
    return true;
  }

  tGridView ViewOf(const tSolutions& sol) const {
    tGridView view;
    view.Points.resize(GridCount);
    view.Visible.resize(GridCount);
    for (int k = 0; k < GridCount; ++k) {
      const tSolution& x = sol[std::size_t(k)];
      view.Visible[std::size_t(k)] = x.Found;
      if (x.Found) view.Points[std::size_t(k)] = cplx(double(x.S / DirLength), double(x.T / DirLength));
    }
    return view;
  }

  tToleranceSample SampleOf(const tSolutions& sol) const {
    tToleranceSample sample;
    std::vector<cplx> z(GridCount), w(GridCount);
    std::vector<bool> use(GridCount);
    int seen = 0;
    for (int k = 0; k < GridCount; ++k) {
      const tSolution& x = sol[std::size_t(k)];
      z[std::size_t(k)] = Grid[std::size_t(k)].Z;
      if (!x.Found) continue;
      w[std::size_t(k)] = cplx(double(x.S / DirLength), double(x.T / DirLength));
      use[std::size_t(k)] = true;
      ++seen;
    }
    sample.VisibleShare = double(seen) / GridCount;
    cplx a, b;
    if (!FitSimilarity(z, w, use, a, b) || !(std::abs(a) > 0)) {
      sample.Distortion = Infinity;
      return sample;
    }
    double worst = 0;
    for (int k = 0; k < GridCount; ++k)
      if (use[std::size_t(k)])
        worst = std::max(worst, std::abs(a * z[std::size_t(k)] + b - w[std::size_t(k)]));
    sample.Distortion = worst / (std::abs(a) * PictureWidth);
    return sample;
  }

  bool Within(const tToleranceSample& s, double limit) const {
    return s.Distortion <= limit && s.VisibleShare >= ToleranceVisibleRatio * DesignShare;
  }

  // The solutions for one change on one worker, started from from, into to (GridCount of them).
  void SolveAll(tLightPath& path, const tToleranceChange& change, const tSolutions& from, tSolutions& to,
                bool sweep = false) const {
    Apply(path, change);
    SolveRange(path, change, 0, GridCount, from, to, sweep);
  }

  // The next step of a sweep: the solutions for change, started from the sweep's starts.
  const tSolutions& SweepOn(tLightPath& path, const tToleranceChange& change, tSweep& sweep) const {
    const tSolutions& from = sweep.Ahead();
    tSolutions& to = sweep.Next(GridCount);
    SolveAll(path, change, from, to, true);
    return to;
  }

  // The solutions for one change, the grid's rows split between the workers.
  tSolutions SolveChange(const tToleranceChange& change) const {
    tSolutions to(GridCount);
    const int workers = WorkerCount(ToleranceGridSide, Threads);
    std::vector<std::unique_ptr<tOwnPath>> paths;
    for (int k = 0; k < workers; ++k) paths.push_back(NewPath());
    RunParts(ToleranceGridSide, workers, [&](const tPart& part) {
      tLightPath& path = paths[std::size_t(part.Worker)]->Path;
      Walk(path, {}, Design, change, part.Index * ToleranceGridSide, (part.Index + 1) * ToleranceGridSide,
           to);
    });
    return to;
  }

  // Follows the grid points first .. end − 1 from their solutions fromA at change a to change b in
  // steps no larger than the Walk bounds, each step started from the steps before (a sweep): the
  // solutions at b go into to. So a point keeps to the view of it that the design eye has, and is
  // not taken for another light path to its printed place that a solve from afar may find.
  void Walk(tLightPath& path, const tToleranceChange& a, const tSolutions& fromA, const tToleranceChange& b,
            int first, int end, tSolutions& to) const {
    const int n = StepsBetween(a, b);
    // Each thread's walks share the storage of one sweep.
    thread_local tSweep sweep;
    sweep.Restart();
    sweep.Add(fromA);
    for (int m = 1; m <= n; ++m) {
      const tToleranceChange c = Between(a, b, (long double)m / n);
      Apply(path, c);
      const tSolutions& from = sweep.Ahead();
      // Only first .. end − 1 are solved; the others are carried over unread.
      SolveRange(path, c, first, end, from, sweep.Next(GridCount), true);
    }
    std::copy(sweep.Last[0].begin() + first, sweep.Last[0].begin() + end, to.begin() + first);
  }

  tSolutions WalkAll(tLightPath& path, const tToleranceChange& a, const tSolutions& fromA,
                     const tToleranceChange& b) const {
    tSolutions to(GridCount);
    Walk(path, a, fromA, b, 0, GridCount, to);
    return to;
  }

  // The two eyes: the similarity from the left eye's view to the right one's, its largest
  // residual and the largest part of it across the line between the eyes, in arc minutes.
  void CompareEyes(const tSolutions& left, const tSolutions& right, tTolerance& result) const {
    std::vector<cplx> zl(GridCount), wr(GridCount);
    std::vector<bool> use(GridCount);
    for (int k = 0; k < GridCount; ++k) {
      const std::size_t i = std::size_t(k);
      use[i] = left[i].Found && right[i].Found;
      if (!use[i]) continue;
      zl[i] = cplx(double(left[i].S / DirLength), double(left[i].T / DirLength));
      wr[i] = cplx(double(right[i].S / DirLength), double(right[i].T / DirLength));
    }
    cplx a, b;
    if (!FitSimilarity(zl, wr, use, a, b)) {
      result.EyesResidualArcmin = Infinity;
      result.EyesVerticalArcmin = Infinity;
      return;
    }
    // The line between the eyes as the view shows it (real part along Up, imaginary along Side),
    // and across it.
    const tcamera& cam = *Ana->Camera;
    cplx along(double(Dot(Axes.Sideways, cam.Up)), double(Dot(Axes.Sideways, cam.Side)));
    if (std::abs(along) > 0) along /= std::abs(along);
    else along = 1;
    const cplx across = along * cplx(0, 1);
    double worst = 0, vertical = 0;
    for (int k = 0; k < GridCount; ++k) {
      const std::size_t i = std::size_t(k);
      if (!use[i]) continue;
      const cplx fitted = a * zl[i] + b;
      const cplx diff = fitted - wr[i];
      worst = std::max(worst, ArcminBetween(fitted, wr[i]));
      const double part = diff.real() * across.real() + diff.imag() * across.imag();
      vertical = std::max(vertical, ArcminBetween(wr[i] + part * across, wr[i]));
    }
    result.EyesResidualArcmin = worst;
    result.EyesVerticalArcmin = vertical;
  }

  // The largest bound x ≥ 0 (in steps of unit, at most most) up to which change(x) stays within the
  // limit, bracketed by doubling and bisected to one step; each change is walked to from the
  // nearest change tried before.
  template <class Change>
  double Search(tLightPath& path, double limit, double unit, double most, Change change) const {
    const long long top = std::llround(most / unit);
    std::vector<std::pair<long long, tSolutions>> tried;
    tried.emplace_back(0, Design);
    const auto within = [&](long long n) {
      std::size_t near = 0;
      for (std::size_t i = 1; i < tried.size(); ++i)
        if (std::llabs(tried[i].first - n) < std::llabs(tried[near].first - n)) near = i;
      tSolutions sol = WalkAll(path, change(double(tried[near].first) * unit), tried[near].second,
                               change(double(n) * unit));
      const bool ok = Within(SampleOf(sol), limit);
      tried.emplace_back(n, std::move(sol));
      return ok;
    };
    long long good = 0;
    long long bad = -1;
    for (long long n = 1;; n *= 2) {
      const long long at = std::min(n, top);
      if (!within(at)) {
        bad = at;
        break;
      }
      good = at;
      if (at == top) break;
    }
    if (bad < 0) return double(top) * unit;
    while (bad - good > 1) {
      const long long mid = (good + bad) / 2;
      if (within(mid)) good = mid;
      else bad = mid;
    }
    return double(good) * unit;
  }

  void FindAxes(const tAnamorph& anamorph, tLightPath& path);
  // The grid's points, where each was printed and whether it counts.
  void LayGrid(const tAnamorph& anamorph, const tPixelFrame& printed, tLightPath& path);
  // The design eye's own solutions, from the lattice's image-plane points.
  void SolveDesign(tLightPath& path);
};

// The axes of the searches (see tToleranceAxes), the point the mirror is scaled about, and where
// the design eye stands.
void tToleranceProbe::tState::FindAxes(const tAnamorph& anamorph, tLightPath& path) {
  const tcamera& cam = *anamorph.Camera;
  // The axes. Height: the paper's normal, turned towards the eye, or a paper cylinder's axis.
  tToleranceAxes& ax = Axes;
  const tRayObject& paper = *anamorph.Paper;
  tVector paperPoint{};
  if (paper.Kind == KindPlane) {
    const auto& plane = static_cast<const tPlane&>(paper);
    paperPoint = plane.Anchor;
    ax.Height = Unit(plane.HitNormal);
    if (Dot(Plus(BaseEye, paperPoint, -1), ax.Height) < 0) ax.Height = Plus({0, 0, 0}, ax.Height, -1);
    PaperPlanePoint = paperPoint;
  } else {
    if (paper.Kind == KindCylinder) paperPoint = static_cast<const tCyl&>(paper).Center;
    ax.Height = {0, 0, 1};
  }
  // Sideways: to the right of the line of sight, across the height.
  ax.Sideways = Unit(Cross(cam.Dir, ax.Height));
  if (Dot(ax.Sideways, ax.Sideways) == 0) ax.Sideways = Unit(Across(cam.Side, ax.Height));
  if (Dot(ax.Sideways, ax.Sideways) == 0) ax.Sideways = Unit(Across(cam.Up, ax.Height));

  // Distance: from where the central ray meets the mirror (or the paper) to the eye.
  tRay ray{};
  tVector seen = Plus(BaseEye, cam.Dir);
  if (path.EyeRay(0, 0, ray)) {
    tRayObject* target = path.Mirror != nullptr ? path.Mirror : path.Paper;
    if (target->Intersect(ray) > 0) seen = target->HitPoint;
  }
  ax.Distance = Unit(Plus(BaseEye, seen, -1));
  if (Dot(ax.Distance, ax.Distance) == 0) ax.Distance = Unit(Plus({0, 0, 0}, cam.Dir, -1));

  // The mirror's moves on the paper: sideways, and towards the eye from its centre.
  const std::optional<tVector> centre = BaseMirror ? CentreOf(*BaseMirror) : std::nullopt;
  const tVector mirrorPoint = centre.value_or(seen);
  ax.MirrorSideways = ax.Sideways;
  ax.MirrorTowards = Unit(Across(Plus(BaseEye, mirrorPoint, -1), ax.Height));
  if (Dot(ax.MirrorTowards, ax.MirrorTowards) == 0)
    ax.MirrorTowards = Unit(Across(Plus({0, 0, 0}, cam.Dir, -1), ax.Height));
  // An eye straight above the mirror looks along the height: "towards" is then the paper's
  // direction across the sideways one.
  if (Dot(ax.MirrorTowards, ax.MirrorTowards) == 0) ax.MirrorTowards = Unit(Cross(ax.Height, ax.Sideways));
  MirrorFoot = Plus(mirrorPoint, ax.Height, -Dot(Plus(mirrorPoint, paperPoint, -1), ax.Height));
  if (paper.Kind != KindPlane) MirrorFoot = mirrorPoint;
  EyeAbovePaper = double(Dot(Plus(BaseEye, paperPoint, -1), ax.Height));
  if (centre)
    EyeBeforeMirror = double(std::sqrt(
        Dot(Across(Plus(BaseEye, *centre, -1), ax.Height), Across(Plus(BaseEye, *centre, -1), ax.Height))));
}

void tToleranceProbe::tState::LayGrid(const tAnamorph& anamorph, const tPixelFrame& printed,
                                      tLightPath& path) {
  const int w = anamorph.Picture.Width();
  const int h = anamorph.Picture.Height();
  // The grid. A point is printed where the lattice reached the paper at the corners of its cell
  // and the design's light path of its image-plane point ends on the drawing; that end is its
  // printed place. At a lattice point it is the lattice's own value; between them it is where the
  // bilinear cell puts the point up to the cell's curvature, which would otherwise count as a
  // distortion seen from the design eye itself (near a cone's apex, a few per cent of a small
  // picture's width).
  Grid.resize(GridCount);
  Design.resize(GridCount);
  constexpr int last = ToleranceGridSide - 1;
  for (int row = 0; row < ToleranceGridSide; ++row) {
    for (int col = 0; col < ToleranceGridSide; ++col) {
      const std::size_t k = std::size_t(row * ToleranceGridSide + col);
      tGridPoint& g = Grid[k];
      const long double i = (long double)w * col / last;
      const long double j = (long double)h * (last - row) / last;
      g.Z = cplx(double(i), double(j));
      const int i0 = std::min(int(i), w - 1), j0 = std::min(int(j), h - 1);
      const bool cellHit = anamorph.PaperHit[i0][j0] && anamorph.PaperHit[i0 + 1][j0] &&
                           anamorph.PaperHit[i0][j0 + 1] && anamorph.PaperHit[i0 + 1][j0 + 1];
      tSolution& d = Design[k];
      d.S = anamorph.LatticeS(i);
      d.T = anamorph.LatticeT(j);
      if (!cellHit) continue;
      tRay r{};
      g.ViaMirror = path.Mirror != nullptr && path.EyeRay(d.S, d.T, r) && path.Mirror->Intersect(r) > 0;
      if (g.ViaMirror) g.Aim = path.Mirror->HitPoint;
      int px, py;
      try {
        g.Printed = tState::Land(path, g.ViaMirror, d.S, d.T, g.U, g.V) && printed.PixelAt(g.U, g.V, px, py);
        if (!g.ViaMirror) g.Aim = path.Paper->HitPoint;
        // A point on the edge of what the eye sees (a picture corner that FitPicture put on the
        // mirror's outline) counts only from inside: the light next to it on every side reaches
        // the paper the same way.
        const long double e = JacobianStep * Span;
        long double du, dv;
        for (const auto& [ds, dt] : {std::pair{e, 0.0L}, {-e, 0.0L}, {0.0L, e}, {0.0L, -e}})
          if (g.Printed && !tState::Land(path, g.ViaMirror, d.S + ds, d.T + dt, du, dv)) g.Printed = false;
      } catch (const ArithmeticError&) {
        g.Printed = false;
      }
    }
  }
}

void tToleranceProbe::tState::SolveDesign(tLightPath& path) {
  // The design eye's own solutions, from the lattice's image-plane points.
  tSolutions design(GridCount);
  for (int k = 0; k < GridCount; ++k) {
    const std::size_t i = std::size_t(k);
    if (!Grid[i].Printed) continue;
    try {
      tSolution start = Design[i];
      tGridPoint& g = Grid[i];
      if (!Jacobian(path, g.ViaMirror, start.S, start.T, g.U, g.V, start.J)) continue;
      g.Turned = start.J[0] * start.J[3] - start.J[1] * start.J[2] < 0;
      start.Found = true;
      design[i] = Solve(path, k, start);
    } catch (const ArithmeticError&) {
      design[i].Found = false;
    }
  }
  Design = std::move(design);
}

tToleranceProbe::tToleranceProbe(const tAnamorph& anamorph, const tPixelFrame& printed, int threads)
    : State(std::make_unique<tState>()) {
  tState& st = *State;
  st.Ana = &anamorph;
  st.Shared = anamorph.Path();
  st.Threads = threads;
  st.BaseEye = anamorph.Camera->Eye;
  if (anamorph.Mirror != nullptr) st.BaseMirror = anamorph.Mirror->Clone();
  st.HasSize = anamorph.Mirror != nullptr && IsSolid(anamorph.Mirror->Kind);
  const int w = anamorph.Picture.Width();
  const int h = anamorph.Picture.Height();
  st.PictureWidth = w;
  st.Span = std::max(w, h) * (long double)anamorph.PixelSize;
  if (!(st.Span > 0)) st.Span = 1;
  const tcamera& cam = *anamorph.Camera;
  st.DirLength = cam.ProjType == ProjPerspective ? std::sqrt(Dot(cam.Dir, cam.Dir)) : 1.0L;
  if (!(st.DirLength > 0)) st.DirLength = 1;

  const auto own = st.NewPath();
  st.FindAxes(anamorph, own->Path);
  st.LayGrid(anamorph, printed, own->Path);
  st.SolveDesign(own->Path);
  st.DesignShare = st.SampleOf(st.Design).VisibleShare;
}

tToleranceProbe::~tToleranceProbe() = default;

const tToleranceAxes& tToleranceProbe::Axes() const { return State->Axes; }

bool tToleranceProbe::MirrorHasSize() const { return State->HasSize; }

namespace {

// Runs count parts on the probe's workers, each worker over light paths of its own: part(index,
// path). The anamorphosis' objects are never moved.
template <class Part>
void OnOwnPaths(const std::function<std::unique_ptr<tOwnPath>()>& newPath, int count, int threads,
                Part&& part) {
  const int workers = WorkerCount(count, threads);
  std::vector<std::unique_ptr<tOwnPath>> paths;
  for (int k = 0; k < workers; ++k) paths.push_back(newPath());
  RunParts(count, workers, [&](const tPart& p) { part(p.Index, paths[std::size_t(p.Worker)]->Path); });
}

}  // namespace

tGridView tToleranceProbe::View(const tToleranceChange& change) const {
  const tState& st = *State;
  return st.ViewOf(st.SolveChange(change));
}

tToleranceSample tToleranceProbe::Sample(const tToleranceChange& change) const {
  const tState& st = *State;
  return st.SampleOf(st.SolveChange(change));
}

tTolerance tToleranceProbe::Find(double limit) const {
  const tState& st = *State;
  const tToleranceAxes& ax = st.Axes;
  tTolerance result;
  result.Limit = limit;
  result.DesignDistortion = st.SampleOf(st.Design).Distortion;
  result.EyeAbovePaperCm = st.EyeAbovePaper;
  result.EyeBeforeMirrorCm = st.EyeBeforeMirror;

  // The searches, each a part of its own: the eye along its three axes, the mirror along its two
  // (in centimetres, to a millimetre), its size (in steps of a thousandth), both ways.
  const tVector eyeAxes[3] = {ax.Sideways, ax.Height, ax.Distance};
  const tVector mirrorAxes[2] = {ax.MirrorSideways, ax.MirrorTowards};
  const bool mirrorMoves = st.BaseMirror != nullptr;
  constexpr int eyeParts = 6, mirrorParts = 4, sizeParts = 2;
  double bounds[eyeParts + mirrorParts + sizeParts] = {};
  tSolutions eyes[2];
  const int count = eyeParts + mirrorParts + sizeParts + 2;
  OnOwnPaths([&] { return st.NewPath(); }, count, st.Threads,
             [&](int n, tLightPath& path) {
               const double sign = n % 2 == 0 ? -1 : 1;
               if (n < eyeParts) {
                 const tVector dir = eyeAxes[n / 2];
                 bounds[n] = st.Search(path, limit, ToleranceStepCm, MaxEyeOffsetCm, [&](double x) {
                   tToleranceChange c;
                   c.EyeShift = Plus({0, 0, 0}, dir, sign * x);
                   return c;
                 });
               } else if (n < eyeParts + mirrorParts) {
                 if (!mirrorMoves) return;
                 const tVector dir = mirrorAxes[(n - eyeParts) / 2];
                 bounds[n] = st.Search(path, limit, MirrorStepMm / 10, MaxMirrorShiftMm / 10, [&](double x) {
                   tToleranceChange c;
                   c.MirrorShift = Plus({0, 0, 0}, dir, sign * x);
                   return c;
                 });
               } else if (n < eyeParts + mirrorParts + sizeParts) {
                 if (!st.HasSize) return;
                 bounds[n] = st.Search(path, limit, 0.001, MaxMirrorSizePercent / 100, [&](double x) {
                   tToleranceChange c;
                   c.MirrorSize = 1 + sign * x;
                   return c;
                 });
               } else {
                 tToleranceChange c;
                 c.EyeShift = Plus({0, 0, 0}, ax.Sideways, sign * HalfEyeDistanceCm);
                 eyes[n - eyeParts - mirrorParts - sizeParts] = st.WalkAll(path, {}, st.Design, c);
               }
             });
  // Each bound in its report's unit, on its search's step (6 steps of 0.1 cm are 0.6 cm, not the
  // sum's 0.6000000000000001); 0 − b rather than −b: a bound of 0 is 0, not −0.
  const auto bound = [&](int n, double unit, double stepsPerUnit) {
    return std::round(bounds[n] * unit * stepsPerUnit) / stepsPerUnit;
  };
  const auto interval = [&](int n, double unit, double stepsPerUnit) {
    return tInterval{0 - bound(n, unit, stepsPerUnit), bound(n + 1, unit, stepsPerUnit)};
  };
  result.SidewaysCm = interval(0, 1, 10);
  result.HeightCm = interval(2, 1, 10);
  result.DistanceCm = interval(4, 1, 10);
  result.HasMirror = mirrorMoves;
  result.MirrorSidewaysMm = interval(6, 10, 10);
  result.MirrorTowardsMm = interval(8, 10, 10);
  if (st.HasSize) result.MirrorSizePercent = interval(10, 100, 10);
  st.CompareEyes(eyes[0], eyes[1], result);
  return result;
}

tToleranceMap tToleranceProbe::Map(double limit, int side, double halfCm) const {
  const tState& st = *State;
  tToleranceMap map;
  map.Side = std::max(side, 1);
  map.HalfCm = halfCm;
  const int n = map.Side;
  map.Distortion.assign(std::size_t(n) * n, Infinity);
  map.Within.assign(std::size_t(n) * n, false);
  const double step = n > 1 ? 2 * halfCm / (n - 1) : 0;
  const auto offset = [&](int index) { return -halfCm + index * step; };
  const auto change = [&](int row, int col) {
    tToleranceChange c;
    c.EyeShift = Plus(Plus({0, 0, 0}, st.Axes.Sideways, offset(col)), st.Axes.Height, -offset(row));
    return c;
  };
  // Each cell's sample; the map's Within bits are set afterwards, on one thread, as neighbouring
  // bits share their storage.
  std::vector<tToleranceSample> samples(std::size_t(n) * n);
  const auto keep = [&](int row, int col, const tSolutions& sol) {
    samples[std::size_t(row * n + col)] = st.SampleOf(sol);
  };
  // Each solve starts from its neighbour's solutions: the middle column from the middle row
  // outwards (two parts, upwards and downwards), then each row from the middle column outwards,
  // each half of a row a part of its own (which evens out the workers' last parts).
  const int mid = n / 2;
  std::vector<tSolutions> middle(static_cast<std::size_t>(n));
  OnOwnPaths([&] { return st.NewPath(); }, 2, st.Threads,
             [&](int part, tLightPath& path) {
               tSweep sweep;
               sweep.Add(st.Design);
               const int dir = part == 0 ? -1 : 1;
               for (int row = part == 0 ? mid : mid + 1; row >= 0 && row < n; row += dir)
                 middle[std::size_t(row)] = st.SweepOn(path, change(row, mid), sweep);
             });
  // The middle row's first steps to either side. A row's first step has only the middle cell to
  // start from; each point's start there is moved on by as much as the point moved on the middle
  // row's first step (its solution, and its Jacobian alike), which leaves a fraction of the step.
  tSolutions first[2];
  OnOwnPaths([&] { return st.NewPath(); }, 2, st.Threads,
             [&](int part, tLightPath& path) {
               const int col = mid + (part == 0 ? -1 : 1);
               if (col < 0 || col >= n) return;
               tSweep sweep;
               sweep.Add(middle[std::size_t(mid)]);
               first[part] = st.SweepOn(path, change(mid, col), sweep);
             });
  OnOwnPaths([&] { return st.NewPath(); }, 2 * n, st.Threads,
             [&](int part, tLightPath& path) {
               const int row = part / 2, dir = part % 2 == 0 ? -1 : 1;
               if (dir < 0) keep(row, mid, middle[std::size_t(row)]);
               // Each worker's half rows share the storage of one sweep.
               thread_local tSweep sweep;
               sweep.Restart();
               sweep.Add(middle[std::size_t(row)]);
               for (int col = mid + dir; col >= 0 && col < n; col += dir) {
                 tSolutions& from = sweep.Ahead();
                 if (col == mid + dir) {
                   const tSolutions &a = middle[std::size_t(mid)], &b = first[part % 2];
                   for (std::size_t i = 0; i < from.size(); ++i) {
                     if (!from[i].Found || !a[i].Found || !b[i].Found) continue;
                     from[i].S += b[i].S - a[i].S;
                     from[i].T += b[i].T - a[i].T;
                     for (int e = 0; e < 4; ++e) from[i].J[e] += b[i].J[e] - a[i].J[e];
                   }
                 }
                 tSolutions& to = sweep.Next(GridCount);
                 st.SolveAll(path, change(row, col), from, to, true);
                 keep(row, col, to);
               }
             });
  for (std::size_t k = 0; k < samples.size(); ++k) {
    map.Distortion[k] = samples[k].Distortion;
    map.Within[k] = st.Within(samples[k], limit);
  }
  return map;
}
