#pragma once
// The fresh-save block the main menu writes the first time it starts.
// "OneTime" goes last, so a run that dies half-way seeds again next time
// instead of leaving a half-seeded save marked as done.
namespace ct {

class PreferencesStore;

class FirstRunSeeding {
public:
    // Seeds the store unless "OneTime" already reads 1; true when it seeded.
    static bool Run(PreferencesStore& prefs);
};

}  // namespace ct
