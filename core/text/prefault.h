#pragma once

#include <cstddef>

namespace wm {

// Asks the system to back `bytes` of freshly allocated memory at `data` with
// pages right away, huge ones where it can, before they are written. Written
// page by page instead, a big buffer costs a page fault for every 4 KiB, and
// on a virtual machine that is most of the time it takes to read a large
// dictionary. Only a hint: where the system declines, nothing changes.
void prefaultForWriting(void* data, std::size_t bytes);

} // namespace wm
