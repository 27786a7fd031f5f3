#include "platform/HeapPolicy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && __has_include(<sys/mman.h>)
#include <sys/mman.h>
#define TEMBRA_HEAP_LARGE_PAGES 1
#endif

namespace tembra {

namespace {

#if defined(M_TRIM_THRESHOLD) && defined(M_MMAP_THRESHOLD)
constexpr int kTrimThreshold = 128 << 20;
constexpr int kMmapThreshold = 32 << 20; // the largest the library would choose for itself
#endif

// The free memory at the top of the heap that is kept whatever the threshold above says: the
// stretch of large pages, while it is there.
std::size_t keptTop = 0;

bool ApplyHeapPolicy() {
#if defined(M_TRIM_THRESHOLD) && defined(M_MMAP_THRESHOLD)
    // Both are advice: a library that refuses one keeps its own behaviour, which is only slower.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(std::max<std::size_t>(kTrimThreshold, 2 * keptTop)));
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
#endif
    return true;
}

} // namespace

void KeepFreedHeapMemory() {
    static const bool applied = ApplyHeapPolicy();
    static_cast<void>(applied);
}

void TakeHeapInLargePages() {
#ifdef TEMBRA_HEAP_LARGE_PAGES
    // Address space only: pages not written take no memory. What a larger chart needs past it
    // comes in ordinary pages.
    constexpr std::size_t kStretch = std::size_t{512} << 20;
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    // The stretch stays the heap's top (it is not given back when a block before it is freed),
    // and no block gets a mapping of its own outside it.
    keptTop = kStretch;
    if (mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kStretch)) == 0 ||
        mallopt(M_MMAP_MAX, 0) == 0) {
        return;
    }
    void* block = std::malloc(kStretch);
    if (block == nullptr) {
        return;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (start + kStretch) & ~(kLargePage - 1);
    std::free(block);
    if (last > first) {
        // Advice too: refused (a system without large pages), the heap is as it was.
        static_cast<void>(madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE));
    }
#endif
}

void EndLargePageStart() {
#ifdef TEMBRA_HEAP_LARGE_PAGES
    if (keptTop == 0) {
        return;
    }
    // The C library's own limit on the number of mappings.
    constexpr int kDefaultMmapMax = 65536;
    keptTop = 0;
    static_cast<void>(mallopt(M_MMAP_MAX, kDefaultMmapMax));
    static_cast<void>(ApplyHeapPolicy());
#endif
}

} // namespace tembra
