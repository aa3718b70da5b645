// Showing and asking through scene references that may be unset, stale or
// point under a hidden parent, and showing one element of a list by a
// stored index.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Activation.h"
#include "platform/core/Engine.h"
#include "support/Harness.h"

namespace ct {
namespace {

TEST(Activation, UnsetAndDestroyedReferencesShowNothingAndReadHidden) {
    Harness h;
    GameObject* go = Engine::Get().scene().CreateObject("Panel");
    // The reference is taken while the object still exists, which makes it stale rather than unset
    // after Destroy.
    const Ref<GameObject> stale(go);
    Destroy(go);
    h.frame();
    for (const Ref<GameObject>& ref : {Ref<GameObject>(), stale}) {
        SetActive(ref, true);
        EXPECT_FALSE(ActiveSelf(ref));
        EXPECT_FALSE(ActiveInHierarchy(ref));
    }
    // The cast gives the bare null a GameObject pointer type. Returning without a crash is the
    // whole check.
    SetActive(static_cast<GameObject*>(nullptr), true);
}

// Only the parent is switched. The child's own flag stays set, which is why showing the parent
// again brings the child back without another call.
TEST(Activation, HiddenParentKeepsTheChildsOwnFlagButHidesItOnScreen) {
    Harness h;
    GameObject* parent = Engine::Get().scene().CreateObject("Parent");
    const Ref<GameObject> child(Engine::Get().scene().CreateObject("Child", parent));
    SetActive(parent, false);
    EXPECT_TRUE(ActiveSelf(child));
    EXPECT_FALSE(ActiveInHierarchy(child));
    SetActive(parent, true);
    EXPECT_TRUE(ActiveInHierarchy(child));
}

TEST(Activation, ShowOnlyShowsTheIndexedElementAndNothingOutsideTheList) {
    Harness h;
    std::vector<Ref<GameObject>> list;
    for (const char* name : {"A", "B", "C"}) list.emplace_back(Engine::Get().scene().CreateObject(name));
    list.emplace_back();  // an unset slot in the scene's list
    // Reads each element's own flag. The unset slot reads as false, so the fourth value is false
    // in every expected list.
    auto shown = [&] {
        std::vector<bool> out;
        for (const auto& element : list) out.push_back(ActiveSelf(element));
        return out;
    };
    struct Case {
        // Index 3 is the unset slot: it lies in the list, so ShowOnly returns true although
        // nothing shows. 4 and -1 lie outside and return false, but the list is hidden all the
        // same.
        int index;
        bool inRange;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {1, true, {false, true, false, false}},    {0, true, {true, false, false, false}},
        {3, true, {false, false, false, false}},   {4, false, {false, false, false, false}},
        {-1, false, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        // Everything is shown first, so a false afterwards proves that ShowOnly hid the element
        // and is not left over from the previous case.
        for (const auto& element : list) SetActive(element, true);
        EXPECT_EQ(ShowOnly(list, c.index), c.inRange);
        EXPECT_EQ(shown(), c.shown);
    }
}

}  // namespace
}  // namespace ct
