#pragma once

#include <filesystem>
#include <string>

namespace ui {

// True unless something that is not a regular file stands at the path: a FIFO
// would block the reader for ever and a folder reads as nonsense. A path that
// cannot be examined is left to the open to report.
inline bool isReadableAsFile(const std::string& path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return ec || std::filesystem::is_regular_file(status);
}

} // namespace ui
