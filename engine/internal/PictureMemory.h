// Blocks of picture size (a decoded picture's pixels, a texture, a stretched copy)
// come from mappings of their own that the kernel fills in one call, instead of one
// page fault per 4 KiB page at first touch, and go back to the system when freed.
#pragma once

#include <cstddef>

namespace engine {
namespace internal {

// A block for n bytes (nullptr when there is no memory), given back by freePicture.
// Safe on any thread.
void* allocatePicture(size_t n);
void freePicture(void* p);

struct PictureFree {
    void operator()(void* p) const { freePicture(p); }
};

// SDL's own allocations go through the same split from now on; blocks SDL took
// before keep their allocator.
void installSdlMemory();

}  // namespace internal
}  // namespace engine
