#pragma once

namespace common {

// Makes the calling thread background work: on a busy machine it must not
// take the processor from the window's thread, neither when woken (batch
// scheduling) nor in its share (nice 10). Either may fail; the thread then
// runs as it is.
void giveWayToWindowThread();

} // namespace common
