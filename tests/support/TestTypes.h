#pragma once
// The test-only component types, registered by the tests' main after the
// game's, as each layer registers its own: each test file that defines
// some names its function here.

namespace ct {

void RegisterTestTypes();

void RegisterEngineTestTypes();
void RegisterSceneLoadTestTypes();
void RegisterNavigatorTestTypes();
void RegisterShareBridgeTestTypes();

}  // namespace ct
