// Counts the frames a program shows. Loaded into the game with LD_PRELOAD, it
// hands every buffer swap on to the GL library and keeps the running count,
// as 8 bytes, at the start of the file that TARNWICK_FRAME_COUNT_FILE names.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

using SwapBuffers = void (*)(void*, unsigned long);

int countFile()
{
    static const int fd = [] {
        const char* path = std::getenv("TARNWICK_FRAME_COUNT_FILE");
        return path == nullptr ? -1 : ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }();
    return fd;
}

} // namespace

extern "C" void glXSwapBuffers(void* display, unsigned long drawable)
{
    static const auto next = reinterpret_cast<SwapBuffers>(::dlsym(RTLD_NEXT, "glXSwapBuffers"));
    static std::uint64_t shown = 0;
    next(display, drawable);
    ++shown;
    if (countFile() >= 0) {
        (void)::pwrite(countFile(), &shown, sizeof shown, 0);
    }
}
