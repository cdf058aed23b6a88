#pragma once
// Noticing a serial line whose other end is gone. A hung-up descriptor (a USB adapter pulled
// out, a pseudo-terminal whose other side has closed) stays readable for ever and every read
// returns nothing, so a port that keeps listening to it spins; a port asks this when a read
// fails and stops listening once it is true.

namespace qv::platform {

// True when the open descriptor has hung up or is in error, without waiting.
bool HasHungUp(int descriptor);

}  // namespace qv::platform
