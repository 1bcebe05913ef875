#pragma once
// Memory for game objects and components, grouped by size. A frame's update
// passes walk thousands of behaviours; taken from the general heap they lie
// far apart, between their objects, transforms and strings, and each call
// waits on memory. Carved in order from large chunks per size class, the
// behaviours of one class sit next to each other, in creation order.
//
// Main thread only, as objects are. Chunks are kept for the whole run; a freed
// block goes back to its size class's free list. Under AddressSanitizer every
// block comes from the global heap, so a use after free is still caught.
#include <cstddef>
#include <vector>

namespace engine {

class SlabAllocator {
public:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kEnabled = false;
#elif defined(__has_feature)
    static constexpr bool kEnabled = !__has_feature(address_sanitizer);
#else
    static constexpr bool kEnabled = true;
#endif
    // Blocks are this many bytes apart; larger ones come from the global heap.
    static constexpr std::size_t kGrain = alignof(std::max_align_t);
    static constexpr std::size_t kMaxBlock = 1024;

    static SlabAllocator& Instance();

    void* Allocate(std::size_t size);
    // `size` is the one given to Allocate.
    void Free(void* block, std::size_t size) noexcept;

private:
    static constexpr std::size_t kChunkBytes = 64 * 1024;

    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        char* next = nullptr;
        char* end = nullptr;
    };

    static bool Pooled(std::size_t size) { return kEnabled && size > 0 && size <= kMaxBlock; }

    SizeClass _classes[kMaxBlock / kGrain];
    std::vector<char*> _chunks;  // kept reachable for leak checkers
};

}  // namespace engine
