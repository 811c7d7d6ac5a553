// varira-render SCENE.json -o OUT.bmp|OUT.png|OUT.pdf [--painter Plasma|Rechteck|Punkt] [--dpi N]
//               [--sheet FORMAT|WxH] [--sheet-origin U,V] [--marks true|false]
//               [--pages FORMAT|WxH] [--page-margin CM] [--page-overlap CM]
//               [--preview FILE] [--scene-view FILE] [--scene-widen F]
// Exit codes: 0 done, 1 an arithmetic error during the computation, 2 bad input of any kind,
// 130 stopped by Ctrl+C (no output file is left).
#include "cli/Interrupt.h"
#include "cli/Render.h"
#include "cli/SheetOptions.h"
#include "platform/Errors.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {
constexpr const char* Usage =
    "Aufruf: varira-render SZENE.json -o AUSGABE.bmp|.png|.pdf [--painter Plasma|Rechteck|Punkt]"
    " [--dpi N] [--sheet FORMAT|BxH] [--sheet-origin U,V] [--marks true|false]"
    " [--pages FORMAT|BxH] [--page-margin CM] [--page-overlap CM]"
    " [--preview DATEI] [--scene-view DATEI] [--scene-widen F]";

long double ParseDpi(const char* text) {
  double value = 0;
  const char* end = text + std::strlen(text);
  const auto res = std::from_chars(text, end, value);
  if (res.ec != std::errc() || res.ptr != end || !std::isfinite(value))
    throw InputError(std::string("--dpi: „") + text + "“ ist keine Zahl");
  return value;
}

// "Szene"'s widening: from the picture's own frame (1) to a hundred times around it.
long double ParseWidening(const char* text) {
  double value = 0;
  const char* end = text + std::strlen(text);
  const auto res = std::from_chars(text, end, value);
  if (res.ec != std::errc() || res.ptr != end || !(value >= 1 && value <= 100))
    throw InputError(std::string("--scene-widen: „") + text + "“ ist keine Zahl von 1 bis 100");
  return value;
}

RenderRequest ParseArguments(int argc, char** argv) {
  RenderRequest request;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto next = [&]() -> const char* {
      if (i + 1 >= argc) throw InputError(arg + " braucht einen Wert");
      return argv[++i];
    };
    if (arg == "-o") request.OutPath = next();
    else if (arg == "--painter") request.Painter = PainterByName(next());
    else if (arg == "--dpi") request.Dpi = ParseDpi(next());
    else if (arg == "--sheet") request.Sheet = SheetOption(next());
    else if (arg == "--sheet-origin") request.SheetOrigin = SheetOriginOption(next());
    else if (arg == "--marks") request.Marks = MarksOption(next());
    else if (arg == "--pages") request.Pages = PagesOption(next());
    else if (arg == "--page-margin") request.PageMargin = CentimetresOption(arg, next());
    else if (arg == "--page-overlap") request.PageOverlap = CentimetresOption(arg, next());
    else if (arg == "--preview") request.PreviewPath = next();
    else if (arg == "--scene-view") request.SceneViewPath = next();
    else if (arg == "--scene-widen") request.SceneWidening = ParseWidening(next());
    else if (!arg.empty() && arg[0] == '-') throw InputError("unbekannte Option " + arg);
    else if (request.ScenePath.empty()) request.ScenePath = arg;
    else throw InputError("nur eine Szenendatei erwartet");
  }
  if (request.ScenePath.empty() || request.OutPath.empty()) throw InputError(Usage);
  return request;
}
}  // namespace

int main(int argc, char** argv) {
  CatchInterrupt();
  try {
    const RenderRequest request = ParseArguments(argc, argv);
    const std::string report = RenderScene(request);
    if (Interrupted()) {  // came while the file was written: the user wants none
      std::remove(request.OutPath.c_str());
      throw CancelledError();
    }
    std::cout << report << '\n';
    return 0;
  } catch (const CancelledError&) {
    std::cerr << "varira-render: abgebrochen\n";
    return InterruptedExitCode;
  } catch (const InputError& e) {
    std::cerr << "varira-render: " << e.what() << '\n';
    return 2;
  } catch (const ArithmeticError& e) {
    std::cerr << "varira-render: " << e.what() << '\n';
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "varira-render: " << e.what() << '\n';
    return 2;
  }
}
