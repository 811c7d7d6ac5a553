/*
 * Feeds cairo's stream output into an AtomicFile and turns the surface's final status into a
 * commit or an error.
 */
#include "formats/CairoFile.h"

#include <string>

cairo_status_t WriteToAtomicFile(void* file, const unsigned char* data, unsigned int length) {
  return static_cast<AtomicFile*>(file)->Write(data, length) ? CAIRO_STATUS_SUCCESS
                                                             : CAIRO_STATUS_WRITE_ERROR;
}

void CommitCairoFile(AtomicFile& file, cairo_status_t status) {
  // Fail raises, so Commit is reached only with CAIRO_STATUS_SUCCESS.
  if (status == CAIRO_STATUS_WRITE_ERROR) file.Fail();
  if (status != CAIRO_STATUS_SUCCESS) file.Fail(std::string("cairo: ") + cairo_status_to_string(status));
  file.Commit();
}
