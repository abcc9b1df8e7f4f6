#include "host/NetworkState.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

bool NetworkState::isAvailable() {
    return EM_ASM_INT(return navigator.onLine ? 1 : 0) != 0;
}
#else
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
#endif
