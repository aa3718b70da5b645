#include "app/App.h"

namespace ct {
int RunApp(int, char**) { return 0; }
}
