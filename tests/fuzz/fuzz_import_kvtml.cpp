// KDE's vocabulary files (KVTML 1 and 2), cut-off and broken XML included.

#include "importcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wm::fuzz::checkImported(wm::wordimport::importKvtml(wm::fuzz::bytesOf(data, size), {}));
    return 0;
}
