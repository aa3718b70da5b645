// The tests' main: registers every layer's component types as the game
// does at start, then the tests' own, then runs the tests.
#include <gtest/gtest.h>

#include "app/App.h"
#include "platform/core/ComponentRegistry.h"
#include "support/TestTypes.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!ct::RegisterAllTypes()) return 1;
    ct::RegisterTestTypes();
    if (!ct::ComponentRegistry::Errors().empty()) return 1;
    return RUN_ALL_TESTS();
}
