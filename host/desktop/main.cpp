// The desktop host's entry point.
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Host.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Decoded pictures (hundreds of kB to 13 MB each) come and go with the texture cache. A fixed
    // threshold gives each its own mapping, returned whole when it is freed; glibc's sliding one would
    // put them in the heap, whose holes keep the memory of pictures long gone.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    return hostMain(std::vector<std::string>(argv + 1, argv + argc));
}
