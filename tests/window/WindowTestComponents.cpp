#include "WindowTestComponents.h"

#include <dlfcn.h>

#include "support/TestTypes.h"

namespace ct {

void WindowTestRecorder::Describe(Schema<WindowTestRecorder>& s) { s.method("Count", &WindowTestRecorder::Count); }
// The window tests' own types, registered by the tests' main.
void RegisterTestTypes() {
    RegisterComponent<WindowTestRecorder>("WindowTestRecorder");
    RegisterComponent<WindowTestHold>("WindowTestHold");
}

}  // namespace ct

// Mesa and X keep driver allocations for the life of the process; they are
// not the game's leaks. The GL driver is pinned in memory so the leak report
// can name it (a driver unloaded at exit shows as an unknown module).
namespace {
const bool kDriverPinned = [] {
    for (const char* lib :
         {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/libGLX_mesa.so.0"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    return true;
}();
}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libX11\nleak:libxcb\n"
           "leak:libdbus\nleak:libSDL2\nleak:libglapi\nleak:libGL.so\nleak:dri\n";
}
