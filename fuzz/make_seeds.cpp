// make_seeds FOLDER: writes the known picture in every format the bitmap reader takes, one file
// per format, as seeds for fuzz_bmp. The files come from the reader's own test fixtures.
#include "support/BmpFixtures.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: make_seeds ORDNER\n");
    return 2;
  }
  for (const auto& [name, format] : bmpfix::KnownFormats()) {
    std::string file;
    for (char c : name) {
      if (std::isalnum(static_cast<unsigned char>(c)))
        file += char(std::tolower(static_cast<unsigned char>(c)));
      else if (!file.empty() && file.back() != '-') file += '-';
    }
    while (!file.empty() && file.back() == '-') file.pop_back();
    const std::string path = std::string(argv[1]) + "/" + file + ".bmp";
    const std::vector<std::uint8_t> bytes = bmpfix::KnownBmp(format);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "make_seeds: %s kann nicht geschrieben werden\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
