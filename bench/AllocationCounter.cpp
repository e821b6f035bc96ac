#include "bench/AllocationCounter.h"

#include <DetourAlloc.h>
#include <LinearMath/btAlignedAllocator.h>
#include <RecastAlloc.h>

#include <atomic>
#include <cstdlib>

// glibc's own allocator, under the names it exports for wrappers like this one.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<std::uint64_t> g_allocations{0};

void* CountedMalloc(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

// The libraries' hooks count here and allocate uncounted, so each block counts once
// whether or not the platform lets us replace malloc.
void* BulletAlloc(std::size_t size) { return CountedMalloc(size); }
void* DetourAlloc(std::size_t size, dtAllocHint) { return CountedMalloc(size); }
void* RecastAlloc(std::size_t size, rcAllocHint) { return CountedMalloc(size); }
void RawFree(void* p) { __libc_free(p); }

// Installed before main, ahead of every world, navmesh and crowd the benchmarks build.
const bool g_hooksInstalled = [] {
    btAlignedAllocSetCustom(BulletAlloc, RawFree);
    dtAllocSetCustom(DetourAlloc, RawFree);
    rcAllocSetCustom(RecastAlloc, RawFree);
    return true;
}();

}  // namespace

std::uint64_t bench::AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

// Replacing malloc in the executable also catches operator new (libstdc++ calls malloc)
// and every shared library's plain malloc.
extern "C" {
void* malloc(std::size_t size) { return CountedMalloc(size); }
void* calloc(std::size_t count, std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
}
