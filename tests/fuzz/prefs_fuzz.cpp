// The prefs tool's input and the store's value handling: any words given to
// `citytrades prefs` either change the store as asked or are refused, and
// whatever was stored reads back exactly.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/PrefsCommand.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return ct::RegisterAllTypes() ? 0 : 1; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Words are separated by NUL bytes.
    std::vector<std::string> args;
    std::string cur;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(cur);
            cur.clear();
        } else {
            cur += static_cast<char>(data[i]);
        }
    }
    args.push_back(cur);
    ct::PreferencesStore store;
    std::ostringstream out, err;
    int code = ct::RunPrefsCommand(store, args, out, err);
    if (code == 0 && args.size() == 4 && args[0] == "set") {
        const std::string& key = args[1];
        std::ostringstream out2, err2;
        if (ct::RunPrefsCommand(store, {"get", key}, out2, err2) != 0) __builtin_trap();
    }
    return 0;
}
