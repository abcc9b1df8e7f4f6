#include "engine/internal/PictureMemory.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <malloc.h>
#include <sys/mman.h>
#define QUORVEL_MAPPED_PICTURES 1
#endif

namespace engine {
namespace internal {

#ifdef QUORVEL_MAPPED_PICTURES
namespace {

// The allocator's own threshold for blocks of their own (set by the director).
constexpr size_t kLarge = 512 * 1024;

std::mutex& guard() {
    static std::mutex m;
    return m;
}
std::unordered_map<void*, size_t>& mapped() {
    static std::unordered_map<void*, size_t> blocks;
    return blocks;
}

void* mapLarge(size_t n) {
    void* p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE,
                     -1, 0);
    if (p == MAP_FAILED) return nullptr;
    std::lock_guard<std::mutex> hold(guard());
    mapped()[p] = n;
    return p;
}

// The size of a mapped block, 0 for one of the allocator's; forgotten when take.
size_t mappedSize(void* p, bool take) {
    std::lock_guard<std::mutex> hold(guard());
    auto it = mapped().find(p);
    if (it == mapped().end()) return 0;
    const size_t n = it->second;
    if (take) mapped().erase(it);
    return n;
}

void* SDLCALL allocate(size_t n) {
    return n >= kLarge ? mapLarge(n) : std::malloc(n);
}

void* SDLCALL allocateZeroed(size_t count, size_t each) {
    if (each != 0 && count > SIZE_MAX / each) return nullptr;
    const size_t n = count * each;
    // A fresh mapping is zeroed already.
    return n >= kLarge ? mapLarge(n) : std::calloc(count, each);
}

void SDLCALL release(void* p) {
    if (p == nullptr) return;
    if (const size_t n = mappedSize(p, true))
        ::munmap(p, n);
    else
        std::free(p);
}

void* SDLCALL reallocate(void* p, size_t n) {
    if (p == nullptr) return allocate(n);
    const size_t old = mappedSize(p, false);
    if (old == 0 && n < kLarge) return std::realloc(p, n);
    void* moved = allocate(n);
    if (moved == nullptr) return nullptr;
    std::memcpy(moved, p, std::min(n, old != 0 ? old : ::malloc_usable_size(p)));
    release(p);
    return moved;
}

}  // namespace
#endif

void* allocatePicture(size_t n) {
#ifdef QUORVEL_MAPPED_PICTURES
    return allocate(n);
#else
    return std::malloc(n);
#endif
}

void freePicture(void* p) {
#ifdef QUORVEL_MAPPED_PICTURES
    release(p);
#else
    std::free(p);
#endif
}

void installSdlMemory() {
#ifdef QUORVEL_MAPPED_PICTURES
    static const bool installed =
        SDL_SetMemoryFunctions(allocate, allocateZeroed, reallocate, release) == 0;
    (void)installed;
#endif
}

}  // namespace internal
}  // namespace engine
