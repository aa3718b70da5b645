/*
 * Keeps one process-wide pointer to the bridge in use, and hands out a desktop bridge, built on
 * first need, while that pointer is null.
 */
#include "platform/packages/share/ShareBridge.h"

#include "platform/packages/share/ShareBridgeDesktop.h"

namespace ct {

namespace {
ShareBridge*& Installed() {
    static ShareBridge* bridge = nullptr;
    return bridge;
}
}  // namespace

ShareBridge& ShareBridge::Current() {
    if (ShareBridge* b = Installed()) return *b;
    static ShareBridgeDesktop desktop;
    return desktop;
}

// Only the pointer is stored, so the caller must keep the bridge alive until another one or null
// is installed.
void ShareBridge::Install(ShareBridge* bridge) { Installed() = bridge; }

}  // namespace ct
