#include "text/prefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace wm {

void prefaultForWriting(void* data, std::size_t bytes)
{
    // Small buffers come from pages the allocator already holds.
    constexpr std::size_t Worthwhile = std::size_t(1) << 20;
    if (bytes < Worthwhile)
        return;
    const auto pageSize = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // Only the whole pages inside the buffer: the pages at its ends may hold
    // the allocator's own data.
    const auto first = (reinterpret_cast<std::uintptr_t>(data) + pageSize - 1) & ~(pageSize - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(pageSize - 1);
    if (end <= first)
        return;
    void* const pages = reinterpret_cast<void*>(first);
    const std::size_t length = end - first;
    madvise(pages, length, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    madvise(pages, length, MADV_POPULATE_WRITE);
#endif
}

} // namespace wm
