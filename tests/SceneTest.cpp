// Objects, components and their callbacks, hierarchy and transforms, scene loads.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Event.h"
#include "platform/Templates.h"

using namespace engine;

namespace {

// Shared by all recorders and kept outside them, so it can still be read after they are destroyed.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void OnCreate() override { journal.push_back(tag_ + ".create"); }
    void OnFirstFrame() override { journal.push_back(tag_ + ".first"); }
    // Counted instead of written to the journal, so that the journal holds only single events and
    // can be compared whole.
    void OnUpdate() override { ++updates; }
    void OnFocusChanged(bool f) override { journal.push_back(tag_ + (f ? ".focus" : ".blur")); }
    void OnDestroyed() override { journal.push_back(tag_ + ".destroyed"); }
    int updates = 0;

private:
    std::string tag_;
};

}  // namespace

class SceneTest : public EngineTest {
protected:
    // The journal is global and would otherwise carry entries from one test into the next.
    void SetUp() override { journal.clear(); }
};

TEST_F(SceneTest, EveryObjectOfALoadedSceneIsCreatedBeforeAnyFirstFrame) {
    app.scenes().Register("S", [](Scene& s) {
        s.CreateObject("A").AddComponent<Recorder>("A");
        s.CreateObject("B").AddComponent<Recorder>("B");
    });
    ASSERT_TRUE(app.scenes().Load("S"));
    // Both create callbacks have run by the time Load returns, and no first-frame callback has:
    // that one waits for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.create", "B.create"}));
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.create", "B.create", "A.first", "B.first"}));
    EXPECT_EQ(app.scenes().ActiveSceneName(), "S");
}

TEST_F(SceneTest, InstantiatedTemplatesAreCreatedInsideTheCallAndNamedAfterTheTemplate) {
    app.templates().Register("Popup", [](GameObject& root) {
        root.AddComponent<Recorder>("P");
        root.scene().CreateObject("Inner", &root).AddComponent<Recorder>("I");
    });
    // No frame runs before the journal is checked, so both create entries must come from within
    // this call, the root's before its child's.
    GameObject* p = app.templates().Instantiate("Popup");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name, "Popup");
    EXPECT_EQ(journal, (std::vector<std::string>{"P.create", "I.create"}));
    // An unknown name gives null, so callers have to check the result.
    EXPECT_EQ(app.templates().Instantiate("Missing"), nullptr);
    Frames(1);
    EXPECT_EQ(journal.back(), "I.first");
}

TEST_F(SceneTest, DeactivatedObjectsStayButStopUpdatingDestroyedOnesGoAtTheEndOfTheFrame) {
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& child = scene.CreateObject("Child", &parent);
    auto& pr = parent.AddComponent<Recorder>("Parent");
    auto& cr = child.AddComponent<Recorder>("Child");
    Frames(2);
    EXPECT_EQ(cr.updates, 2);  // the first frame runs the first-frame step and an update
    parent.SetActive(false);
    Frames(3);
    EXPECT_EQ(cr.updates, 2);
    EXPECT_EQ(pr.updates, 2);
    // The child's own switch stays on while its parent is off. That is how it comes back by itself
    // when the parent does.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    Frames(1);
    EXPECT_EQ(cr.updates, 3);

    // The reference follows the component's life and turns false when it goes. The plain
    // references above must not be used after that frame.
    Ref<Recorder> ref(&cr);
    scene.Destroy(parent);
    EXPECT_TRUE(ref);  // still in memory until the frame ends, but no more callbacks...
    // Lookups stop finding the object, and its child too, at once, although the memory lasts until
    // the frame ends.
    EXPECT_EQ(scene.Find("Child"), nullptr);
    Frames(1);
    EXPECT_FALSE(ref);  // ...then gone, children with it
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Child.destroyed"), journal.end());
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPosition) {
    GameObject& a = scene.CreateObject("A");
    a.localPosition = {2, 0, 0};
    a.localScale = {2, 2, 2};
    GameObject& b = scene.CreateObject("B");
    b.localPosition = {0, 1, 0};
    b.SetParent(&a);
    EXPECT_NEAR(b.position().x, 0, 1e-5);
    EXPECT_NEAR(b.position().y, 1, 1e-5);
    EXPECT_NEAR(b.localPosition.x, -1, 1e-5);  // (0 - 2) / 2
    // A child at local zero sits on its parent's origin, hence the world x of 2.
    b.localPosition = {};
    EXPECT_NEAR(b.position().x, 2, 1e-5);
}

TEST_F(SceneTest, EulerAnglesAreKeptInZeroTo360AndATurnAboutXWithABaseYawTurnsTheScreenQuarter) {
    GameObject& o = scene.CreateObject("O");
    // Each angle is brought into the range by whole turns: -90 + 360 = 270, 450 - 360 = 90, and
    // 360 itself becomes 0.
    o.SetLocalEulerAngles({-90, 450, 360});
    EXPECT_EQ(o.localEulerAngles(), (Vec3{270, 90, 0}));
    // The piece layout relies on this: yaw 90 puts local x along the view axis.
    o.SetLocalEulerAngles({90, 90, 0});
    GameObject& shape = scene.CreateObject("Shape", &o);
    // This yaw cancels the parent's 90, so that only the turn about x is left, seen as a turn in
    // the plane of the screen.
    shape.SetLocalEulerAngles({0, -90, 0});
    Vec3 c = shape.WorldMatrix().TransformPoint({0.25f, 0.25f, 0});
    EXPECT_GT(c.x, 0);
    EXPECT_LT(c.y, 0);  // upper-right quarter turned one quarter clockwise: lower-right
}

TEST_F(SceneTest, SurvivingObjectsOutliveAnAsynchronousLoad) {
    app.scenes().Register("Game", [](Scene& s) { s.CreateObject("FromGame"); });
    // Loads the scene once beforehand, so that the asynchronous load has an old object to replace.
    app.scenes().Load("Game");
    GameObject& overlay = scene.CreateObject("Overlay");
    overlay.dontDestroyOnLoad = true;
    auto op = app.scenes().LoadAsync("Game");
    EXPECT_FALSE(op->isDone);
    // Until the load is carried out in the next frame, the old scene stays whole and usable.
    EXPECT_NE(scene.Find("FromGame"), nullptr);
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(scene.Find("Overlay"), nullptr);
    // The overlay and the newly made object. A third root would mean that the old scene's object
    // had survived as well.
    EXPECT_EQ(scene.Roots().size(), 2u);
}

TEST_F(SceneTest, FocusReachesActiveComponentsAndEventsSkipDestroyedListeners) {
    GameObject& o = scene.CreateObject("O");
    auto& r = o.AddComponent<Recorder>("O");
    Frames(1);
    app.NotifyFocus(false);
    EXPECT_EQ(journal.back(), "O.blur");

    Event<int> e;
    int heard = 0;
    // The life token ties the listener to the recorder, so no explicit unsubscribing is needed
    // when the object is destroyed.
    e.Subscribe(r.LifeToken(), [&](int v) { heard += v; });
    e.Raise(2);
    scene.Destroy(o);
    Frames(1);
    e.Raise(5);
    // Only the first raise was heard; the second would have made it 7.
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

namespace {

// Switches other objects on and off, and adds a component, from inside its own update.
class Switcher : public Component {
public:
    // Each null pointer leaves its action out, so a test can arm the actions one by one between
    // frames.
    GameObject* on = nullptr;
    GameObject* off = nullptr;
    GameObject* addTo = nullptr;
    // Also the mark that the adding is done: once set, later updates add no second component.
    Recorder* added = nullptr;
    void OnUpdate() override {
        if (on) on->SetActive(true);
        if (off) off->SetActive(false);
        if (addTo && !added) added = &addTo->AddComponent<Recorder>("Added");
    }
};

}  // namespace

TEST_F(SceneTest, AnUpdateThatSwitchesObjectsIsFollowedInTheSameFrame) {
    // Created first, so its update comes before those of the objects it switches. The same-frame
    // results below depend on this order.
    GameObject& first = scene.CreateObject("First");
    auto& switcher = first.AddComponent<Switcher>();
    GameObject& later = scene.CreateObject("Later");
    auto& laterRecorder = later.AddComponent<Recorder>("Later");
    GameObject& other = scene.CreateObject("Other");
    auto& otherRecorder = other.AddComponent<Recorder>("Other");
    Frames(1);
    ASSERT_EQ(laterRecorder.updates, 1);

    later.SetActive(false);
    Frames(1);
    EXPECT_EQ(laterRecorder.updates, 1);
    // Switched on earlier in the frame than its own turn: updated in that frame; switched off
    // before its turn: not updated; added during the updates: joins in the next frame.
    switcher.on = &later;
    switcher.off = &other;
    switcher.addTo = &other;
    Frames(1);
    EXPECT_EQ(laterRecorder.updates, 2);
    // The count stems from the two frames before. In this one the object was switched off ahead of
    // its turn.
    EXPECT_EQ(otherRecorder.updates, 2);
    ASSERT_NE(switcher.added, nullptr);
    EXPECT_EQ(switcher.added->updates, 0);
    // The switcher turns on first and off second, so leaving this set would undo the switching on
    // of the same object in each update.
    switcher.off = nullptr;
    switcher.on = &other;
    Frames(2);
    // Back on during the first frame's updates: its first-frame step and update come in the next.
    EXPECT_EQ(switcher.added->updates, 1);
    // Later's recorder, Other's own and the added one, all active again by now.
    EXPECT_EQ(scene.FindAll<Recorder>().size(), 3u);
}

TEST_F(SceneTest, ActivityFollowsReparentingAndDestruction) {
    GameObject& off = scene.CreateObject("Off");
    off.SetActive(false);
    GameObject& moved = scene.CreateObject("Moved");
    GameObject& below = scene.CreateObject("Below", &moved);
    auto& r = below.AddComponent<Recorder>("Below");
    Frames(1);
    EXPECT_EQ(r.updates, 1);
    // Neither object's own switch is touched: they become inactive only through the new parent,
    // and return when detached from it.
    moved.SetParent(&off);
    EXPECT_FALSE(below.activeInHierarchy());
    Frames(1);
    EXPECT_EQ(r.updates, 1);
    EXPECT_TRUE(scene.FindAll<Recorder>().empty());
    moved.SetParent(nullptr);
    EXPECT_TRUE(below.activeInHierarchy());
    EXPECT_EQ(scene.FindAll<Recorder>().size(), 1u);
    Ref<Recorder> ref(&r);
    scene.Destroy(moved);
    // The object may still be asked here because its memory lasts until the end of the frame.
    EXPECT_FALSE(below.activeInHierarchy());
    EXPECT_TRUE(scene.FindAll<Recorder>().empty());
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(scene.FindAll<Recorder>().empty());
}

TEST_F(SceneTest, FindAllKeepsCreationOrderThroughSwitchingAndAdding) {
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B");
    auto& first = a.AddComponent<Recorder>("1");
    auto& second = b.AddComponent<Recorder>("2");
    // Queries anew at each call, so every check sees the present state.
    auto order = [&] { return scene.FindAll<Recorder>(); };
    EXPECT_EQ(order(), (std::vector<Recorder*>{&first, &second}));
    a.SetActive(false);
    EXPECT_EQ(order(), (std::vector<Recorder*>{&second}));
    auto& third = a.AddComponent<Recorder>("3");  // on an inactive object
    EXPECT_EQ(order(), (std::vector<Recorder*>{&second}));
    // Three switches with no query between them must leave each recorder listed exactly once.
    a.SetActive(true);
    a.SetActive(false);
    a.SetActive(true);  // twice over before anyone looks
    // The order is that of the components' creation, not of activation: the first stays ahead of
    // the second although its object came back later.
    EXPECT_EQ(order(), (std::vector<Recorder*>{&first, &second, &third}));
    Frames(2);
    // Created on an inactive object, it missed no frame after the switching on: two frames, two
    // updates.
    EXPECT_EQ(third.updates, 2);
    scene.Destroy(b);
    Frames(1);
    EXPECT_EQ(order(), (std::vector<Recorder*>{&first, &third}));
}
