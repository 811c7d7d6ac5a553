#pragma once
// Memory for the large buffers of a drawing (pixels, lattices, the painters' tables), taken from
// the kernel in whole 2 MB huge pages where it has them. A page of memory costs a fault the first
// time it is touched, and on a virtual machine a fault costs some 15 µs: 4 KB pages make a 17 MB
// lattice cost 65 ms before a single light path is followed; 2 MB pages cost 500 times fewer
// faults. Small requests, and sanitized builds (whose checks need their own allocator), use the
// ordinary heap.
#include <cstddef>
#include <new>

// bytes of fresh memory, zero-filled when it comes from the kernel; raises std::bad_alloc.
void* AllocateLarge(std::size_t bytes);
// Gives back what AllocateLarge returned for the same size.
void FreeLarge(void* p, std::size_t bytes) noexcept;

// An allocator for std::vector and the like.
template <class T>
struct tLargeAllocator {
  using value_type = T;
  tLargeAllocator() = default;
  template <class U>
  tLargeAllocator(const tLargeAllocator<U>&) noexcept {}  // NOLINT: converting, as allocators do
  T* allocate(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(AllocateLarge(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { FreeLarge(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const tLargeAllocator<U>&) const noexcept {
    return true;
  }
};
