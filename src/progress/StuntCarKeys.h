/*
 * Turns a course and a car into the preferences key of that pair's best time, without building a
 * string at run time. StuntCarSlot first folds brand, variant and garage index into one column
 * number; StuntCarBestKey then takes that column and the course and picks the literal. The two
 * share one failure path: a car outside the tables gives slot -1, which the key lookup turns into
 * nullptr, so a caller can chain them and check once at the end. Nothing here keeps state, and
 * both functions also work at compile time.
 */
#pragma once
// The best finishing time of each stunt course with each car, in seconds
// (float; absent until that car first finishes that course). The course's
// best over every car stays in StuntBest. Whole literals, as Keys.h asks:
// element [course][slot], slot 0..7 the garage cars, then brand by brand,
// variant 1 first, the 40 special cars.
#include <array>

#include "progress/Keys.h"

namespace ct::keys {

// 8 + 8 * 5 = 48 columns. The count follows the constants of Keys.h, but the literals below do
// not: raising kGarageCars, kBrands or kVariants alone leaves the rows short, and C++ fills the
// missing elements with null pointers without a compile error. Extend each row together with the
// constant, and put a new garage column before SP101, because the slot formula places the special
// cars right after the garage cars.
inline constexpr int kStuntCarSlots = kGarageCars + kBrands * kVariants;

// The digits after SP are the brand, a zero and the variant: SP203 is brand 2, variant 3, numbered
// like CARSP203Purchased. Saved times are found by these spellings, so changing a literal cuts off
// the times stored under it, and moving one to another column hands its times to a different car.
// The double braces are needed because std::array wraps a plain array: the outer pair opens the
// struct, the inner one its elements.
inline constexpr std::array<std::array<const char*, kStuntCarSlots>, kStuntCourses> StuntCarBest = {{
    {"StuntBest0_Car1",  "StuntBest0_Car2",  "StuntBest0_Car3",  "StuntBest0_Car4",  "StuntBest0_Car5",
     "StuntBest0_Car6",  "StuntBest0_Car7",  "StuntBest0_Car8",  "StuntBest0_SP101", "StuntBest0_SP102",
     "StuntBest0_SP103", "StuntBest0_SP104", "StuntBest0_SP105", "StuntBest0_SP201", "StuntBest0_SP202",
     "StuntBest0_SP203", "StuntBest0_SP204", "StuntBest0_SP205", "StuntBest0_SP301", "StuntBest0_SP302",
     "StuntBest0_SP303", "StuntBest0_SP304", "StuntBest0_SP305", "StuntBest0_SP401", "StuntBest0_SP402",
     "StuntBest0_SP403", "StuntBest0_SP404", "StuntBest0_SP405", "StuntBest0_SP501", "StuntBest0_SP502",
     "StuntBest0_SP503", "StuntBest0_SP504", "StuntBest0_SP505", "StuntBest0_SP601", "StuntBest0_SP602",
     "StuntBest0_SP603", "StuntBest0_SP604", "StuntBest0_SP605", "StuntBest0_SP701", "StuntBest0_SP702",
     "StuntBest0_SP703", "StuntBest0_SP704", "StuntBest0_SP705", "StuntBest0_SP801", "StuntBest0_SP802",
     "StuntBest0_SP803", "StuntBest0_SP804", "StuntBest0_SP805"},
    {"StuntBest1_Car1",  "StuntBest1_Car2",  "StuntBest1_Car3",  "StuntBest1_Car4",  "StuntBest1_Car5",
     "StuntBest1_Car6",  "StuntBest1_Car7",  "StuntBest1_Car8",  "StuntBest1_SP101", "StuntBest1_SP102",
     "StuntBest1_SP103", "StuntBest1_SP104", "StuntBest1_SP105", "StuntBest1_SP201", "StuntBest1_SP202",
     "StuntBest1_SP203", "StuntBest1_SP204", "StuntBest1_SP205", "StuntBest1_SP301", "StuntBest1_SP302",
     "StuntBest1_SP303", "StuntBest1_SP304", "StuntBest1_SP305", "StuntBest1_SP401", "StuntBest1_SP402",
     "StuntBest1_SP403", "StuntBest1_SP404", "StuntBest1_SP405", "StuntBest1_SP501", "StuntBest1_SP502",
     "StuntBest1_SP503", "StuntBest1_SP504", "StuntBest1_SP505", "StuntBest1_SP601", "StuntBest1_SP602",
     "StuntBest1_SP603", "StuntBest1_SP604", "StuntBest1_SP605", "StuntBest1_SP701", "StuntBest1_SP702",
     "StuntBest1_SP703", "StuntBest1_SP704", "StuntBest1_SP705", "StuntBest1_SP801", "StuntBest1_SP802",
     "StuntBest1_SP803", "StuntBest1_SP804", "StuntBest1_SP805"},
    {"StuntBest2_Car1",  "StuntBest2_Car2",  "StuntBest2_Car3",  "StuntBest2_Car4",  "StuntBest2_Car5",
     "StuntBest2_Car6",  "StuntBest2_Car7",  "StuntBest2_Car8",  "StuntBest2_SP101", "StuntBest2_SP102",
     "StuntBest2_SP103", "StuntBest2_SP104", "StuntBest2_SP105", "StuntBest2_SP201", "StuntBest2_SP202",
     "StuntBest2_SP203", "StuntBest2_SP204", "StuntBest2_SP205", "StuntBest2_SP301", "StuntBest2_SP302",
     "StuntBest2_SP303", "StuntBest2_SP304", "StuntBest2_SP305", "StuntBest2_SP401", "StuntBest2_SP402",
     "StuntBest2_SP403", "StuntBest2_SP404", "StuntBest2_SP405", "StuntBest2_SP501", "StuntBest2_SP502",
     "StuntBest2_SP503", "StuntBest2_SP504", "StuntBest2_SP505", "StuntBest2_SP601", "StuntBest2_SP602",
     "StuntBest2_SP603", "StuntBest2_SP604", "StuntBest2_SP605", "StuntBest2_SP701", "StuntBest2_SP702",
     "StuntBest2_SP703", "StuntBest2_SP704", "StuntBest2_SP705", "StuntBest2_SP801", "StuntBest2_SP802",
     "StuntBest2_SP803", "StuntBest2_SP804", "StuntBest2_SP805"},
    {"StuntBest3_Car1",  "StuntBest3_Car2",  "StuntBest3_Car3",  "StuntBest3_Car4",  "StuntBest3_Car5",
     "StuntBest3_Car6",  "StuntBest3_Car7",  "StuntBest3_Car8",  "StuntBest3_SP101", "StuntBest3_SP102",
     "StuntBest3_SP103", "StuntBest3_SP104", "StuntBest3_SP105", "StuntBest3_SP201", "StuntBest3_SP202",
     "StuntBest3_SP203", "StuntBest3_SP204", "StuntBest3_SP205", "StuntBest3_SP301", "StuntBest3_SP302",
     "StuntBest3_SP303", "StuntBest3_SP304", "StuntBest3_SP305", "StuntBest3_SP401", "StuntBest3_SP402",
     "StuntBest3_SP403", "StuntBest3_SP404", "StuntBest3_SP405", "StuntBest3_SP501", "StuntBest3_SP502",
     "StuntBest3_SP503", "StuntBest3_SP504", "StuntBest3_SP505", "StuntBest3_SP601", "StuntBest3_SP602",
     "StuntBest3_SP603", "StuntBest3_SP604", "StuntBest3_SP605", "StuntBest3_SP701", "StuntBest3_SP702",
     "StuntBest3_SP703", "StuntBest3_SP704", "StuntBest3_SP705", "StuntBest3_SP801", "StuntBest3_SP802",
     "StuntBest3_SP803", "StuntBest3_SP804", "StuntBest3_SP805"},
    {"StuntBest4_Car1",  "StuntBest4_Car2",  "StuntBest4_Car3",  "StuntBest4_Car4",  "StuntBest4_Car5",
     "StuntBest4_Car6",  "StuntBest4_Car7",  "StuntBest4_Car8",  "StuntBest4_SP101", "StuntBest4_SP102",
     "StuntBest4_SP103", "StuntBest4_SP104", "StuntBest4_SP105", "StuntBest4_SP201", "StuntBest4_SP202",
     "StuntBest4_SP203", "StuntBest4_SP204", "StuntBest4_SP205", "StuntBest4_SP301", "StuntBest4_SP302",
     "StuntBest4_SP303", "StuntBest4_SP304", "StuntBest4_SP305", "StuntBest4_SP401", "StuntBest4_SP402",
     "StuntBest4_SP403", "StuntBest4_SP404", "StuntBest4_SP405", "StuntBest4_SP501", "StuntBest4_SP502",
     "StuntBest4_SP503", "StuntBest4_SP504", "StuntBest4_SP505", "StuntBest4_SP601", "StuntBest4_SP602",
     "StuntBest4_SP603", "StuntBest4_SP604", "StuntBest4_SP605", "StuntBest4_SP701", "StuntBest4_SP702",
     "StuntBest4_SP703", "StuntBest4_SP704", "StuntBest4_SP705", "StuntBest4_SP801", "StuntBest4_SP802",
     "StuntBest4_SP803", "StuntBest4_SP804", "StuntBest4_SP805"},
    {"StuntBest5_Car1",  "StuntBest5_Car2",  "StuntBest5_Car3",  "StuntBest5_Car4",  "StuntBest5_Car5",
     "StuntBest5_Car6",  "StuntBest5_Car7",  "StuntBest5_Car8",  "StuntBest5_SP101", "StuntBest5_SP102",
     "StuntBest5_SP103", "StuntBest5_SP104", "StuntBest5_SP105", "StuntBest5_SP201", "StuntBest5_SP202",
     "StuntBest5_SP203", "StuntBest5_SP204", "StuntBest5_SP205", "StuntBest5_SP301", "StuntBest5_SP302",
     "StuntBest5_SP303", "StuntBest5_SP304", "StuntBest5_SP305", "StuntBest5_SP401", "StuntBest5_SP402",
     "StuntBest5_SP403", "StuntBest5_SP404", "StuntBest5_SP405", "StuntBest5_SP501", "StuntBest5_SP502",
     "StuntBest5_SP503", "StuntBest5_SP504", "StuntBest5_SP505", "StuntBest5_SP601", "StuntBest5_SP602",
     "StuntBest5_SP603", "StuntBest5_SP604", "StuntBest5_SP605", "StuntBest5_SP701", "StuntBest5_SP702",
     "StuntBest5_SP703", "StuntBest5_SP704", "StuntBest5_SP705", "StuntBest5_SP801", "StuntBest5_SP802",
     "StuntBest5_SP803", "StuntBest5_SP804", "StuntBest5_SP805"},
    {"StuntBest6_Car1",  "StuntBest6_Car2",  "StuntBest6_Car3",  "StuntBest6_Car4",  "StuntBest6_Car5",
     "StuntBest6_Car6",  "StuntBest6_Car7",  "StuntBest6_Car8",  "StuntBest6_SP101", "StuntBest6_SP102",
     "StuntBest6_SP103", "StuntBest6_SP104", "StuntBest6_SP105", "StuntBest6_SP201", "StuntBest6_SP202",
     "StuntBest6_SP203", "StuntBest6_SP204", "StuntBest6_SP205", "StuntBest6_SP301", "StuntBest6_SP302",
     "StuntBest6_SP303", "StuntBest6_SP304", "StuntBest6_SP305", "StuntBest6_SP401", "StuntBest6_SP402",
     "StuntBest6_SP403", "StuntBest6_SP404", "StuntBest6_SP405", "StuntBest6_SP501", "StuntBest6_SP502",
     "StuntBest6_SP503", "StuntBest6_SP504", "StuntBest6_SP505", "StuntBest6_SP601", "StuntBest6_SP602",
     "StuntBest6_SP603", "StuntBest6_SP604", "StuntBest6_SP605", "StuntBest6_SP701", "StuntBest6_SP702",
     "StuntBest6_SP703", "StuntBest6_SP704", "StuntBest6_SP705", "StuntBest6_SP801", "StuntBest6_SP802",
     "StuntBest6_SP803", "StuntBest6_SP804", "StuntBest6_SP805"},
    {"StuntBest7_Car1",  "StuntBest7_Car2",  "StuntBest7_Car3",  "StuntBest7_Car4",  "StuntBest7_Car5",
     "StuntBest7_Car6",  "StuntBest7_Car7",  "StuntBest7_Car8",  "StuntBest7_SP101", "StuntBest7_SP102",
     "StuntBest7_SP103", "StuntBest7_SP104", "StuntBest7_SP105", "StuntBest7_SP201", "StuntBest7_SP202",
     "StuntBest7_SP203", "StuntBest7_SP204", "StuntBest7_SP205", "StuntBest7_SP301", "StuntBest7_SP302",
     "StuntBest7_SP303", "StuntBest7_SP304", "StuntBest7_SP305", "StuntBest7_SP401", "StuntBest7_SP402",
     "StuntBest7_SP403", "StuntBest7_SP404", "StuntBest7_SP405", "StuntBest7_SP501", "StuntBest7_SP502",
     "StuntBest7_SP503", "StuntBest7_SP504", "StuntBest7_SP505", "StuntBest7_SP601", "StuntBest7_SP602",
     "StuntBest7_SP603", "StuntBest7_SP604", "StuntBest7_SP605", "StuntBest7_SP701", "StuntBest7_SP702",
     "StuntBest7_SP703", "StuntBest7_SP704", "StuntBest7_SP705", "StuntBest7_SP801", "StuntBest7_SP802",
     "StuntBest7_SP803", "StuntBest7_SP804", "StuntBest7_SP805"},
    {"StuntBest8_Car1",  "StuntBest8_Car2",  "StuntBest8_Car3",  "StuntBest8_Car4",  "StuntBest8_Car5",
     "StuntBest8_Car6",  "StuntBest8_Car7",  "StuntBest8_Car8",  "StuntBest8_SP101", "StuntBest8_SP102",
     "StuntBest8_SP103", "StuntBest8_SP104", "StuntBest8_SP105", "StuntBest8_SP201", "StuntBest8_SP202",
     "StuntBest8_SP203", "StuntBest8_SP204", "StuntBest8_SP205", "StuntBest8_SP301", "StuntBest8_SP302",
     "StuntBest8_SP303", "StuntBest8_SP304", "StuntBest8_SP305", "StuntBest8_SP401", "StuntBest8_SP402",
     "StuntBest8_SP403", "StuntBest8_SP404", "StuntBest8_SP405", "StuntBest8_SP501", "StuntBest8_SP502",
     "StuntBest8_SP503", "StuntBest8_SP504", "StuntBest8_SP505", "StuntBest8_SP601", "StuntBest8_SP602",
     "StuntBest8_SP603", "StuntBest8_SP604", "StuntBest8_SP605", "StuntBest8_SP701", "StuntBest8_SP702",
     "StuntBest8_SP703", "StuntBest8_SP704", "StuntBest8_SP705", "StuntBest8_SP801", "StuntBest8_SP802",
     "StuntBest8_SP803", "StuntBest8_SP804", "StuntBest8_SP805"},
    {"StuntBest9_Car1",  "StuntBest9_Car2",  "StuntBest9_Car3",  "StuntBest9_Car4",  "StuntBest9_Car5",
     "StuntBest9_Car6",  "StuntBest9_Car7",  "StuntBest9_Car8",  "StuntBest9_SP101", "StuntBest9_SP102",
     "StuntBest9_SP103", "StuntBest9_SP104", "StuntBest9_SP105", "StuntBest9_SP201", "StuntBest9_SP202",
     "StuntBest9_SP203", "StuntBest9_SP204", "StuntBest9_SP205", "StuntBest9_SP301", "StuntBest9_SP302",
     "StuntBest9_SP303", "StuntBest9_SP304", "StuntBest9_SP305", "StuntBest9_SP401", "StuntBest9_SP402",
     "StuntBest9_SP403", "StuntBest9_SP404", "StuntBest9_SP405", "StuntBest9_SP501", "StuntBest9_SP502",
     "StuntBest9_SP503", "StuntBest9_SP504", "StuntBest9_SP505", "StuntBest9_SP601", "StuntBest9_SP602",
     "StuntBest9_SP603", "StuntBest9_SP604", "StuntBest9_SP605", "StuntBest9_SP701", "StuntBest9_SP702",
     "StuntBest9_SP703", "StuntBest9_SP704", "StuntBest9_SP705", "StuntBest9_SP801", "StuntBest9_SP802",
     "StuntBest9_SP803", "StuntBest9_SP804", "StuntBest9_SP805"},
}};

// The slot of a garage car (index 0..7) or of special car (brand, variant);
// -1 for a car outside the tables.
constexpr int StuntCarSlot(int brand, int variant, int garageIndex) {
    // Brand 0 stands for a garage car; the variant is ignored and the index is already the slot,
    // so (0, 3, 5) gives 5, the column of Car6 (the index counts from 0, the key names from 1). An
    // index of 8 must not pass through: slot 8 is the first special car, and the garage car's time
    // would be filed under SP101.
    if (brand == 0) return garageIndex >= 0 && garageIndex < kGarageCars ? garageIndex : -1;
    // From here on garageIndex plays no part. Brand and variant count from 1, and each needs its
    // own check before the formula, because a bad variant can still land on a valid slot: (1, 6)
    // would compute 13, which belongs to brand 2, variant 1. Negative brands are turned away here
    // too, as the line above takes only 0.
    if (brand < 1 || brand > kBrands || variant < 1 || variant > kVariants) return -1;
    // Each brand takes a block of five columns after the eight garage cars. Brand 2, variant 3
    // gives 8 + 1 * 5 + 2 = 15, the SP203 column; the first special car (1, 1) gives 8, and the
    // last (8, 5) gives 8 + 35 + 4 = 47, the final column.
    return kGarageCars + (brand - 1) * kVariants + (variant - 1);
}

// Gives nullptr when the course or the slot is outside the table; test for it before making a
// std::string of the result, since building one from a null pointer is undefined. Otherwise the
// pointer is to a string literal, which lives as long as the program and is never freed. Course 2
// with slot 15 gives "StuntBest2_SP203".
constexpr const char* StuntCarBestKey(int course, int slot) {
    // The -1 of StuntCarSlot ends here, so its result can be passed in as it is. The test has to
    // come before the indexing: operator[] of std::array need not check its range at run time, and
    // course 10 or slot 48 would read past the table.
    if (course < 0 || course >= kStuntCourses || slot < 0 || slot >= kStuntCarSlots) return nullptr;
    // Course first, slot second. Both are plain ints, so swapped arguments compile, and small ones
    // pass the range check as well: (3, 5) is course 3 with Car6, while (5, 3) is course 5 with
    // Car4.
    return StuntCarBest[course][slot];
}

}  // namespace ct::keys
