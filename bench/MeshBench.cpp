// Mesh mirrors. A smooth ball of 99,224 triangles (158 bands of 316) with exact normals stands
// where the examples' sphere stands:
//   MeshBallPaths*     light paths per second over a 1001 × 1001 lattice, on one thread and on
//                      every core (VARIRA_THREADS), computed again and again;
//   MeshBallPlace      the placed mesh and its hierarchy made anew (a changed centre);
//   MeshFanModel       a flat disc of 100,000 triangles fanned from one point made into a model
//                      (its smooth normals: every face meets the one point);
//   MeshDentedFootprint the footprint of the ball with its top pushed in (not convex, so the union
//                      of its triangles' shadows);
//   RendererMeshRoad   varira-render's whole road (a 1000 × 1000 picture, "Rechteck" at 300 DPI on
//   RendererSphereRoad an A4 sheet, saved as BMP) through the mesh ball and through the analytic
//                      sphere, for their ratio.
#include "anamorphosis/Anamorphosis.h"
#include "formats/BmpFile.h"
#include "objects/Camera.h"
#include "objects/Mesh.h"
#include "objects/Plane.h"
#include "print/Footprint.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int Rings = 158;
constexpr int Around = 316;

// The ball of radius 1 about the origin, every corner with its exact normal.
tMeshData BallData() {
  const double pi = std::numbers::pi;
  tMeshData d;
  d.Points.push_back({0, 0, 1});
  for (int i = 1; i < Rings; ++i)
    for (int j = 0; j < Around; ++j) {
      const double theta = pi * i / Rings, phi = 2 * pi * j / Around;
      d.Points.push_back({std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)});
    }
  d.Points.push_back({0, 0, -1});
  d.Normals = d.Points;
  const auto at = [&](int i, int j) -> std::uint32_t {
    if (i == 0) return 0;
    if (i == Rings) return std::uint32_t(d.Points.size() - 1);
    return std::uint32_t(1 + (i - 1) * Around + j % Around);
  };
  const auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    d.Triangles.push_back({{a, b, c}, {std::int32_t(a), std::int32_t(b), std::int32_t(c)}});
  };
  for (int i = 0; i < Rings; ++i)
    for (int j = 0; j < Around; ++j) {
      if (i > 0) add(at(i, j), at(i + 1, j), at(i, j + 1));
      if (i + 1 < Rings) add(at(i, j + 1), at(i + 1, j), at(i + 1, j + 1));
    }
  return d;
}

const std::shared_ptr<const tMeshModel>& BallModel() {
  static const auto model = tMeshModel::FromData(BallData(), "ball");
  return model;
}

void RunBallPaths(benchmark::State& state, unsigned threads) {
  setenv("VARIRA_THREADS", std::to_string(threads).c_str(), 1);
  tcamera camera({0, -8, 4}, {0, 1, -0.4L}, {1, 0, 0}, {0, 0, 0});
  tMesh mirror(BallModel(), {0, 0, 1}, 1, {0, 0, 0}, MeshSmooth);
  tPlane paper({0, 0, 0}, {0, 0, 1});
  tAnamorph ana(&camera, &mirror, &paper, Bitmap(1000, 1000), ModeReflection, 1.33L);
  ana.Compute();  // the lattices and the placed mesh are made once, before timing
  for (auto _ : state) {
    ana.Compute();
    benchmark::DoNotOptimize(ana.PaperU[500][500]);
  }
  unsetenv("VARIRA_THREADS");
  state.SetItemsProcessed(state.iterations() * 1001 * 1001);
  state.SetLabel(std::to_string(mirror.TriangleCount()) + " triangles, " + std::to_string(threads) +
                 " threads");
}

// The road's folder: the picture, the ball as an OBJ file, and a scene for each mirror.
const fs::path& RoadFolder() {
  static const fs::path folder =
      [] {
        const fs::path dir = fs::temp_directory_path() / ("varira-mesh-road-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        Bitmap picture(1000, 1000);
        for (int y = 0; y < 1000; ++y)
          for (int x = 0; x < 1000; ++x)
            picture.SetPixel(
                x, y, TColor(x & 0xFF) | TColor(y & 0xFF) << 8 | TColor(((x / 50 + y / 50) & 1) * 200) << 16);
        SaveBmpFile(picture, (dir / "picture.bmp").string());
        const tMeshData& d = BallModel()->Data;
        std::ofstream obj(dir / "ball.obj");
        obj.precision(17);
        for (const tMeshPoint& p : d.Points) obj << "v " << p[0] << ' ' << p[1] << ' ' << p[2] << '\n';
        for (const tMeshPoint& n : d.Normals) obj << "vn " << n[0] << ' ' << n[1] << ' ' << n[2] << '\n';
        for (const tMeshTriangle& t : d.Triangles)
          obj << "f " << t.P[0] + 1 << "//" << t.N[0] + 1 << ' ' << t.P[1] + 1 << "//" << t.N[1] + 1 << ' '
              << t.P[2] + 1 << "//" << t.N[2] + 1 << '\n';
        const std::string head = R"({"objects": [
   {"name": "eye",    "kind": "camera", "eye": [0, -8, 4], "dir": [0, 1, -0.4], "up": [1, 0, 0]},
   )";
        const std::string tail = R"(,
   {"name": "paper",  "kind": "plane"}],
 "anamorphosis": {"camera": "eye", "mirror": "mirror", "paper": "paper", "picture": "picture.bmp", "mode": "reflection"},
 "drawing": {"painter": "Rechteck", "dpi": 300, "sheet": "A4"}}
)";
        std::ofstream(dir / "sphere.json")
            << head << R"({"name": "mirror", "kind": "sphere", "center": [0, 0, 1], "radius": 1})" << tail;
        std::ofstream(dir / "mesh.json")
            << head << R"({"name": "mirror", "kind": "mesh", "file": "ball.obj", "center": [0, 0, 1]})"
            << tail;
        return dir;
      }();
  return folder;
}

void RunRoad(benchmark::State& state, const char* scene) {
  const std::string exe = VARIRA_RENDER_EXE;
  const std::string scenePath = (RoadFolder() / scene).string();
  const std::string out = (RoadFolder() / "out.bmp").string();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
      if (std::FILE* null = std::freopen("/dev/null", "w", stdout); null == nullptr) _exit(127);
      ::execl(exe.c_str(), exe.c_str(), scenePath.c_str(), "-o", out.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    if (child <= 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      state.SkipWithError("varira-render failed");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  fs::remove(out);
}

}  // namespace

static void BM_MeshBallPathsOneThread(benchmark::State& state) { RunBallPaths(state, 1); }
BENCHMARK(BM_MeshBallPathsOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_MeshBallPathsAllThreads(benchmark::State& state) {
  RunBallPaths(state, std::max(1u, std::thread::hardware_concurrency()));
}
BENCHMARK(BM_MeshBallPathsAllThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_MeshBallPlace(benchmark::State& state) {
  long double x = 0;
  for (auto _ : state) {
    tMesh mesh(BallModel(), {x, 0, 1}, 1, {0, 0, 0}, MeshSmooth);
    benchmark::DoNotOptimize(mesh.Shape());
    x += 0.001L;
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(BallModel()->Data.Triangles.size()));
}
BENCHMARK(BM_MeshBallPlace)->Unit(benchmark::kMillisecond);

static void BM_MeshFanModel(benchmark::State& state) {
  constexpr int Fan = 100000;
  tMeshData disc;
  disc.Points.push_back({0, 0, 0});
  for (int k = 0; k <= Fan; ++k) {
    const double a = 2 * std::numbers::pi * k / (Fan + 1);
    disc.Points.push_back({std::cos(a), std::sin(a), 0});
  }
  for (std::uint32_t k = 1; k <= Fan; ++k) disc.Triangles.push_back({{0, k, k + 1}, {-1, -1, -1}});
  for (auto _ : state) benchmark::DoNotOptimize(tMeshModel::FromData(disc, "fan"));
  state.SetItemsProcessed(state.iterations() * Fan);
}
BENCHMARK(BM_MeshFanModel)->Unit(benchmark::kMillisecond);

static void BM_MeshDentedFootprint(benchmark::State& state) {
  tMeshData dented = BallData();
  dented.Points.front()[2] = 0.5;  // the top pushed in: no longer convex
  tMesh mesh(tMeshModel::FromData(std::move(dented), "dented"), {0, 0, 1}, 1, {0, 0, 0}, MeshSmooth);
  tPlane paper({0, 0, 0}, {0, 0, 1});
  const tMirrorFootprint* row = nullptr;
  for (const tMirrorFootprint& r : MirrorFootprints())
    if (r.Kind == KindMesh) row = &r;
  std::size_t corners = 0;
  for (auto _ : state) {
    const tFootprint f = row->Outline(mesh, paper);
    corners = std::get<tRingsOutline>(f.Outline).Rings[0].size();
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(mesh.TriangleCount()));
  state.SetLabel(std::to_string(mesh.TriangleCount()) + " triangles, " + std::to_string(corners) +
                 " corners");
}
BENCHMARK(BM_MeshDentedFootprint)->Unit(benchmark::kMillisecond);

static void BM_RendererSphereRoad(benchmark::State& state) { RunRoad(state, "sphere.json"); }
BENCHMARK(BM_RendererSphereRoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_RendererMeshRoad(benchmark::State& state) { RunRoad(state, "mesh.json"); }
BENCHMARK(BM_RendererMeshRoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
