#include "platform/LargeBuffer.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

constexpr std::size_t HugePage = std::size_t(2) << 20;
// Below this the ordinary heap serves: a huge page would be mostly wasted.
constexpr std::size_t LargeFrom = std::size_t(1) << 20;

bool FromKernel(std::size_t bytes) { return !Sanitized && bytes >= LargeFrom; }
std::size_t WholePages(std::size_t bytes) { return (bytes + HugePage - 1) / HugePage * HugePage; }

}  // namespace

void* AllocateLarge(std::size_t bytes) {
  if (!FromKernel(bytes)) return ::operator new(bytes);
  if (bytes > std::size_t(-1) / 2) throw std::bad_alloc();
  const std::size_t length = WholePages(bytes);
  // One huge page more than needed, so the start can be moved to a huge page boundary.
  void* raw = ::mmap(nullptr, length + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + HugePage - 1) / HugePage * HugePage;
  if (aligned > start) ::munmap(raw, aligned - start);
  const std::uintptr_t end = start + length + HugePage;
  if (end > aligned + length) ::munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
  // Only advice: without huge pages the memory works all the same.
  ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void FreeLarge(void* p, std::size_t bytes) noexcept {
  if (p == nullptr) return;
  if (!FromKernel(bytes)) {
    ::operator delete(p);
    return;
  }
  ::munmap(p, WholePages(bytes));
}
