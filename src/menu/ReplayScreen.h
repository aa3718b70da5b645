#pragma once
// The menu's list of saved runs (Play, then Replays): a page of rows, each
// saying what the run was (course or mission, time, car, how it ended) and
// playing it when pressed. A file that cannot be played shows as such, with
// the reason on the status line when pressed; it is never loaded.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"
#include "platform/lang/Phrase.h"
#include "stunt/replay/ReplayLibrary.h"

namespace ct {

class ReplayScreen : public Behaviour {
public:
    static void Describe(Schema<ReplayScreen>& s);
    static constexpr int kRows = 8;

    Ref<GameObject> Panel, ModeScreen;

    void Open();
    void Close();
    void Play(int row);
    void NextPage();
    void PreviousPage();

    // What a row says for a saved run.
    static Phrase Caption(const ReplayLibrary::Entry& entry);
    int page() const { return page_; }
    size_t entries() const { return entries_.size(); }

private:
    void ShowPage();
    void Status(Phrase line);
    int Pages() const;

    std::vector<ReplayLibrary::Entry> entries_;
    int page_ = 0;
};

}  // namespace ct
