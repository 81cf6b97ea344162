#include "core/large_buffers.h"

#include <malloc.h>

namespace solvendix {

void returnLargeBuffersToTheSystem() {
    constexpr int kLargeBuffer = 256 * 1024;
    // Setting the threshold also stops the library from raising it by itself.
    mallopt(M_MMAP_THRESHOLD, kLargeBuffer);
}

}  // namespace solvendix
