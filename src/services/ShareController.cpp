/*
 * Builds the store link and hands it to the platform's share sheet as plain text. A press enters
 * through ShareMessage, which starts ShareTextRoutine on the controller held in `instance`. The
 * routine opens the chooser and keeps `isProcessing` raised until the focus is back, which is what
 * turns later presses away.
 */
#include "services/ShareController.h"

#include <exception>
#include <vector>

#include "platform/core/Log.h"
#include "platform/packages/ads/ServiceSettings.h"
#include "platform/packages/share/ShareBridge.h"

namespace ct {

void ShareController::Describe(Schema<ShareController>&) {}

namespace {

constexpr const char* kIntentClass = "android.content.Intent";
constexpr const char* kActionSendField = "ACTION_SEND";
constexpr const char* kExtraTextField = "EXTRA_TEXT";
constexpr const char* kPlainText = "text/plain";
constexpr const char* kChooserTitle = "Share";
constexpr const char* kListingPath = "/store/apps/details?id=";

// The identifier comes from the platform; whatever it holds must stay one
// query value and never reshape the link.
std::string EncodeQueryValue(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep the shift below in 0 to 15; a negative char would index outside `hex`.
    // For example '&' is 0x26, so "a&b" becomes "a%26b".
    for (unsigned char c : value) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Lets go of every platform object a share made, however it ended.
class HeldObjects {
public:
    explicit HeldObjects(ShareBridge& bridge) : bridge_(bridge) {}
    // Each release has its own try, so one failure does not keep the remaining objects from being
    // released, and nothing is thrown out of the destructor.
    ~HeldObjects() {
        for (auto id : ids_) {
            try {
                bridge_.Release(id);
            } catch (...) {
            }
        }
    }
    ShareBridge::ObjectId operator()(ShareBridge::ObjectId id) {
        ids_.push_back(id);
        return id;
    }

private:
    ShareBridge& bridge_;
    std::vector<ShareBridge::ObjectId> ids_;
};

}  // namespace

void ShareController::Awake() { instance = this; }

void ShareController::OnDisable() {
    // Hiding the controller ends the share routine with it; a share that can
    // never finish must not block every later press.
    isProcessing = false;
}

void ShareController::OnApplicationFocus(bool focus) { isFocus = focus; }

std::string ShareController::StoreLink() {
    // kListingPath begins with a slash, so slashes at the end of the host are dropped to avoid a
    // double one.
    std::string host = ServiceSettings::Get().GetString("share.storeHost");
    while (!host.empty() && host.back() == '/') host.pop_back();
    std::string id;
    try {
        // If this throws, the link is still built and simply ends in "id=".
        id = ShareBridge::Current().ApplicationId();
    } catch (const std::exception& e) {
        Log::Warning(std::string("share: no application id: ") + e.what());
    }
    return host + kListingPath + EncodeQueryValue(id);
}

void ShareController::ShareMessage() {
    ShareController* c = instance.get();
    if (!c) {
        Log::Warning("share: this scene has no ShareController");
        return;
    }
    if (c->isProcessing) return;
    c->StartRoutine(c->ShareTextRoutine(StoreLink()));
}

Routine ShareController::ShareTextRoutine(std::string content) {
    isProcessing = true;
    co_await EndOfFrame();
    StartChooser(content);
    // The focus may still be true just after the chooser starts, and the wait below would then end
    // at once. Real time keeps this second independent of the time scale.
    co_await WaitRealtime(1);
    co_await Until([this] { return isFocus; });
    isProcessing = false;
}

void ShareController::StartChooser(const std::string& content) {
    ShareBridge& bridge = ShareBridge::Current();
    try {
        // Declared inside the try, so the objects gathered so far are released before the handler
        // runs.
        HeldObjects held(bridge);
        const auto intentClass = held(bridge.ClassHandle(kIntentClass));
        const auto intent = held(bridge.NewObject(kIntentClass));
        bridge.SetAction(intent, bridge.GetStaticString(intentClass, kActionSendField));
        bridge.SetType(intent, kPlainText);
        bridge.PutExtra(intent, bridge.GetStaticString(intentClass, kExtraTextField), content);
        const auto activity = held(bridge.CurrentActivity());
        const auto chooser = held(bridge.CreateChooser(intentClass, intent, kChooserTitle));
        bridge.StartActivity(activity, chooser);
    } catch (const std::exception& e) {
        // Nothing is shown to the player; the press simply did not share.
        Log::Warning(std::string("share: ") + e.what());
    }
}

}  // namespace ct
