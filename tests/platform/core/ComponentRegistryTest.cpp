// A name, field or method registered twice is refused and kept as an error
// for the program to report at start; registering the same type under the
// same name again changes nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Schema.h"

namespace ct {
namespace {

struct RegFirst : Component {
    static void Describe(Schema<RegFirst>& s) { s.field("speed", &RegFirst::speed); }
    float speed = 0;
};
struct RegSecond : Component {
    static void Describe(Schema<RegSecond>&) {}
};
struct RegTwiceField : Component {
    static void Describe(Schema<RegTwiceField>& s) {
        s.field("speed", &RegTwiceField::a).field("speed", &RegTwiceField::b);
    }
    float a = 0, b = 0;
};
struct RegTwiceMethod : Component {
    static void Describe(Schema<RegTwiceMethod>& s) {
        s.method("Go", &RegTwiceMethod::Go).method("Go", &RegTwiceMethod::Go);
    }
    void Go() {}
};

bool Refused(const std::string& fragment) {
    const auto& e = ComponentRegistry::Errors();
    return std::any_of(e.begin(), e.end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

TEST(ComponentRegistry, NamesFieldsAndMethodsTakenTwiceAreRefused) {
    const size_t before = ComponentRegistry::Errors().size();
    RegisterComponent<RegFirst>("RegTestFirst");
    RegisterComponent<RegFirst>("RegTestFirst");  // the same again: nothing happens
    EXPECT_EQ(ComponentRegistry::Errors().size(), before);

    RegisterComponent<RegSecond>("RegTestFirst");
    EXPECT_TRUE(Refused("\"RegTestFirst\": the name is already taken by another type"));
    RegisterComponent<RegFirst>("RegTestOther");
    EXPECT_TRUE(Refused("\"RegTestOther\": this type is already registered as \"RegTestFirst\""));
    RegisterComponent<RegTwiceField>("RegTestTwiceField");
    EXPECT_TRUE(Refused("\"RegTestTwiceField\": field \"speed\" is declared twice"));
    RegisterComponent<RegTwiceMethod>("RegTestTwiceMethod");
    EXPECT_TRUE(Refused("\"RegTestTwiceMethod\": method \"Go\" is declared twice"));
    EXPECT_EQ(ComponentRegistry::Errors().size(), before + 4);

    // The first registration stands; the refused ones are not found.
    const ComponentType* first = ComponentRegistry::Find("RegTestFirst");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->FindField("speed"), nullptr);
    EXPECT_EQ(ComponentRegistry::Find("RegTestOther"), nullptr);
    EXPECT_EQ(ComponentRegistry::Find("RegTestTwiceField"), nullptr);
    EXPECT_EQ(ComponentRegistry::Find("RegTestTwiceMethod"), nullptr);
}

// Every shipped type is registered once, with no fault.
TEST(ComponentRegistry, TheGameRegistersWithoutFaults) {
    for (const std::string& e : ComponentRegistry::Errors()) EXPECT_NE(e.find("RegTest"), std::string::npos) << e;
    for (const char* name : {"Button", "GameManager", "Car1_Properties", "My_Car8_ToDos", "AmulanceScene", "Zombie2"})
        EXPECT_NE(ComponentRegistry::Find(name), nullptr) << name;
}

}  // namespace
}  // namespace ct
