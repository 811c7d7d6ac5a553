#pragma once
// The file side of cairo's stream surfaces (PDF, SVG): the bytes go into an AtomicFile, and the
// surface's final status decides whether it is moved into place.
#include "platform/FileIo.h"

#include <cairo.h>

// The write function for cairo_*_surface_create_for_stream, with the AtomicFile as its closure.
cairo_status_t WriteToAtomicFile(void* file, const unsigned char* data, unsigned int length);

// Commits the file when status is success; otherwise fails it, with the system's reason for a
// write error and cairo's for any other (AtomicFile::Fail raises PictureError).
void CommitCairoFile(AtomicFile& file, cairo_status_t status);
