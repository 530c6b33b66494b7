#pragma once

// The clock of the start-up benchmark, shared by every program it runs so
// that the game and its floors are timed the same way: from the moment the
// kernel created the process to the moment the program reports.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace bench {

// Seconds since this process was started by the kernel.
inline double secondsSinceProcessStart()
{
    char buffer[2048] = {};
    std::FILE* stat = std::fopen("/proc/self/stat", "r");
    if (stat != nullptr) {
        const std::size_t length = std::fread(buffer, 1, sizeof buffer - 1, stat);
        std::fclose(stat);
        buffer[length] = '\0';
    }
    // Field 22 (starttime, in clock ticks since boot) comes after the
    // command name in parentheses.
    const char* field = std::strrchr(buffer, ')');
    unsigned long long startTicks = 0;
    for (int i = 0; i < 20 && field != nullptr; ++i) {
        field = std::strchr(field + 1, ' ');
    }
    if (field != nullptr) {
        startTicks = std::strtoull(field + 1, nullptr, 10);
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double uptime = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    return uptime - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The most memory this process has held so far.
inline double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace bench
