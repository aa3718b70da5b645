#include "menu/ReplayScreen.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Activation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "stunt/StuntManager.h"
#include "stunt/replay/ReplaySession.h"

namespace ct {
namespace {

const char* Ending(ReplayFile::Outcome o) {
    switch (o) {
        case ReplayFile::Outcome::Finished: return "finished";
        case ReplayFile::Outcome::Failed: return "off the course";
        default: return "not finished";
    }
}

std::string Car(const ReplayFile& r) {
    if (r.carBrand == 0) return "garage car " + std::to_string(r.carGarage + 1);
    return "special car " + std::to_string(r.carBrand) + "0" + std::to_string(r.carVariant);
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

std::string ReplayScreen::Caption(const ReplayLibrary::Entry& e) {
    if (!e.run) return e.file.filename().string() + ": cannot be played";
    const ReplayFile& r = *e.run;
    const std::string what = r.kind == ReplayFile::Kind::Story ? "Story mission " + std::to_string(r.course + 1)
                                                               : "Stunt course " + std::to_string(r.course + 1);
    return (e.best ? "BEST  " : "") + what + "   " + StuntManager::Clock(r.seconds) + "   " + Car(r) + "   " +
           Ending(r.outcome);
}

void ReplayScreen::Open() {
    entries_ = ReplayLibrary::List();
    page_ = 0;
    SetActive(Panel, true);
    SetActive(ModeScreen, false);
    Status(entries_.empty() ? "No saved runs yet: finish a stunt course and it is kept here." : "");
    ShowPage();
}

void ReplayScreen::Close() {
    SetActive(Panel, false);
    SetActive(ModeScreen, true);
}

int ReplayScreen::Pages() const { return std::max(1, static_cast<int>((entries_.size() + kRows - 1) / kRows)); }

void ReplayScreen::NextPage() {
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
        row->SetActive(index < entries_.size());
        if (index < entries_.size())
            if (Image* img = row->GetComponent<Image>()) img->caption = Caption(entries_[index]);
    }
    for (const char* name : {"Previous", "NextPage"})
        if (GameObject* b = gameObject().FindChild(name)) b->SetActive(Pages() > 1);
}

void ReplayScreen::Status(const std::string& line) {
    if (GameObject* go = gameObject().FindChild("Status"))
        if (Text* t = go->GetComponent<Text>()) t->text = line;
}

void ReplayScreen::Play(int row) {
    const long index = static_cast<long>(page_) * kRows + row;
    if (row < 0 || row >= kRows || index >= static_cast<long>(entries_.size())) {
        Log::Warning("replays: row " + std::to_string(row) + " of page " + std::to_string(page_ + 1) +
                     " shows no run; nothing played");
        return;
    }
    const ReplayLibrary::Entry& e = entries_[static_cast<size_t>(index)];
    if (!e.run) {
        Status(e.problem);
        Log::Warning(e.problem);
        return;
    }
    if (e.run->kind != ReplayFile::Kind::Stunt) {
        Status(e.file.filename().string() + ": story drives are kept, but only stunt runs play back yet");
        return;
    }
    ReplaySession::Begin(*e.run, e.file);
    Time::timeScale = 1;
    Engine::Get().sceneManager().LoadSceneAsync(e.run->scene);
}

}  // namespace ct
