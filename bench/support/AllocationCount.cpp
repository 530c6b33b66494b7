/*
 * Replaces the global operator new and delete so that each allocation made while counting is on
 * passes through note, which counts it and walks the call stack to the first frame outside the C++
 * runtime. If that frame lies in the program's own image, the allocation counts as the project's
 * own and its return address is kept, up to 16 of them. startCountingAllocations resets the
 * counters and switches counting on. stopCountingAllocations switches it off and turns the kept
 * addresses into demangled function names.
 */
#include "bench/support/AllocationCount.hpp"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <set>

namespace {

std::atomic<bool> counting{false};
// Set while note runs on this thread, so allocations made by backtrace or dladdr inside it return
// at once instead of recursing and being counted.
thread_local bool inside = false;
std::atomic<std::size_t> total{0};
std::atomic<std::size_t> own{0};
constexpr std::size_t maxSites = 16;
void* sites[maxSites] = {};
std::atomic<std::size_t> siteCount{0};

const void* baseOf(const void* address)
{
    Dl_info info{};
    return dladdr(address, &info) != 0 ? info.dli_fbase : nullptr;
}

int anchor()
{
    return 0;
}

void note()
{
    if (!counting.load(std::memory_order_relaxed) || inside) {
        return;
    }
    inside = true;
    ++total;
    void* frames[12];
    const int depth = backtrace(frames, 12);
    // Both bases are looked up once: the program's from a function of this file, the runtime's
    // from a standard library function.
    static const void* program = baseOf(reinterpret_cast<const void*>(&anchor));
    static const void* runtime = baseOf(reinterpret_cast<const void*>(&std::set_new_handler));
    // frames[0] is note, frames[1] operator new.
    for (int i = 2; i < depth; ++i) {
        const void* base = baseOf(frames[i]);
        if (base == runtime) {
            continue;
        }
        if (base == program) {
            ++own;
            // The counter keeps rising past maxSites, so only the first 16 sites are stored, and
            // stop clamps its loop with min.
            const std::size_t slot = siteCount.fetch_add(1);
            if (slot < maxSites) {
                sites[slot] = frames[i];
            }
        }
        break;
    }
    inside = false;
}

void* allocate(std::size_t size)
{
    note();
    // malloc(0) may return null, so a zero size asks for one byte and is not taken for a failure.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace bench {

void startCountingAllocations()
{
    // backtrace loads its unwinder on first use: do that outside the count.
    void* warm[2];
    (void)backtrace(warm, 2);
    total = 0;
    own = 0;
    siteCount = 0;
    counting = true;
}

AllocationCount stopCountingAllocations()
{
    counting = false;
    AllocationCount result{total.load(), own.load(), {}};
    // The set drops duplicate names and sorts them; an address dladdr cannot name is listed as
    // "?".
    std::set<std::string> names;
    for (std::size_t i = 0; i < std::min(siteCount.load(), maxSites); ++i) {
        Dl_info info{};
        std::string name = "?";
        if (dladdr(sites[i], &info) != 0 && info.dli_sname != nullptr) {
            int status = 0;
            char* readable = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
            name = status == 0 && readable != nullptr ? readable : info.dli_sname;
            std::free(readable);
        }
        names.insert(name);
    }
    result.ownSites.assign(names.begin(), names.end());
    return result;
}

} // namespace bench
