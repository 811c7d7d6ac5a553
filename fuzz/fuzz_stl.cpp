// The STL reader (binary and ASCII) on arbitrary bytes, up to the prepared mesh.
#include "MeshReaderCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return CheckMeshReader("fuzz_stl", ParseStl, data, size);
}
