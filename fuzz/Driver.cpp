// libFuzzer's entry for one target; TARNWICK_FUZZ_ENTRY names it.
#include "fuzz/FuzzTargets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::TARNWICK_FUZZ_ENTRY(data, size);
    return 0;
}
