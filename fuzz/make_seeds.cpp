// make_seeds FOLDER [bmp|png|jpeg]: writes seed files for fuzz_bmp (the default), fuzz_png or
// fuzz_jpeg. The bitmaps are the known picture in every format the bitmap reader takes, from the
// reader's own test fixtures; the PNG files every colour type and depth, plain and interlaced, with
// and without transparency; the JPEG files baseline and progressive, grey and colour, with and
// without an Exif orientation. PNG and JPEG are written by libpng and libjpeg themselves.
#include "support/BmpFixtures.h"
#include "support/PictureFixtures.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A folder that does not exist is not created: the open fails, the write leaves the stream failed,
// and the result is false.
bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) std::fprintf(stderr, "make_seeds: %s kann nicht geschrieben werden\n", path.c_str());
  return bool(out);
}

bool BmpSeeds(const std::string& folder) {
  // The format's name becomes the file name: letters and digits in lower case, each run of other
  // characters a single hyphen, none at either end. "24 Bit (RGB)" would give "24-bit-rgb". Two
  // names differing only in case or punctuation would share one file, the later overwriting the
  // earlier.
  for (const auto& [name, format] : bmpfix::KnownFormats()) {
    std::string file;
    for (char c : name) {
      // The cast matters because isalnum is undefined for a negative char.
      if (std::isalnum(static_cast<unsigned char>(c)))
        file += char(std::tolower(static_cast<unsigned char>(c)));
      else if (!file.empty() && file.back() != '-') file += '-';
    }
    while (!file.empty() && file.back() == '-') file.pop_back();
    if (!Write(folder + "/" + file + ".bmp", bmpfix::KnownBmp(format))) return false;
  }
  return true;
}

bool PngSeeds(const std::string& folder) {
  // Each colour type is listed with the depths the PNG standard allows it, which makes 15 pairs
  // and, with interlacing, 30 files.
  const struct {
    const char* Name;
    int Type;
    std::vector<int> Depths;
  } kinds[] = {{"grey", PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}},
               {"palette", PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}},
               {"grey-alpha", PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}},
               {"rgb", PNG_COLOR_TYPE_RGB, {8, 16}},
               {"rgba", PNG_COLOR_TYPE_RGBA, {8, 16}}};
  for (const auto& kind : kinds)
    for (int depth : kind.Depths)
      for (bool interlaced : {false, true}) {
        // Made anew for each file, so no samples, palette or transparency carry over from the one
        // before.
        picfix::PngParts p;
        // Nine pixels at 1, 2 or 4 bits end a row inside a byte, and 9 × 9 leaves no interlace
        // pass empty.
        p.Width = 9;
        p.Height = 9;
        p.ColorType = kind.Type;
        p.BitDepth = depth;
        p.Interlaced = interlaced;
        const int channels = picfix::Channels(kind.Type);
        // The largest sample value, 15 at depth 4. The samples then run 0, 5, 10, 15, 4 and so on,
        // so a palette index never passes the last entry.
        const int top = (1 << depth) - 1;
        for (int i = 0; i < p.Width * p.Height * channels; ++i)
          p.Samples.push_back(std::uint16_t((i * 37) % (top + 1)));
        if (kind.Type == PNG_COLOR_TYPE_PALETTE) {
          // The mask is needed from entry 254 on, where the product outgrows 24 bits.
          for (int i = 0; i <= top; ++i) p.Palette.push_back(std::uint32_t(i * 0x010305) & 0xFFFFFF);
          // PNG lets this list be shorter than the palette; entries beyond it are opaque.
          p.PaletteAlpha = {0, 128};
        } else if (kind.Type == PNG_COLOR_TYPE_GRAY || kind.Type == PNG_COLOR_TYPE_RGB) {
          // The key 1 fits even a depth of 1.
          p.Transparent = std::array<std::uint16_t, 3>{1, 1, 1};
        }
        p.PixelsPerMetre = 11811;
        const std::string name =
            std::string(kind.Name) + "-" + std::to_string(depth) + (interlaced ? "-interlaced" : "");
        if (!Write(folder + "/" + name + ".png", picfix::BuildPng(p))) return false;
      }
  return true;
}

bool JpegSeeds(const std::string& folder) {
  for (bool grey : {false, true})
    for (bool progressive : {false, true})
      for (int orientation : {0, 6}) {
        picfix::JpegParts p =
            picfix::BlockJpeg({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFFFF00}, 3);
        p.Grey = grey;
        p.Progressive = progressive;
        p.Orientation = orientation;
        p.Quality = 75;
        p.DotsPerInch = 72;
        const std::string name = std::string(grey ? "grey" : "colour") +
                                 (progressive ? "-progressive" : "-baseline") +
                                 (orientation != 0 ? "-exif-6" : "");
        if (!Write(folder + "/" + name + ".jpg", picfix::BuildJpeg(p))) return false;
      }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc == 3 ? argv[2] : "bmp";
  if ((argc != 2 && argc != 3) || (kind != "bmp" && kind != "png" && kind != "jpeg")) {
    std::fprintf(stderr, "Aufruf: make_seeds ORDNER [bmp|png|jpeg]\n");
    return 2;
  }
  // The first failed write ends the run with 1, leaving earlier files in place.
  const bool done = kind == "bmp"   ? BmpSeeds(argv[1])
                    : kind == "png" ? PngSeeds(argv[1])
                                    : JpegSeeds(argv[1]);
  return done ? 0 : 1;
}
