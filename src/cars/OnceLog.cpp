/*
 * Passes a warning on only when its text is newly inserted into the set, so repeats stay silent
 * for the life of this object.
 */
#include "cars/OnceLog.h"

#include "platform/core/Log.h"

namespace ct {

void OnceLog::Warning(const std::string& line) {
    if (seen_.insert(line).second) Log::Warning(line);
}

}  // namespace ct
