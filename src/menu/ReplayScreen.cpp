/*
 * Lists the saved runs a page at a time and starts the one pressed. Open reads the list into
 * entries_ and ShowPage fills the rows from it; the row number and page_ together give the entry,
 * in ShowPage and Play alike. Play leaves the run with ReplaySession before it asks for the scene.
 */
#include "menu/ReplayScreen.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Activation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/lang/Phrase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "stunt/StuntManager.h"
#include "stunt/replay/ReplaySession.h"

namespace ct {
namespace {

Phrase Ending(ReplayFile::Outcome o) {
    switch (o) {
        case ReplayFile::Outcome::Finished: return Say("finished");
        case ReplayFile::Outcome::Failed: return Say("off the course");
        default: return Say("not finished");
    }
}

Phrase Car(const ReplayFile& r) {
    // Brand 0 stands for a garage car, whose index counts from 0, so index 2 reads as 3.
    if (r.carBrand == 0) return Say("garage car {0}").Num(r.carGarage + 1);
    // Joined as text with a 0 between: brand 3, variant 2 reads 302.
    return Say("special car {0}").Name(std::to_string(r.carBrand) + "0" + std::to_string(r.carVariant));
}

}  // namespace

void ReplayScreen::Describe(Schema<ReplayScreen>& s) {
    s.field("Panel", &ReplayScreen::Panel)
        .field("ModeScreen", &ReplayScreen::ModeScreen)
        .method("Open", &ReplayScreen::Open)
        .method("Close", &ReplayScreen::Close)
        .method("Play", &ReplayScreen::Play)
        .method("NextPage", &ReplayScreen::NextPage)
        .method("PreviousPage", &ReplayScreen::PreviousPage);
}

Phrase ReplayScreen::Caption(const ReplayLibrary::Entry& e) {
    if (!e.run) return Say("{0}: cannot be played").Name(e.file.filename().string());
    const ReplayFile& r = *e.run;
    // A story drive shows the car's path only: the city around it is live.
    Phrase what = r.kind == ReplayFile::Kind::Story ? Say("Story mission {0} (the car's path)").Num(r.course + 1)
                                                    : Say("Stunt course {0}").Num(r.course + 1);
    // Both patterns take the same four values in the same order, so one chain of calls fills
    // either.
    Phrase line = e.best ? Say("BEST  {0}   {1}   {2}   {3}") : Say("{0}   {1}   {2}   {3}");
    return line.Part(std::move(what)).Name(StuntManager::Clock(r.seconds)).Part(Car(r)).Part(Ending(r.outcome));
}

void ReplayScreen::Open() {
    entries_ = ReplayLibrary::List();
    page_ = 0;
    SetActive(Panel, true);
    SetActive(ModeScreen, false);
    // The empty phrase wipes a message left from an earlier visit.
    Status(entries_.empty() ? Say("No saved runs yet: finish a stunt course and it is kept here.") : Phrase());
    ShowPage();
}

void ReplayScreen::Close() {
    SetActive(Panel, false);
    SetActive(ModeScreen, true);
}

// Rounds up: 16 runs give 23 / 8 = 2 pages, 17 give 24 / 8 = 3. With no runs it is still 1, so the
// last page number is never negative.
int ReplayScreen::Pages() const { return std::max(1, static_cast<int>((entries_.size() + kRows - 1) / kRows)); }

void ReplayScreen::NextPage() {
    // Stops at the last page instead of going round.
    page_ = std::min(page_ + 1, Pages() - 1);
    ShowPage();
}

void ReplayScreen::PreviousPage() {
    page_ = std::max(page_ - 1, 0);
    ShowPage();
}

void ReplayScreen::ShowPage() {
    for (int i = 0; i < kRows; ++i) {
        GameObject* row = gameObject().FindChild("Row" + std::to_string(i));
        if (!row) continue;
        const size_t index = static_cast<size_t>(page_ * kRows + i);
        // With 10 runs, page 1 shows entries 8 and 9 in its first two rows and hides the other
        // six.
        row->SetActive(index < entries_.size());
        if (index < entries_.size())
            if (Image* img = row->GetComponent<Image>()) img->SetCaption(Caption(entries_[index]));
    }
    for (const char* name : {"Previous", "NextPage"})
        if (GameObject* b = gameObject().FindChild(name)) b->SetActive(Pages() > 1);
}

void ReplayScreen::Status(Phrase line) {
    if (GameObject* go = gameObject().FindChild("Status"))
        if (Text* t = go->GetComponent<Text>()) t->Set(std::move(line));
}

void ReplayScreen::Play(int row) {
    const long index = static_cast<long>(page_) * kRows + row;
    // The row is checked as well as the index, since a wrong row can still hit a run on another
    // page: row 9 on page 0 would be entry 9, and row -1 on page 1 entry 7.
    if (row < 0 || row >= kRows || index >= static_cast<long>(entries_.size())) {
        Log::Warning("replays: row " + std::to_string(row) + " of page " + std::to_string(page_ + 1) +
                     " shows no run; nothing played");
        return;
    }
    const ReplayLibrary::Entry& e = entries_[static_cast<size_t>(index)];
    if (!e.run) {
        Status(Phrase(e.problem));  // the reader's reason, as it gives it
        Log::Warning(e.problem);
        return;
    }
    ReplaySession::Begin(*e.run, e.file);
    // The time scale outlasts the menu, so it is put back to normal speed before the replay's
    // scene loads.
    Time::timeScale = 1;
    Engine::Get().sceneManager().LoadSceneAsync(e.run->scene);
}

}  // namespace ct
