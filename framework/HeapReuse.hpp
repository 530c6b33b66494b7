#pragma once

namespace zup {

// Asks the C library to keep memory freed at the top of the heap for the next
// allocation instead of handing it back to the system at once. The software
// GL driver allocates and frees a large buffer for every big draw; without
// this some runs give that memory back after each frame and fault it in again
// on the next, which costs several milliseconds a frame. The program's
// footprint stays at its peak, which is small. Does nothing where the C
// library has no such setting.
void keepFreedHeapForReuse();

} // namespace zup
