#pragma once
// The video-only ad network, offline: placements (from "video.placements")
// load after a short real-time delay once the network is initialised, and a
// shown placement loads again when its show is over. A show plays a house
// video with a countdown and a skip button and answers through the caller's
// result callback on the main thread: finished when watched to the end,
// skipped when skipped, failed when it could not play (placement not ready,
// another video on screen, or no network at the moment of the show).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace ct {

class AdServiceOverlay;

enum class ShowResult { Failed = 0, Skipped, Finished };
const char* ToString(ShowResult result);

class VideoAdService : public EngineSystem {
public:
    struct ShowOptions {
        std::function<void(ShowResult)> resultCallback;
    };

    static VideoAdService& Get();

    // Whether the network runs on this platform (it does on desktop).
    static bool isSupported() { return true; }
    bool isInitialized() const { return initialized_; }
    // Throws std::invalid_argument for an empty game id.
    void Initialize(const std::string& gameId);
    const std::string& gameId() const { return gameId_; }

    // The default placement ("video.defaultPlacement") or a named one.
    bool IsReady() const;
    bool IsReady(const std::string& placementId) const;
    void Show();
    void Show(const std::string& placementId);
    void Show(const std::string& placementId, ShowOptions options);

    int loadRequests(const std::string& placementId) const;
    int shows() const { return shows_; }

    void BeginFrame() override;
    void SceneUnloading(Scene& scene) override;

private:
    VideoAdService();
    ~VideoAdService() override;

    enum class State { Loading, Ready, Failed, Showing };
    struct Placement {
        std::string id;
        State state = State::Loading;
        double due = 0;
        int requests = 0;
    };
    Placement* Find(const std::string& id);
    const Placement* Find(const std::string& id) const;
    void Load(Placement& p);
    void Ended(const std::string& placementId, ShowResult result, const std::function<void(ShowResult)>& callback);

    bool initialized_ = false;
    std::string gameId_;
    std::vector<Placement> placements_;
    Ref<AdServiceOverlay> overlay_;
    int shows_ = 0;
};

}  // namespace ct
