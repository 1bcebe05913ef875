/*
 * Small requests are rounded up to a size class and served from that class's free list, or else
 * carved off its current chunk; other sizes go to the global heap.
 */
#include "engine/core/SlabAllocator.h"

#include <new>

namespace engine {

SlabAllocator& SlabAllocator::Instance() {
    // Never destroyed: objects held by other statics may be freed after main returns.
    static SlabAllocator* instance = new SlabAllocator();
    return *instance;
}

void* SlabAllocator::Allocate(std::size_t size) {
    if (!Pooled(size)) return ::operator new(size);
    SizeClass& sc = _classes[(size - 1) / kGrain];
    if (FreeBlock* block = sc.free) {
        sc.free = block->next;
        return block;
    }
    // Rounds up to a whole grain: with a 16-byte grain, size 17 gives (16 / 16 + 1) * 16 = 32.
    const std::size_t blockBytes = ((size - 1) / kGrain + 1) * kGrain;
    if (static_cast<std::size_t>(sc.end - sc.next) < blockBytes) {
        _chunks.reserve(_chunks.size() + 1);  // so a failure here can't leak the chunk
        char* chunk = static_cast<char*>(::operator new(kChunkBytes));
        _chunks.push_back(chunk);
        sc.next = chunk;
        // Trimmed to whole blocks: 48-byte blocks end at 1365 * 48 = 65520.
        sc.end = chunk + kChunkBytes / blockBytes * blockBytes;
    }
    void* block = sc.next;
    sc.next += blockBytes;
    return block;
}

void SlabAllocator::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!Pooled(size)) {
        ::operator delete(block);
        return;
    }
    SizeClass& sc = _classes[(size - 1) / kGrain];
    // The link lives inside the freed block, so freeing needs no memory.
    sc.free = new (block) FreeBlock{sc.free};
}

}  // namespace engine
