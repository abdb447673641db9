// Leaves a test process room for only so much more address space: a thread stack (8 MiB) no
// longer fits, so what makes threads meets the system refusing them.
#pragma once

#include <sys/resource.h>

#include <fstream>
#include <string>

// Limits the address space to what the process maps now plus `roomKiB`; false if it could not.
inline bool LimitAddressSpaceTo(long long roomKiB) {
    std::ifstream status("/proc/self/status");
    long long sizeKiB = 0;
    for (std::string key; status >> key;)
        if (key == "VmSize:") status >> sizeKiB;
    const rlim_t limit = static_cast<rlim_t>(sizeKiB + roomKiB) * 1024;
    rlimit space{limit, limit};
    return ::setrlimit(RLIMIT_AS, &space) == 0;
}
