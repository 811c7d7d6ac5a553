// varira-render with the tolerance: the report's block after every other key, its limit from the
// option or the drawing key, the map as a picture, and bad limits refused before any work.
#include "formats/PictureFile.h"
#include "support/RendererFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ordered = nlohmann::ordered_json;

namespace {
// Runs varira-render over one scene with changing drawing keys and options and checks the
// tolerance part of its JSON report. Scene builds the input, Run delivers exit code and both
// outputs, and the report is parsed with its key order kept, so that Keys can compare the order
// and ExpectInterval the ranges. Refused limits are checked by their exact message and by the
// absence of output files.
class ToleranceRenderTest : public RendererFixture {
protected:
  ToleranceRenderTest() : RendererFixture("varira-tolerance-") {}

  // A sphere over a plane paper with these keys added to its drawing block.
  fs::path Scene(const std::string& drawingKeys = "") {
    // The extra keys land directly after "dpi": 10, so a text that isn't empty has to begin with a
    // comma, as in , "tolerance": 0.1.
    return Write("scene.json", R"({"objects": [
   {"name": "eye", "kind": "camera", "eye": [0,-8,4], "dir": [0,1,-0.4], "up": [1,0,0]},
   {"name": "mirror", "kind": "sphere", "center": [0,0,1], "radius": 1},
   {"name": "paper", "kind": "plane"}],
 "anamorphosis": {"camera": "eye", "mirror": "mirror", "paper": "paper", "picture": "picture.bmp"},
 "drawing": {"painter": "Rechteck", "dpi": 10)" +
                                   drawingKeys + "}}");
  }
};

// This depends on ordered_json, which keeps the keys as they were written; plain nlohmann::json
// would sort them and the order checks would mean nothing.
std::vector<std::string> Keys(const ordered& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// An interval [low, high] around 0.
void ExpectInterval(const ordered& v, const std::string& name) {
  // A failed ASSERT leaves only this helper, before v[0] and v[1] are read; the calling test goes
  // on. A bound of exactly 0 passes, so [0, 2] is accepted and [0.1, 2] is not.
  SCOPED_TRACE(name);
  ASSERT_TRUE(v.is_array());
  ASSERT_EQ(v.size(), 2u);
  ASSERT_TRUE(v[0].is_number() && v[1].is_number());
  EXPECT_LE(v[0].get<double>(), 0);
  EXPECT_GE(v[1].get<double>(), 0);
}

TEST_F(ToleranceRenderTest, TheReportEndsWithTheToleranceBlock) {
  const std::string out = (Dir / "out.png").string();
  const RunResult plain = Run(Scene().string() + " -o " + out);
  ASSERT_EQ(plain.Code, 0) << plain.Err;
  struct tCase {
    std::string Keys, Args;
    double Limit;
  };
  // An option's number wins over the drawing key, and the key over the default 0.02: key 0.1 with
  // option 0.03 gives 0.03. Asking for the map switches the block on by itself and takes its limit
  // the same way, 0.02 without a key and 0.15 with one.
  const tCase cases[] = {
      {"", "--tolerance", 0.02},
      {"", "--tolerance 0.05", 0.05},
      {R"(, "tolerance": 0.1)", "", 0.1},
      {R"(, "tolerance": 0.1)", "--tolerance 0.03", 0.03},
      {"", "--tolerance-map " + (Dir / "map.png").string(), 0.02},
      {R"(, "tolerance": 0.15)", "--tolerance-map " + (Dir / "map.png").string(), 0.15},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Keys + c.Args);
    const RunResult r = Run(Scene(c.Keys).string() + " -o " + out + " " + c.Args);
    ASSERT_EQ(r.Code, 0) << r.Err;
    const ordered report = ordered::parse(r.Out);
    // The report as without the tolerance, then the block.
    ordered rest = report;
    rest.erase("tolerance");
    // Compared as text, so the tolerance may change no other key, number or position in the
    // report.
    EXPECT_EQ(rest.dump() + "\n", plain.Out);
    EXPECT_EQ(Keys(report).back(), "tolerance");
    const ordered& t = report["tolerance"];
    std::vector<std::string> expected{"limit", "design_distortion", "sideways_cm", "height_cm", "distance_cm",
                                      "eyes",  "mirror_shift_mm"};
    // The mirror size is optional, but where it appears it has to be the last key.
    if (t.contains("mirror_size_percent")) expected.push_back("mirror_size_percent");
    EXPECT_EQ(Keys(t), expected);
    EXPECT_EQ(t["limit"].get<double>(), c.Limit);
    EXPECT_TRUE(t["design_distortion"].is_number());
    ExpectInterval(t["sideways_cm"], "sideways_cm");
    ExpectInterval(t["height_cm"], "height_cm");
    ExpectInterval(t["distance_cm"], "distance_cm");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(Keys(t["eyes"]), (std::vector<std::string>{"residual_arcmin", "vertical_arcmin"}));
    EXPECT_TRUE(t["eyes"]["residual_arcmin"].is_number() && t["eyes"]["vertical_arcmin"].is_number());
    EXPECT_EQ(Keys(t["mirror_shift_mm"]), (std::vector<std::string>{"sideways", "towards"}));
    ExpectInterval(t["mirror_shift_mm"]["sideways"], "sideways");
    ExpectInterval(t["mirror_shift_mm"]["towards"], "towards");
    if (t.contains("mirror_size_percent")) ExpectInterval(t["mirror_size_percent"], "mirror_size_percent");
  }
  // The map as a PNG picture.
  const Bitmap map = LoadPictureFile((Dir / "map.png").string());
  // The last two cases wrote this file; each side must exceed 41 * 12 = 492 pixels.
  EXPECT_GT(map.Width(), 41 * 12);
  EXPECT_GT(map.Height(), 41 * 12);
}

// The option's value may be left out before the scene file or another option.
TEST_F(ToleranceRenderTest, TheLimitIsOptional) {
  const std::string out = (Dir / "out.png").string();
  // First the scene path follows the option, then -o does. Neither may be swallowed as the limit,
  // which stays at 0.02.
  for (const std::string& args :
       {"--tolerance " + Scene().string() + " -o " + out, Scene().string() + " --tolerance -o " + out}) {
    SCOPED_TRACE(args);
    const RunResult r = Run(args);
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(ordered::parse(r.Out)["tolerance"]["limit"].get<double>(), 0.02);
  }
}

TEST_F(ToleranceRenderTest, BadLimitsGiveExitCodeTwoAndNoFile) {
  struct tCase {
    std::string Keys, Args, Message;
  };
  // Unlike -o above, -0.1 after the option counts as its value and fails the range. A drawing key
  // of 0.004 is refused even though the option brings a valid 0.02, so the option doesn't hide a
  // bad key. The text "0.02" fails by its type, before any range matters.
  const tCase cases[] = {
      {"", "--tolerance 0.001", "varira-render: --tolerance: „0.001“ ist keine Zahl von 0.005 bis 0.2\n"},
      {"", "--tolerance 0.5", "varira-render: --tolerance: „0.5“ ist keine Zahl von 0.005 bis 0.2\n"},
      {"", "--tolerance abc", "varira-render: --tolerance: „abc“ ist keine Zahl von 0.005 bis 0.2\n"},
      {"", "--tolerance -0.1", "varira-render: --tolerance: „-0.1“ ist keine Zahl von 0.005 bis 0.2\n"},
      {"", "--tolerance=0.05", "varira-render: unbekannte Option --tolerance=0.05\n"},
      {"", "--tolerance-map", "varira-render: --tolerance-map braucht einen Wert\n"},
      {R"(, "tolerance": 0.5)", "",
       "varira-render: drawing.tolerance: Der Spielraum braucht eine Grenze von 0.005 bis 0.2.\n"},
      {R"(, "tolerance": 0.004)", "--tolerance 0.02",
       "varira-render: drawing.tolerance: Der Spielraum braucht eine Grenze von 0.005 bis 0.2.\n"},
      {R"(, "tolerance": "0.02")", "", "varira-render: drawing.tolerance: eine Zahl erwartet\n"},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Keys + c.Args);
    const fs::path out = Dir / "out.png", map = Dir / "map.png";
    const RunResult r = Run(Scene(c.Keys).string() + " -o " + out.string() + " " + c.Args);
    EXPECT_EQ(r.Code, 2);
    // The whole error output is compared, so a second message would fail too.
    EXPECT_EQ(r.Err, c.Message);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(map));
  }
}
}  // namespace
