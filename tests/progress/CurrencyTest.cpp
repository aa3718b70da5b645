// Balances change by read-modify-write and stop at the int32 limits.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/core/Log.h"
#include "progress/Currency.h"
#include "support/Harness.h"

namespace ct {
namespace {

// The two limits at which a balance stops. The cases start on them or close to them, where a plain
// addition would wrap.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The delta has 64 bits, so even a 64-bit sum can overflow: kMin plus the lowest int64_t does not
// fit. Closer to home, kMax - 10 plus 500 must end at kMax.
TEST(Currency, AddSaturatesInsteadOfWrapping) {
    struct Case {
        std::optional<int32_t> balance;  // nullopt: key absent
        int64_t delta;
        int32_t expected;
    };
    const Case cases[] = {
        {std::nullopt, 10, 10},
        {2000, -100, 1900},
        {-5, 10, 5},
        {kMax, 1, kMax},
        {kMax - 10, 500, kMax},
        {kMin, -1, kMin},
        {0, std::numeric_limits<int64_t>::max(), kMax},
        {kMin, std::numeric_limits<int64_t>::min(), kMin},
        {kMax, std::numeric_limits<int64_t>::min(), kMin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << (c.balance ? std::to_string(*c.balance) : "nothing") << " by "
                                        << c.delta);
        // A new harness for each row, so an absent balance really is absent.
        Harness h;
        if (c.balance) h.prefs().SetInt("Coins", *c.balance);
        EXPECT_EQ(Currency::Add("Coins", c.delta), c.expected);
        EXPECT_EQ(h.prefs().GetInt("Coins"), c.expected);
    }
}

// The boundary is inclusive: of 2000 coins, 2001 is refused and 2000 leaves 0. A refusal must
// leave the stored balance untouched.
TEST(Currency, SpendOnlyWhatTheBalanceHolds) {
    Harness h;
    h.prefs().SetInt("Coins", 2000);
    EXPECT_FALSE(Currency::Spend("Coins", 2001));
    EXPECT_EQ(h.prefs().GetInt("Coins"), 2000);
    EXPECT_TRUE(Currency::Spend("Coins", 2000));
    EXPECT_EQ(h.prefs().GetInt("Coins"), 0);

    h.prefs().SetInt("Cash", -3);  // a save that went below zero spends nothing more
    EXPECT_FALSE(Currency::Spend("Cash", 1));
    EXPECT_EQ(h.prefs().GetInt("Cash"), -3);
}

// Subtracting -500 from 100 would leave 600, so the sign is checked first.
TEST(Currency, NegativeSpendIsRefusedNotPaidOut) {
    Harness h;
    h.prefs().SetInt("Coins", 100);
    EXPECT_FALSE(Currency::Spend("Coins", -500));
    EXPECT_EQ(h.prefs().GetInt("Coins"), 100);
    EXPECT_TRUE(Log::Contains("negative amount"));
    // kMin has no positive counterpart in int32_t, so negating it would overflow.
    EXPECT_FALSE(Currency::Spend("Coins", kMin));
    EXPECT_EQ(h.prefs().GetInt("Coins"), 100);
}

}  // namespace
}  // namespace ct
