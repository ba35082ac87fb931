/*
 * Runs FcInit() on its own thread, joined by wait() or, at the latest, the destructor.
 */
#include "services/fontwarmup.h"

#include <fontconfig/fontconfig.h>

namespace wm {

FontConfigWarmUp::FontConfigWarmUp() : m_reader([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp()
{
    wait();
}

void FontConfigWarmUp::wait()
{
    if (m_reader.joinable())
        m_reader.join();
}

} // namespace wm
