#pragma once
// The libraries the program reads and writes its files with, for "Über VarIra": name, the version
// in use (the one loaded where the library tells it) and licence.
#include <string>
#include <vector>

struct tLibrary {
  std::string Name;
  std::string Version;
  std::string Licence;
};

// libpng, libjpeg-turbo and cairo.
std::vector<tLibrary> FileFormatLibraries();
