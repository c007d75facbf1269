// SPDX-License-Identifier: GPL-3.0-or-later
// Counts the blocks alive from operator new, the allocator every object of the program comes
// from. A count does not change when a container's buffer grows or when an allocator keeps
// memory in a cache; one object more per opening adds one per opening, whatever its size.
#include "HeapInUse.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Replaces the global operator new and delete so that each block handed out raises one shared
// counter and each non-null block given back lowers it. The throwing forms go through one helper
// for plain and one for over-aligned requests, the nothrow forms turn a failure of these into
// null, and every delete ends in release(). The counter is constant-initialized, so it is ready
// even for allocations made by other files' static initializers.
std::atomic<long> liveBlocks{0};

void* allocate(std::size_t size) {
    // malloc(0) may return null, which would pass for a failure here, so an empty request asks for
    // one byte.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) {
        throw std::bad_alloc();
    }
    liveBlocks.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    void* block = nullptr;
    // posix_memalign rejects alignments below the size of a pointer: with 8-byte pointers, a
    // request for 4 becomes 8, while 64 stays 64.
    const std::size_t align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    if (posix_memalign(&block, align, size == 0 ? 1 : size) != 0) {
        throw std::bad_alloc();
    }
    liveBlocks.fetch_add(1, std::memory_order_relaxed);
    return block;
}

// Null must not lower the count, since no allocation raised it. free() takes blocks from malloc
// and posix_memalign alike, so one function serves both helpers.
void release(void* block) noexcept {
    if (block) {
        liveBlocks.fetch_sub(1, std::memory_order_relaxed);
        std::free(block);
    }
}

} // namespace

long kavento::testing::liveBlocksFromNew() {
    // Relaxed order keeps the count itself exact but orders no other memory between threads.
    return liveBlocks.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        // An exception leaving this noexcept function would end the process.
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return allocateAligned(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
    return operator new(size, alignment, tag);
}

void operator delete(void* block) noexcept {
    release(block);
}
void operator delete[](void* block) noexcept {
    release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    release(block);
}
// Runs when a constructor throws after new (std::nothrow), so that block leaves the count too.
void operator delete(void* block, const std::nothrow_t&) noexcept {
    release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    release(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    release(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    release(block);
}
