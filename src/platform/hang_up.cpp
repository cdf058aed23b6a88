/*
 * Polls the descriptor once without waiting and reports a hang-up, error or invalid descriptor; a
 * failed poll counts as no hang-up.
 */
#include "platform/hang_up.h"

#include <poll.h>

namespace qv::platform {

bool HasHungUp(int descriptor)
{
    pollfd entry{descriptor, POLLIN, 0};
    if (::poll(&entry, 1, 0) < 0) return false;
    return (entry.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace qv::platform
