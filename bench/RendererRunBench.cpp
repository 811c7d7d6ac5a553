// varira-render as a user runs it, in a process of its own: the wall time of the whole road (load
// the scene and its picture, compute the light paths, paint, save) and the process's peak memory,
// from the resource usage the kernel reports for the finished child (wait4).
//
// The road: examples/cylinder-mirror.json scaled by 2.5, a 1000 × 1000 picture, "Rechteck" at 300
// DPI, saved as BMP; once on every core, once on one (VARIRA_THREADS=1). The poster: the same
// scene on an A0 sheet (84.1 × 118.9 cm, 9933 × 14043 pixels at 300 DPI) saved as BMP and as PNG.
//
// VARIRA_RENDER names another renderer binary to measure (an older build, for comparison).
#include "formats/BmpFile.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The scene and its picture, written once into a folder of their own.
const fs::path& RoadFolder() {
  static const fs::path folder = [] {
    const fs::path dir = fs::temp_directory_path() / ("varira-road-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Bitmap picture(1000, 1000);
    for (int y = 0; y < 1000; ++y)
      for (int x = 0; x < 1000; ++x)
        picture.SetPixel(
            x, y, TColor(x & 0xFF) | TColor(y & 0xFF) << 8 | TColor(((x / 50 + y / 50) & 1) * 200) << 16);
    SaveBmpFile(picture, (dir / "picture.bmp").string());
    std::ofstream(dir / "road.json") << R"({"objects": [
   {"name": "eye",    "kind": "camera",   "eye": [0, -20, 12.5], "dir": [0, 1, -0.6], "up": [1, 0, 0]},
   {"name": "mirror", "kind": "cylinder", "center": [0, 0, 0], "radius": 2.5},
   {"name": "paper",  "kind": "plane"}],
 "anamorphosis": {"camera": "eye", "mirror": "mirror", "paper": "paper", "picture": "picture.bmp", "mode": "reflection"},
 "drawing": {"painter": "Rechteck", "dpi": 300}}
)";
    return dir;
  }();
  return folder;
}

struct RunFigures {
  double WallSeconds = 0;
  double PeakMegabytes = 0;
  int Status = -1;
};

// Runs the renderer with args (after the scene) and threads in VARIRA_THREADS (0: unset).
RunFigures RunRenderer(const std::vector<std::string>& args, int threads) {
  const char* other = std::getenv("VARIRA_RENDER");
  const std::string exe = other != nullptr ? other : VARIRA_RENDER_EXE;
  std::vector<std::string> words{exe, (RoadFolder() / "road.json").string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    if (threads > 0) setenv("VARIRA_THREADS", std::to_string(threads).c_str(), 1);
    else unsetenv("VARIRA_THREADS");
    // The report goes nowhere; errors stay visible.
    if (std::FILE* null = std::freopen("/dev/null", "w", stdout); null == nullptr) _exit(127);
    ::execv(exe.c_str(), argv.data());
    _exit(127);
  }
  RunFigures figures;
  rusage usage{};
  int status = 0;
  if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
    figures.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    figures.PeakMegabytes = double(usage.ru_maxrss) / 1024;  // kilobytes on Linux
  }
  figures.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return figures;
}

void MeasureRun(benchmark::State& state, const std::vector<std::string>& args, int threads) {
  double peak = 0;
  for (auto _ : state) {
    const RunFigures run = RunRenderer(args, threads);
    if (run.Status != 0) {
      state.SkipWithError("varira-render failed");
      break;
    }
    state.SetIterationTime(run.WallSeconds);
    peak = std::max(peak, run.PeakMegabytes);
  }
  state.counters["peak_MB"] = peak;
  fs::remove(RoadFolder() / "out.bmp");
  fs::remove(RoadFolder() / "out.png");
}

const std::string& OutBmp() {
  static const std::string path = (RoadFolder() / "out.bmp").string();
  return path;
}
const std::string& OutPng() {
  static const std::string path = (RoadFolder() / "out.png").string();
  return path;
}

}  // namespace

static void BM_RendererRoad(benchmark::State& state) {
  MeasureRun(state, {"-o", OutBmp(), "--dpi", "300"}, 0);
}
BENCHMARK(BM_RendererRoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_RendererRoadOneThread(benchmark::State& state) {
  MeasureRun(state, {"-o", OutBmp(), "--dpi", "300"}, 1);
}
BENCHMARK(BM_RendererRoadOneThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_RendererPosterA0Bmp(benchmark::State& state) {
  MeasureRun(state, {"-o", OutBmp(), "--dpi", "300", "--sheet", "84.1x118.9"}, 0);
}
BENCHMARK(BM_RendererPosterA0Bmp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_RendererPosterA0Png(benchmark::State& state) {
  MeasureRun(state, {"-o", OutPng(), "--dpi", "300", "--sheet", "84.1x118.9"}, 0);
}
BENCHMARK(BM_RendererPosterA0Png)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
