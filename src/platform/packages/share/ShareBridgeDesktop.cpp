/*
 * Plays the part of the Android intent calls on desktop with a table of numbered entries. A caller
 * makes an intent, fills in action, type and extras, may wrap it in a chooser, and passes it with
 * an activity handle to StartActivity, which does the real work: clipboard, log and on-screen
 * note. Each handle is checked for existence and kind before use, and a wrong one throws. Entries
 * stay in the table until Release.
 */
#include "platform/packages/share/ShareBridgeDesktop.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/packages/ads/ServiceSettings.h"
#include "platform/packages/share/Clipboard.h"
#include "platform/packages/share/ShareBridgeNote.h"

namespace ct {

namespace {
constexpr const char* kIntentClass = "android.content.Intent";
constexpr const char* kActionSend = "android.intent.action.SEND";
constexpr const char* kActionChooser = "android.intent.action.CHOOSER";
constexpr const char* kExtraText = "android.intent.extra.TEXT";
constexpr const char* kPlainText = "text/plain";

// The intent class's static strings this bridge knows.
const std::map<std::string, std::string>& IntentStatics() {
    static const std::map<std::string, std::string> table = {
        {"ACTION_SEND", kActionSend},
        {"ACTION_CHOOSER", kActionChooser},
        {"EXTRA_TEXT", kExtraText},
    };
    return table;
}

// The intent class is the only one that exists here; any other name throws before an entry is
// added.
void ExpectIntentClass(const std::string& className) {
    if (className != kIntentClass) throw std::invalid_argument("class not found: " + className);
}
}  // namespace

ShareBridgeDesktop::Entry ShareBridgeDesktop::Of(Kind kind) {
    Entry e;
    e.kind = kind;
    return e;
}

ShareBridge::ObjectId ShareBridgeDesktop::Add(Entry e) {
    // Ids count up from 1 and are not reused after Release, so 0 stays free for "no object" and a
    // stale handle fails the lookup instead of reaching a newer object.
    const ObjectId id = next_++;
    objects_.emplace(id, std::move(e));
    return id;
}

// The returned reference points into the map and stays valid while other entries are added, until
// this one is released.
ShareBridgeDesktop::Entry& ShareBridgeDesktop::Expect(ObjectId id, Kind kind, const char* what) {
    auto it = objects_.find(id);
    if (it == objects_.end() || it->second.kind != kind)
        throw std::invalid_argument(std::string("not ") + what + ": object " + std::to_string(id));
    return it->second;
}

ShareBridge::ObjectId ShareBridgeDesktop::NewObject(const std::string& className) {
    ExpectIntentClass(className);
    return Add(Of(Kind::Intent));
}

ShareBridge::ObjectId ShareBridgeDesktop::ClassHandle(const std::string& className) {
    ExpectIntentClass(className);
    return Add(Of(Kind::IntentClass));
}

std::string ShareBridgeDesktop::GetStaticString(ObjectId classHandle, const std::string& field) {
    Expect(classHandle, Kind::IntentClass, "a class");
    auto it = IntentStatics().find(field);
    if (it == IntentStatics().end()) throw std::invalid_argument("no static field " + field);
    return it->second;
}

void ShareBridgeDesktop::SetAction(ObjectId intent, const std::string& action) {
    Expect(intent, Kind::Intent, "an intent").action = action;
}

void ShareBridgeDesktop::SetType(ObjectId intent, const std::string& mimeType) {
    Expect(intent, Kind::Intent, "an intent").type = mimeType;
}

void ShareBridgeDesktop::PutExtra(ObjectId intent, const std::string& key, const std::string& value) {
    // A repeated key replaces the earlier value.
    Expect(intent, Kind::Intent, "an intent").extras[key] = value;
}

// Each call adds a fresh entry, so each returned handle needs its own Release.
ShareBridge::ObjectId ShareBridgeDesktop::CurrentActivity() { return Add(Of(Kind::Activity)); }

// The note says what happened in its own words, so the chooser's title
// goes nowhere.
ShareBridge::ObjectId ShareBridgeDesktop::CreateChooser(ObjectId intentClass, ObjectId intent, const std::string&) {
    Expect(intentClass, Kind::IntentClass, "a class");
    Expect(intent, Kind::Intent, "an intent");
    Entry chooser = Of(Kind::Intent);
    chooser.action = kActionChooser;
    // The chooser holds the wrapped intent's id, not a copy. That intent must not be released
    // before StartActivity, and changes made to it in between still count.
    chooser.target = intent;
    return Add(std::move(chooser));
}

void ShareBridgeDesktop::StartActivity(ObjectId activity, ObjectId intent) {
    Expect(activity, Kind::Activity, "an activity");
    const Entry* send = &Expect(intent, Kind::Intent, "an intent");
    // Only one layer is unwrapped: a chooser around another chooser fails the action test below
    // and throws.
    if (send->action == kActionChooser) send = &Expect(send->target, Kind::Intent, "an intent");
    auto text = send->extras.find(kExtraText);
    // Action, type and text must all match before anything happens, so a rejected intent leaves
    // the clipboard, log and note untouched.
    if (send->action != kActionSend || send->type != kPlainText || text == send->extras.end())
        throw std::runtime_error("no activity found to handle the intent");

    // A refusal is only logged; the share goes on and the note still opens.
    if (!Clipboard::SetText(text->second)) Log::Warning("share: the clipboard did not take the text");
    Log::Info("Share: " + text->second);
    // A second share while the note is up replaces its text and restarts its time, so notes do not
    // pile up. A closed or vanished one is replaced by a new note.
    if (ShareBridgeNote* open = note_.get(); open && !open->closed()) {
        open->SetContent(text->second);
        return;
    }
    note_ = ShareBridgeNote::Open(text->second);
}

// An unknown or already released id is ignored, unlike in the other calls, which throw.
void ShareBridgeDesktop::Release(ObjectId object) { objects_.erase(object); }

std::string ShareBridgeDesktop::ApplicationId() { return ServiceSettings::Get().GetString("app.id"); }

}  // namespace ct
