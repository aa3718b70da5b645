#pragma once
// The command line: picks the front end (window, headless) or a tool.

namespace ct {
int RunApp(int argc, char** argv);
}
