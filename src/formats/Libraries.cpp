/*
 * Lists the format libraries for display; libpng and cairo report their versions at run time, the
 * others through header macros.
 */
#include "formats/Libraries.h"

#include <cairo.h>
#include <png.h>
#include <polyclipping/clipper.hpp>

#include <cstdio>
// jpeglib.h needs FILE first.
#include <jpeglib.h>

#define VARIRA_TEXT(x) #x
// The extra level expands x first; VARIRA_TEXT(LIBJPEG_TURBO_VERSION) directly would give the
// macro's name as text.
#define VARIRA_STRING(x) VARIRA_TEXT(x)

std::vector<tLibrary> FileFormatLibraries() {
  return {
      {"libpng", png_get_libpng_ver(nullptr), "libpng-Lizenz (PNG Reference Library License)"},
      {"libjpeg-turbo", VARIRA_STRING(LIBJPEG_TURBO_VERSION), "IJG-Lizenz, BSD-3-Clause, zlib-Lizenz"},
      {"cairo", cairo_version_string(), "LGPL-2.1 oder MPL-1.1"},
      {"Clipper (libpolyclipping)", CLIPPER_VERSION, "Boost Software License 1.0"},
  };
}
