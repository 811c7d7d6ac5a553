// The preview following a drag, one update as the window makes it at each mouse move: a copy of
// the scene from its comparison text, then LiveView at the live sizes (picture reduced to 96
// pixels, drawing within 600, "Szene" 240). One benchmark per example scene (every examples/*.json); items
// per second are updates per second, which should be at least 10. The full-quality view on release is
// measured beside it, and an update for typing in a properties form: the camera's form with its
// eye 0.1 higher taken by the copy's camera.
#include "objects/Camera.h"
#include "platform/TextConv.h"
#include "scene/LivePreview.h"
#include "scene/SceneWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
struct tExample {
  std::unique_ptr<LoadedScene> Scene;
  std::string Text;
};

tExample Load(const std::string& name) {
  tExample example;
  example.Scene = LoadScene(std::string(VARIRA_EXAMPLES_DIR) + "/" + name + ".json");
  example.Text =
      SceneText(*example.Scene->View, example.Scene->Names, example.Scene->Drawing, "/", PictureForm::Digest);
  return example;
}

void BM_LivePreviewUpdate(benchmark::State& state, const std::string& name) {
  const tExample example = Load(name);
  const long double dpi = (long double)example.Scene->Drawing.Dpi;
  for (auto _ : state) {
    const std::unique_ptr<LoadedScene> copy = CopyOfScene(*example.Scene->View, example.Text);
    benchmark::DoNotOptimize(LiveView(*copy->Anamorph, dpi, LiveSizes));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_LivePreviewFormEdit(benchmark::State& state, const std::string& name) {
  const tExample example = Load(name);
  const long double dpi = (long double)example.Scene->Drawing.Dpi;
  const tcamera& cam = *example.Scene->Anamorph->Camera;
  const std::vector<std::string> texts{FloatToStr(cam.Eye.x),        FloatToStr(cam.Eye.y),
                                       FloatToStr(cam.Eye.z + 0.1L), FloatToStr(cam.Dir.x),
                                       FloatToStr(cam.Dir.y),        FloatToStr(cam.Dir.z)};
  for (auto _ : state) {
    const std::unique_ptr<LoadedScene> copy = CopyOfScene(*example.Scene->View, example.Text);
    copy->Anamorph->Camera->PreviewProperties(texts, cam.ProjType);
    benchmark::DoNotOptimize(LiveView(*copy->Anamorph, dpi, LiveSizes));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_LivePreviewFull(benchmark::State& state, const std::string& name) {
  const tExample example = Load(name);
  const long double dpi = (long double)example.Scene->Drawing.Dpi;
  for (auto _ : state) benchmark::DoNotOptimize(LiveView(*example.Scene->Anamorph, dpi, FullSizes));
  state.SetItemsProcessed(state.iterations());
}

const bool registered = [] {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(VARIRA_EXAMPLES_DIR))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    benchmark::RegisterBenchmark((std::string("BM_LivePreviewUpdate/") + name).c_str(), BM_LivePreviewUpdate,
                                 name)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_LivePreviewFormEdit/") + name).c_str(),
                                 BM_LivePreviewFormEdit, name)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_LivePreviewFull/") + name).c_str(), BM_LivePreviewFull,
                                 name)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();
}  // namespace
