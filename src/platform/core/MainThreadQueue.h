#pragma once
// Work finished on another thread posts its continuation here; the engine
// runs them on the main thread once per frame.
#include <functional>
#include <mutex>
#include <vector>

namespace ct {

class MainThreadQueue {
public:
    void Post(std::function<void()> fn);
    void Drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> items_;
};

}  // namespace ct
