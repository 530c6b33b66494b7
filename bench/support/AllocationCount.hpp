#pragma once

// Counts the heap allocations made between start and stop, by replacing the
// global operator new of the program that links AllocationCount.cpp. An
// allocation counts as the project's own when the first caller outside the
// C++ runtime lies in the program itself (where the game's libraries are
// linked in), not in SFML, the GL driver or another shared library.

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

struct AllocationCount {
    std::size_t total = 0;
    std::size_t own = 0;
    // Where the project's own allocations came from (function names).
    std::vector<std::string> ownSites;
};

void startCountingAllocations();
AllocationCount stopCountingAllocations();

} // namespace bench
