// The scene-file parser, up to the built scene. A valid picture lies in a folder of its own, so
// scenes that name "picture.bmp" get as far as the anamorphosis. InputError and VarIraError are
// the parser's answers to bad input; anything else (another exception, a crash, a leak, a
// sanitizer report) is a finding.
#include "formats/BmpFile.h"
#include "platform/Bitmap.h"
#include "platform/Errors.h"
#include "scene/SceneFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {
std::string& Folder() {
  static std::string folder;
  return folder;
}

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(Folder(), ignored);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char name[] = "/tmp/varira-fuzz-scene-XXXXXX";
  if (::mkdtemp(name) == nullptr) {
    std::perror("fuzz_scene: mkdtemp");
    std::abort();
  }
  Folder() = name;
  std::atexit(RemoveFolder);
  Bitmap picture(8, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) picture.SetPixel(x, y, TColor((x * 30) | ((y * 40) << 8) | (0x80 << 16)));
  SaveBmpFile(picture, Folder() + "/picture.bmp");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    LoadSceneText(text, Folder());
  } catch (const InputError&) {
  } catch (const VarIraError&) {}
  return 0;
}
