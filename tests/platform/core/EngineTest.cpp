// The object model: lifecycle order, frame order, routines, invokes,
// destroy, references and instantiate.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Schema.h"
#include "platform/core/Time.h"
#include "support/Harness.h"
#include "support/TestTypes.h"

namespace ct {
namespace {

// One log shared by the probes, tickers, systems and routines below, so a test can compare the
// order of calls across all of them. The fixture empties it before each test.
std::vector<std::string> g_events;

// Logs its lifecycle calls with its label in front. The per-frame calls are logged without a label
// and only while logFrames is on, so lifecycle tests can run frames without filling the log.
class Probe : public Behaviour {
public:
    // Invoke looks methods up by the names given here, which is why "NoSuchMethod" is refused
    // further down. The three fields are the ones the instantiate test expects to find carried
    // over into a copy.
    static void Describe(Schema<Probe>& s) {
        s.field("label", &Probe::label)
            .field("other", &Probe::other)
            .field("peer", &Probe::peer)
            .method("Ping", &Probe::Ping)
            .method("Count", &Probe::Count);
    }
    std::string label = "p";
    Ref<GameObject> other;
    Ref<Probe> peer;
    int pings = 0;
    bool logFrames = false;

    void Awake() override { g_events.push_back(label + ".Awake"); }
    void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
    void Start() override { g_events.push_back(label + ".Start"); }
    void Update() override {
        if (logFrames) g_events.push_back("Update");
    }
    void FixedUpdate() override {
        if (logFrames) g_events.push_back("FixedUpdate");
    }
    void LateUpdate() override {
        if (logFrames) g_events.push_back("LateUpdate");
    }
    void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
    void Ping() { ++pings; }
    void Count() { ++pings; }
};

// Writes its label each frame it is updated.
class Ticker : public Behaviour {
public:
    static void Describe(Schema<Ticker>&) {}
    std::string label;
    void Update() override { g_events.push_back(label); }
};

// Marks where engine systems get their turn between the behaviours' own calls: the fixed step and
// the UI phase.
struct PhaseSystem : EngineSystem {
    void FixedStep(float) override { g_events.push_back("physics"); }
    void UiEvents() override { g_events.push_back("ui"); }
};

// The Harness is a member, so it is built before SetUp runs. scene() asks the engine on each call
// because SwitchTo puts another scene in place, and a stored reference would outlive the old one.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    Harness h;
    Scene& scene() { return Engine::Get().scene(); }
};

TEST_F(EngineTest, LifecycleRunsAwakeEnableThenStartBeforeFirstUpdate) {
    GameObject* go = scene().CreateObject("A");
    go->AddComponent<Probe>()->label = "a";  // label set after Awake ran
    // AddComponent on a visible object runs Awake and OnEnable before it returns, hence the
    // default label "p" in both. Start waits for the next frame and sees the label set in between.
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    h.frame();
    EXPECT_EQ(g_events.back(), "a.Start");
    go->SetActive(false);
    go->SetActive(true);
    h.frame();
    // Start runs once only; hide and show run disable and enable.
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.Awake", "p.OnEnable", "a.Start", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(EngineTest, ObjectCreatedHiddenWakesWhenFirstShown) {
    GameObject* parent = scene().CreateObject("Parent");
    parent->SetActive(false);
    // The child's own flag stays on; it counts as hidden because its parent is. Awake is therefore
    // put off too, not just OnEnable.
    GameObject* child = scene().CreateObject("Child", parent);
    child->AddComponent<Probe>();
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // Waking happens inside SetActive on the parent, with no frame needed in between.
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

// A system may make or drop systems from inside its own call (a click that
// opens an ad service, a scene unload that ends one): the walk goes on, a
// dropped system is never called again, a new one joins the walk.
TEST_F(EngineTest, SystemsAddedOrRemovedDuringAFrameAreSafe) {
    struct Counting : EngineSystem {
        int calls = 0;
        void UiEvents() override { ++calls; }
    };
    // Changes the engine's list of systems while the engine is walking it. The new systems are
    // held by unique_ptr, so the addresses given to AddSystem stay good when the vector itself
    // grows and moves its elements.
    struct Churn : EngineSystem {
        std::vector<std::unique_ptr<Counting>>* made = nullptr;
        Counting* victim = nullptr;
        void UiEvents() override {
            // Enough new systems to make the list grow, and one dropped.
            for (int i = 0; i < 20; ++i) {
                made->push_back(std::make_unique<Counting>());
                Engine::Get().AddSystem(made->back().get());
            }
            // The victim was added after this system, so it is dropped before its turn in the same
            // walk and its count must stay 0. Clearing the pointer keeps later calls from removing
            // it again.
            if (victim) Engine::Get().RemoveSystem(victim);
            victim = nullptr;
        }
    };
    std::vector<std::unique_ptr<Counting>> made;
    Counting after;
    Churn churn;
    churn.made = &made;
    churn.victim = &after;
    Engine::Get().AddSystem(&churn);
    Engine::Get().AddSystem(&after);
    h.frame();
    EXPECT_EQ(after.calls, 0);
    EXPECT_EQ(made.front()->calls, 1);  // joined the walk it was made in
    // With the churn gone the next frame adds no more systems, and those already made get their
    // second call.
    Engine::Get().RemoveSystem(&churn);
    h.frame();
    EXPECT_EQ(after.calls, 0);
    EXPECT_EQ(made.front()->calls, 2);
    // The engine was given plain pointers, so each system has to be taken off before the vector
    // that owns it goes out of scope.
    for (auto& m : made) Engine::Get().RemoveSystem(m.get());
}

TEST_F(EngineTest, FrameOrderIsFixedStartUpdateRoutinesLateUiEndOfFrame) {
    PhaseSystem sys;
    Engine::Get().AddSystem(&sys);
    GameObject* go = scene().CreateObject("A");
    auto* p = go->AddComponent<Probe>();
    p->label = "a";
    h.frame(0.02f);  // Start happens in this frame
    g_events.clear();
    p->logFrames = true;
    // A single frame covers both waits: NextFrame resumes between Update and LateUpdate, and
    // EndOfFrame after the UI phase of that same frame.
    p->StartRoutine([]() -> Routine {
        co_await NextFrame();
        g_events.push_back("routine");
        co_await EndOfFrame();
        g_events.push_back("endOfFrame");
    }());
    // 0.02 seconds is exactly one fixed step, so FixedUpdate and physics appear once each, with
    // the behaviour's call ahead of the system's.
    h.frame(0.02f);
    // The system lives on this test's stack and must leave the engine before the test returns.
    Engine::Get().RemoveSystem(&sys);
    EXPECT_EQ(g_events, (std::vector<std::string>{"FixedUpdate", "physics", "Update", "routine", "LateUpdate", "ui",
                                                  "endOfFrame"}));
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeAndAreCappedPerFrame) {
    GameObject* go = scene().CreateObject("A");
    auto* p = go->AddComponent<Probe>();
    h.frame();
    p->logFrames = true;
    g_events.clear();
    h.frame(0.1f);  // five steps of 0.02
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "FixedUpdate"), 5);
    g_events.clear();
    // Without the cap, 5 seconds would be 250 steps of 0.02 in one frame.
    h.frame(5.0f);  // a stall: capped
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "FixedUpdate"), Time::maxFixedStepsPerFrame);
    g_events.clear();
    // Neither the paused time nor anything left over from the capped stall may be worked off in
    // these two frames.
    Time::timeScale = 0;
    h.frame(0.1f);
    h.frame(0.1f);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "FixedUpdate"), 0);
}

TEST_F(EngineTest, AnyTimeScaleLeavesGameTimeFiniteAndFixedStepsRunning) {
    GameObject* go = scene().CreateObject("A");
    auto* p = go->AddComponent<Probe>();
    h.frame();
    p->logFrames = true;
    const float kInf = std::numeric_limits<float>::infinity();
    // Infinities, NaN, a huge finite value and a negative one: each would spoil the clock if it
    // were multiplied in as it stands.
    for (float scale : {kInf, -kInf, std::numeric_limits<float>::quiet_NaN(), 1e30f, -3.0f}) {
        Time::timeScale = scale;
        h.frame();
        EXPECT_TRUE(std::isfinite(Time::deltaTime) && Time::deltaTime >= 0) << scale;
        // A frame without an argument lasts 1/60 of a second, so the delta can be at most the
        // largest allowed scale times that. The small extra absorbs float rounding.
        EXPECT_LE(Time::deltaTime, Time::maxTimeScale / 60.0f + 1e-4f) << scale;
        // Game time is a running sum: one infinite or NaN delta would stay in it for good, so it
        // is checked after each scale.
        EXPECT_TRUE(std::isfinite(Time::time)) << scale;
        // Back at normal speed, the physics steps carry on.
        Time::timeScale = 1;
        g_events.clear();
        h.frame(0.1f);
        EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "FixedUpdate"), 5) << scale;
    }
}

TEST_F(EngineTest, RoutinesEndWhenTheirObjectIsHiddenOrDestroyed) {
    // The end action is applied to the object that runs the routine, so the parent case hides it
    // without touching its own flag.
    struct Case {
        const char* name;
        std::function<void(GameObject&)> end;
    };
    for (const Case& c : {Case{"hidden", [](GameObject& g) { g.SetActive(false); }},
                          Case{"parent hidden", [](GameObject& g) { g.parent()->SetActive(false); }},
                          Case{"destroyed", [](GameObject& g) { Destroy(&g); }}}) {
        GameObject* parent = scene().CreateObject(std::string("P-") + c.name);
        GameObject* go = scene().CreateObject("R", parent);
        auto* p = go->AddComponent<Probe>();
        int steps = 0;
        // The counter is passed as a parameter and not captured. A coroutine keeps its parameters
        // in its own frame, while captures live in the lambda object, which is gone at the end of
        // this statement. The reference also means the routine must have ended before this turn of
        // the loop does.
        p->StartRoutine([](int& n) -> Routine {
            while (true) {
                ++n;
                co_await NextFrame();
            }
        }(steps));
        h.frame();
        h.frame();
        int before = steps;
        c.end(*go);
        h.frame();
        h.frame();
        // After those two frames a destroyed object is gone and go may not be used, so only the
        // hidden cases are shown again.
        if (std::string(c.name) != "destroyed") {
            go->SetActive(true);
            parent->SetActive(true);
            h.frame();  // showing again does not bring it back
        }
        EXPECT_EQ(steps, before) << c.name;
    }
}

TEST_F(EngineTest, GameTimeWaitsStopWhilePausedRealTimeWaitsGoOn) {
    GameObject* go = scene().CreateObject("A");
    auto* p = go->AddComponent<Probe>();
    bool scaled = false, real = false;
    // Two routines alike except for the clock they wait on, so pausing the game tells them apart.
    p->StartRoutine([](bool& done) -> Routine {
        co_await Wait(1.0);
        done = true;
    }(scaled));
    p->StartRoutine([](bool& done) -> Routine {
        co_await WaitRealtime(1.0);
        done = true;
    }(real));
    Time::timeScale = 0;
    h.run(2.0);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    Time::timeScale = 1;
    // The two paused seconds count for nothing towards the wait: 0.9 is still short of 1.0, and
    // 0.15 more brings it to 1.05.
    h.run(0.9);
    EXPECT_FALSE(scaled);
    h.run(0.15);
    EXPECT_TRUE(scaled);
}

TEST_F(EngineTest, InvokesByNameRunOnGameTimeAndCanBeCancelled) {
    GameObject* go = scene().CreateObject("A");
    auto* p = go->AddComponent<Probe>();
    p->Invoke("Ping", 0.5f);
    EXPECT_TRUE(p->IsInvoking("Ping"));
    // 0.4 seconds is short of the 0.5 asked for and 0.6 is past it. Once the call has run nothing
    // is left pending.
    h.run(0.4);
    EXPECT_EQ(p->pings, 0);
    h.run(0.2);
    EXPECT_EQ(p->pings, 1);
    EXPECT_FALSE(p->IsInvoking());

    p->pings = 0;
    p->InvokeRepeating("Count", 0.0f, 0.25f);
    // The extra hundredth keeps rounding in the summed frame times from leaving out the call due
    // at 1.0.
    h.run(1.01);
    EXPECT_EQ(p->pings, 5);  // at 0, .25, .5, .75, 1.0
    Time::timeScale = 0;
    h.run(1.0);
    EXPECT_EQ(p->pings, 5);
    Time::timeScale = 1;
    p->CancelInvoke("Count");
    h.run(1.0);
    EXPECT_EQ(p->pings, 5);

    // The name is checked when Invoke is called: the error is logged at once, with no frame run,
    // and nothing is queued.
    p->Invoke("NoSuchMethod", 0);
    EXPECT_TRUE(Harness::logged("has no method \"NoSuchMethod\""));
    EXPECT_FALSE(p->IsInvoking());
}

TEST_F(EngineTest, DestroyTakesEffectAtEndOfFrameAndRefsGoNull) {
    GameObject* go = scene().CreateObject("A");
    go->SetTag("Player");
    auto* p = go->AddComponent<Probe>();
    Ref<GameObject> ref(go);
    Ref<Probe> pref(p);
    h.frame();
    g_events.clear();
    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    // Destroy takes the object out of tag lookups straight away, although references to it hold
    // until the end of the frame.
    EXPECT_EQ(Engine::Get().FindWithTag("Player"), nullptr);
    h.frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));

    GameObject* later = scene().CreateObject("B");
    Ref<GameObject> lref(later);
    // A delayed destroy counts from the call: the object is there at 0.9 seconds and gone by 1.1.
    Destroy(later, 1.0f);
    h.run(0.9);
    EXPECT_TRUE(lref);
    h.run(0.2);
    EXPECT_FALSE(lref);
}

TEST_F(EngineTest, InstantiateCopiesFieldsAndRemapsReferencesIntoTheCopy) {
    GameObject* outside = scene().CreateObject("Outside");
    GameObject* tmpl = scene().CreateObject("Car");
    GameObject* body = scene().CreateObject("Body", tmpl);
    auto* p = tmpl->AddComponent<Probe>();
    p->label = "car";
    p->other = body;  // inside the tree: follows the copy
    auto* bp = body->AddComponent<Probe>();
    // This reference points up the tree while the one above points down. Whichever object is
    // copied first refers to one that has no copy yet, so remapping cannot be finished object by
    // object.
    bp->peer = p;
    bp->other = outside;  // outside the tree: kept
    GameObject* copy = Engine::Get().Instantiate(*tmpl, {1, 2, 3}, Quat::Identity());
    ASSERT_NE(copy, nullptr);
    // Only the root's name gets the suffix; the child is found in the copy under its old name.
    EXPECT_EQ(copy->name(), "Car(Clone)");
    EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 3));
    auto* cp = copy->GetComponent<Probe>();
    GameObject* cbody = copy->FindChild("Body");
    ASSERT_TRUE(cp && cbody);
    EXPECT_EQ(cp->label, "car");
    EXPECT_EQ(cp->other.get(), cbody);
    EXPECT_EQ(cbody->GetComponent<Probe>()->peer.get(), cp);
    EXPECT_EQ(cbody->GetComponent<Probe>()->other.get(), outside);
}

TEST_F(EngineTest, TagLookupsSeeOnlyActiveObjects) {
    GameObject* a = scene().CreateObject("A");
    GameObject* b = scene().CreateObject("B");
    a->SetTag("Enemy");
    b->SetTag("Enemy");
    EXPECT_EQ(Engine::Get().FindAllWithTag("Enemy").size(), 2u);
    a->SetActive(false);
    // Hiding the first match makes the lookup go on to the next one; a keeps its tag all the same.
    EXPECT_EQ(Engine::Get().FindWithTag("Enemy"), b);
    b->SetTag("Player");
    // Giving b a new tag takes it out of the old one, and a still has that tag but is hidden, so
    // nothing is found.
    EXPECT_EQ(Engine::Get().FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(Engine::Get().FindWithTag("Player"), b);
    EXPECT_EQ(Engine::Get().Find("B"), b);
    EXPECT_EQ(Engine::Get().Find("A"), nullptr);  // hidden
}

// The tag index drops objects in bulk when a scene unloads or a tree is
// destroyed; what is left must still be found first-tagged-first.
TEST_F(EngineTest, TagOrderHoldsAfterDestroysAndAnUnload) {
    GameObject* kept = scene().CreateObject("Kept");
    kept->SetTag("Enemy");
    // Keeping the object across loads must not cost it its place: it was tagged first and has to
    // stay first in the results.
    Engine::Get().DontDestroyOnLoad(*kept);
    std::vector<GameObject*> wave;
    for (int i = 0; i < 40; ++i) {
        GameObject* z = scene().CreateObject("Z" + std::to_string(i));
        z->SetTag("Enemy");
        wave.push_back(z);
    }
    // Tagged last but made in the persistent scene, so the expected order shows that results
    // follow the time of tagging and not the scene an object is in.
    GameObject* late = Engine::Get().persistent().CreateObject("Late");
    late->SetTag("Enemy");
    for (int i = 0; i < 30; ++i) Destroy(wave[i]);  // more than half: the index squeezes its holes
    h.frame();
    // Of the 42 tagged objects 30 go, which leaves kept, Z30 to Z39 and late, in that order.
    std::vector<GameObject*> expect{kept};
    expect.insert(expect.end(), wave.begin() + 30, wave.end());
    expect.push_back(late);
    EXPECT_EQ(Engine::Get().FindAllWithTag("Enemy"), expect);
    Destroy(wave[35]);  // found through the slot it was moved to
    kept->SetActive(false);
    h.frame();
    // kept is first in order but hidden, so the answer is the first survivor of the wave.
    EXPECT_EQ(Engine::Get().FindWithTag("Enemy"), wave[30]);
    // The switch takes effect within the call. It ends what is left of the wave, and kept is still
    // hidden, which leaves late alone.
    Engine::Get().SwitchTo(std::make_unique<Scene>("Next"));
    EXPECT_EQ(Engine::Get().FindAllWithTag("Enemy"), std::vector<GameObject*>{late});
    // Shown again, kept is back ahead of late: hiding does not give up an object's place in the
    // order.
    kept->SetActive(true);
    EXPECT_EQ(Engine::Get().FindWithTag("Enemy"), kept);
    GameObject* fresh = scene().CreateObject("Fresh");
    fresh->SetTag("Enemy");
    EXPECT_EQ(Engine::Get().FindAllWithTag("Enemy"), (std::vector<GameObject*>{kept, late, fresh}));
}

TEST_F(EngineTest, UpdateOrderHoldsAfterComponentsLeave) {
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 6; ++i) {
        GameObject* go = scene().CreateObject("T" + std::to_string(i));
        tickers.push_back(go->AddComponent<Ticker>());
        tickers.back()->label = std::to_string(i);
    }
    h.frame();
    // One ticker leaves as a lone component and the other with its whole object, so both ways of
    // leaving make holes in the update list.
    Destroy(tickers[1]);
    Destroy(&tickers[4]->gameObject());
    h.frame();
    Destroy(tickers[3]);  // its slot moved when the first holes were squeezed out
    // Added while ticker 3 is still waiting to be removed. The newcomer must land at the end and
    // not fill the hole.
    GameObject* late = scene().CreateObject("Late");
    late->AddComponent<Ticker>()->label = "late";
    h.frame();
    g_events.clear();
    h.frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"0", "2", "5", "late"}));
}

TEST_F(EngineTest, MainThreadQueueRunsPostedWorkInTheNextFrame) {
    int ran = 0;
    std::thread t([&] { Engine::Get().mainThread().Post([&] { ++ran; }); });
    // Joining first makes sure the work is queued before the frame starts. It also shows that
    // posting runs nothing on the posting thread, since the count is still 0.
    t.join();
    EXPECT_EQ(ran, 0);
    h.frame();
    EXPECT_EQ(ran, 1);
}

}  // namespace

// Called by the tests' main (support/TestTypes.cpp).
void RegisterEngineTestTypes() {
    // Both types sit in the unnamed namespace, out of reach of other files, so they have to be
    // registered from here.
    RegisterComponent<Probe>("TestProbe");
    RegisterComponent<Ticker>("TestTicker");
}

}  // namespace ct
