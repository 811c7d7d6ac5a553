#pragma once
// Writing a file so that it is either complete or not changed at all.
#include <cstddef>
#include <cstdint>
#include <string>

// Writes the bytes to a new file beside path and renames it over path; a file that is replaced
// keeps its permissions. False, with the temporary file removed and path untouched, when any step
// fails.
bool WriteFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size);
