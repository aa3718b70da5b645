#pragma once
// The send-intent operations a share needs from the platform, by the
// platform's own class and member names. Objects on the far side are named
// by handles; 0 is no object. Failing operations throw, as the platform's
// own calls do. Without an installed platform bridge the desktop one serves.
#include <string>

namespace ct {

class ShareBridge {
public:
    using ObjectId = int;

    virtual ~ShareBridge() = default;

    // An object of a class made with no constructor arguments, and a handle
    // on the class itself for its static fields and methods.
    virtual ObjectId NewObject(const std::string& className) = 0;
    virtual ObjectId ClassHandle(const std::string& className) = 0;
    virtual std::string GetStaticString(ObjectId classHandle, const std::string& field) = 0;
    virtual void SetAction(ObjectId intent, const std::string& action) = 0;
    virtual void SetType(ObjectId intent, const std::string& mimeType) = 0;
    virtual void PutExtra(ObjectId intent, const std::string& key, const std::string& value) = 0;
    // The running game's activity.
    virtual ObjectId CurrentActivity() = 0;
    virtual ObjectId CreateChooser(ObjectId intentClass, ObjectId intent, const std::string& title) = 0;
    virtual void StartActivity(ObjectId activity, ObjectId intent) = 0;
    // Lets go of an object handed out above.
    virtual void Release(ObjectId object) = 0;
    // The installed application's identifier (its package name).
    virtual std::string ApplicationId() = 0;

    static ShareBridge& Current();
    // Null puts the desktop bridge back.
    static void Install(ShareBridge* bridge);
};

}  // namespace ct
