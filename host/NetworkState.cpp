#include "host/NetworkState.h"

#include <ifaddrs.h>
#include <net/if.h>

bool NetworkState::isAvailable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool online = false;
    for (ifaddrs* it = list; it && !online; it = it->ifa_next) {
        const unsigned flags = it->ifa_flags;
        online = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return online;
}
