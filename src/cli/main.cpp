// varira-render SCENE.json -o OUT.bmp|OUT.png|OUT.pdf|OUT.svg [--painter Plasma|Rechteck|Punkt] [--dpi N]
//               [--sheet FORMAT|WxH] [--sheet-origin U,V] [--marks true|false]
//               [--pages FORMAT|WxH] [--page-margin CM] [--page-overlap CM] [--grid CxR] [--grid-only]
//               [--preview FILE] [--scene-view FILE] [--scene-widen F] [--tolerance [LIMIT]]
//               [--tolerance-map FILE]
// varira-render --help | --version
// Exit codes: 0 done, 1 an arithmetic error during the computation, 2 bad input of any kind,
// 130 stopped by Ctrl+C (no output file is left).
#include "cli/Interrupt.h"
#include "cli/Render.h"
#include "cli/SheetOptions.h"
#include "platform/Errors.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {
constexpr const char* Usage =
    "Aufruf: varira-render SZENE.json -o AUSGABE.bmp|.png|.pdf|.svg [--painter Plasma|Rechteck|Punkt]"
    " [--dpi N] [--sheet FORMAT|BxH] [--sheet-origin U,V] [--marks true|false]"
    " [--pages FORMAT|BxH] [--page-margin CM] [--page-overlap CM] [--grid SxZ] [--grid-only]"
    " [--preview DATEI] [--scene-view DATEI] [--scene-widen F] [--tolerance [GRENZE]]"
    " [--tolerance-map DATEI]";

// --help: the call, every option with the drawing key it overrides, and the exit codes, in 80
// columns. The table of options in docs/rendering.md and the manual page list the same options.
constexpr const char* Help =
    "Aufruf: varira-render SZENE.json -o AUSGABE.bmp|.png|.pdf|.svg [OPTIONEN]\n"
    "        varira-render --help | --version\n"
    "\n"
    "Zeichnet die Anamorphose der Szenendatei ohne Fenster in eine BMP-, PNG- oder\n"
    "PDF-Datei (nach der Endung von AUSGABE) und schreibt einen JSON-Bericht auf die\n"
    "Standardausgabe. Die Optionen gehen den Schlüsseln im Block „drawing“ der Szene\n"
    "vor (in Klammern).\n"
    "\n"
    "Optionen:\n"
    "  -o AUSGABE            die Zeichnung: .bmp, .png, .pdf oder .svg (Linien)\n"
    "                        (muss sein)\n"
    "  --painter NAME        der Zeichen-Algorithmus: Plasma, Rechteck oder Punkt\n"
    "                        („painter“)\n"
    "  --dpi N               die Auflösung in DPI, größer als 0 („dpi“)\n"
    "  --sheet FORMAT|BxH    das Blatt: A4, A4-landscape, A3, A3-landscape, Letter,\n"
    "                        Letter-landscape oder BREITExHÖHE in cm („sheet“)\n"
    "  --sheet-origin U,V    die linke untere Ecke des Blatts in cm; sonst wird das\n"
    "                        Blatt automatisch gelegt („sheet_origin“)\n"
    "  --marks true|false    die Markierungen; sonst an mit Blatt, aus ohne („marks“)\n"
    "  --pages FORMAT|BxH    die Zeichnung auf Seiten dieses Formats, nur als PDF\n"
    "                        („pages“)\n"
    "  --page-margin CM      der Rand der Seiten in cm, sonst 0.5 („page_margin“)\n"
    "  --page-overlap CM     die Überlappung der Seiten in cm, sonst 1 („page_overlap“)\n"
    "  --grid SxZ            das Raster: S Spalten und Z Zeilen gleicher Bildzellen, je\n"
    "                        1 bis 200, den Lichtwegen folgend gezeichnet („grid“)\n"
    "  --grid-only           nur Raster und Markierungen, ohne Bild („grid_only“)\n"
    "  --preview DATEI       „Im Spiegel“ als Bild; der Bericht erhält dazu\n"
    "                        preview_match und preview_mean_abs_diff\n"
    "  --scene-view DATEI    „Szene“ als Bild\n"
    "  --scene-widen F       „Szene“ zeigt F-mal den Bildrahmen, 1 bis 100 (sonst 3)\n"
    "  --tolerance [GRENZE]  der Spielraum: der Bericht erhält „tolerance“, die\n"
    "                        Markierungen die Zeile zum Augpunkt; GRENZE 0.005 bis\n"
    "                        0.2, sonst 0.02 („tolerance“)\n"
    "  --tolerance-map DATEI die Karte des Spielraums als Bild; der Bericht erhält\n"
    "                        „tolerance“\n"
    "  --help                diese Hilfe\n"
    "  --version             die Version\n"
    "\n"
    "Rückgabewerte: 0 fertig; 1 ein Rechenfehler beim Berechnen der Lichtwege oder\n"
    "beim Zeichnen; 2 eine fehlerhafte Eingabe; 130 mit Strg+C abgebrochen. Meldungen\n"
    "stehen auf der Fehlerausgabe; eine Ausgabedatei bleibt nur nach Erfolg zurück.\n";

// What the command line asks for: a drawing, or only the help or the version.
enum class Action { Render, Help, Version };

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

// The tolerance's limit, from MinToleranceLimit to MaxToleranceLimit.
double ParseToleranceLimit(const char* text) {
  double value = 0;
  const char* end = text + std::strlen(text);
  const auto res = std::from_chars(text, end, value);
  if (res.ec != std::errc() || res.ptr != end || !(value >= MinToleranceLimit && value <= MaxToleranceLimit))
    throw InputError(std::string("--tolerance: „") + text + "“ ist keine Zahl von 0.005 bis 0.2");
  return value;
}

// Whether the argument is the optional value of --tolerance: anything but an option or a scene
// file (".json"); a number that starts with "-" is a value (and refused as a limit).
bool IsToleranceValue(const std::string& arg) {
  const bool json = arg.size() >= 5 && arg.compare(arg.size() - 5, 5, ".json") == 0;
  const bool option =
      arg.size() > 1 && arg[0] == '-' && !(std::isdigit((unsigned char)arg[1]) || arg[1] == '.');
  return !json && !option;
}

// Reads the options from left to right; --help and --version end the reading.
Action ParseArguments(int argc, char** argv, RenderRequest& request) {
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
    else if (arg == "--grid") request.Grid = GridOption(next());
    else if (arg == "--grid-only") request.GridOnly = true;
    else if (arg == "--preview") request.PreviewPath = next();
    else if (arg == "--scene-view") request.SceneViewPath = next();
    else if (arg == "--scene-widen") request.SceneWidening = ParseWidening(next());
    else if (arg == "--tolerance")
      request.Tolerance = i + 1 < argc && IsToleranceValue(argv[i + 1]) ? ParseToleranceLimit(argv[++i])
                                                                        : DefaultToleranceLimit;
    else if (arg == "--tolerance-map") request.ToleranceMapPath = next();
    else if (arg == "--help") return Action::Help;
    else if (arg == "--version") return Action::Version;
    else if (!arg.empty() && arg[0] == '-') throw InputError("unbekannte Option " + arg);
    else if (request.ScenePath.empty()) request.ScenePath = arg;
    else throw InputError("nur eine Szenendatei erwartet");
  }
  if (request.ScenePath.empty() || request.OutPath.empty()) throw InputError(Usage);
  return Action::Render;
}
}  // namespace

int main(int argc, char** argv) {
  CatchInterrupt();
  try {
    RenderRequest request;
    switch (ParseArguments(argc, argv, request)) {
      case Action::Help:
        std::cout << Help;
        return 0;
      case Action::Version:
        std::cout << "varira-render " VARIRA_VERSION "\n";
        return 0;
      case Action::Render:
        break;
    }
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
