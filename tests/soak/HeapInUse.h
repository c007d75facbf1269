// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; GCC does not ship the header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace kavento::testing {

// Bytes the process holds on the heap right now. glibc's counters do not see allocations under
// AddressSanitizer, which has its own allocator and its own count.
inline std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// Blocks alive from operator new (LiveAllocations.cpp replaces it in the soak).
long liveBlocksFromNew();

} // namespace kavento::testing
