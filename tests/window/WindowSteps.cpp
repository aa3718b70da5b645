/*
 * Builds test actions as closures that return true once done, and runs them in order from the
 * window's after-frame hook. Waits and clicks share since_, the frame on which the current one
 * began, where -1 means not started. That works because one step runs at a time and each puts -1
 * back as it finishes. Closures that hold this need the Steps object to outlive the run.
 */
#include "WindowSteps.h"

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/WindowFrontEnd.h"
#include "support/Harness.h"

namespace ct::windowtest {

Steps::Step Steps::Wait(int frames) {
    return [this, frames](WindowFrame& f) {
        // Counted from the first try: Wait(3) first tried on frame 10 is done on frame 13.
        if (since_ < 0) since_ = f.frame();
        if (f.frame() < since_ + frames) return false;
        since_ = -1;
        return true;
    };
}

Steps::Step Steps::Click(const std::string& path) {
    return [this, path](WindowFrame& f) {
        const Vec2 at = RectOf(path).Center();
        if (since_ < 0) {
            WindowFrame::PushMouseButton(at, true);
            since_ = f.frame();
            return false;
        }
        if (f.frame() < since_ + 2) return false;
        WindowFrame::PushMouseButton(at, false);
        since_ = -1;
        return true;
    };
}

Steps::Step Steps::Shoot(const std::string& name) {
    return [this, name](WindowFrame& f) {
        shots[name] = f.Capture();
        std::string err;
        f.Save(ShotDir() / (name + ".png"), err);
        return true;
    };
}

Steps::Step Steps::Note(const std::string& key, std::function<std::string()> read) {
    return [this, key, read](WindowFrame&) {
        seen[key] = read();
        return true;
    };
}

Steps::Step Steps::Do(std::function<void()> act) {
    return [act](WindowFrame&) {
        act();
        return true;
    };
}

Steps::Step Steps::SceneIs(const std::string& name) {
    return [name](WindowFrame&) { return Engine::Get().sceneManager().activeSceneName() == name; };
}

Steps::Step Steps::Until(std::function<bool()> done) {
    return [done](WindowFrame&) { return done(); };
}

bool Steps::Run(Harness& h, std::vector<Step> steps) {
    size_t at = 0;
    WindowOptions o = TestWindow(h.dataDir());
    // Finished steps follow each other within one frame; the first to return false is tried again
    // after the next. Frame 3000 ends a stuck run, leaving at below the step count.
    o.afterFrame = [&](WindowFrame& f) {
        while (at < steps.size() && steps[at](f)) ++at;
        return at < steps.size() && f.frame() < 3000;
    };
    EXPECT_EQ(RunWindow(o), 0);
    EXPECT_EQ(at, steps.size()) << "stuck at step " << at;
    return at == steps.size();
}

}  // namespace ct::windowtest
