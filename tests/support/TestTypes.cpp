/*
 * Calls each group's registration function, adding the test-only component types.
 */
#include "support/TestTypes.h"

namespace ct {

void RegisterTestTypes() {
    RegisterEngineTestTypes();
    RegisterSceneLoadTestTypes();
    RegisterNavigatorTestTypes();
    RegisterShareBridgeTestTypes();
}

}  // namespace ct
