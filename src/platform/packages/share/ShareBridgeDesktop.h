#pragma once
// The share bridge on desktop, where no share sheet of the system exists: a
// plain-text send puts the text on the clipboard, writes it to the log and
// shows a short note that it was copied. The player pastes it wherever they
// like; the game keeps the focus (a real window reports its own focus
// changes). Nothing is ever run: the text only travels as data.
#include <map>
#include <string>

#include "platform/core/Ref.h"
#include "platform/packages/share/ShareBridge.h"

namespace ct {

class ShareBridgeNote;

class ShareBridgeDesktop : public ShareBridge {
public:
    ObjectId NewObject(const std::string& className) override;
    ObjectId ClassHandle(const std::string& className) override;
    std::string GetStaticString(ObjectId classHandle, const std::string& field) override;
    void SetAction(ObjectId intent, const std::string& action) override;
    void SetType(ObjectId intent, const std::string& mimeType) override;
    void PutExtra(ObjectId intent, const std::string& key, const std::string& value) override;
    ObjectId CurrentActivity() override;
    ObjectId CreateChooser(ObjectId intentClass, ObjectId intent, const std::string& title) override;
    void StartActivity(ObjectId activity, ObjectId intent) override;
    void Release(ObjectId object) override;
    std::string ApplicationId() override;

    size_t liveObjects() const { return objects_.size(); }

private:
    enum class Kind { IntentClass, Intent, Activity };
    struct Entry {
        Kind kind = Kind::Intent;
        std::string action;
        std::string type;
        std::map<std::string, std::string> extras;
        ObjectId target = 0;  // the intent a chooser wraps
    };
    static Entry Of(Kind kind);
    ObjectId Add(Entry e);
    Entry& Expect(ObjectId id, Kind kind, const char* what);

    std::map<ObjectId, Entry> objects_;
    ObjectId next_ = 1;
    Ref<ShareBridgeNote> note_;
};

}  // namespace ct
