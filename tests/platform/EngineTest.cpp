// The object lifecycle (hook order, delayed destruction, scene loads) and copies
// of subtrees and templates.
#include <functional>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "tests/platform/EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::GameObject;
using Log = std::vector<std::string>;

// Every hook of every probe, as "Object:hook".
Log hooks;

class LifeProbe : public engine::Component {
    TK_COMPONENT(LifeProbe)
public:
    std::function<void()> onUpdate;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override {
        note("update");
        // The callback is moved out before it runs, so it fires in a single update and may set a
        // new one for the next.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    // Notes the object's name, not its path or the component, so two probes on one object write
    // the same text.
    void note(const char* hook) { hooks.push_back(gameObject().name() + ":" + hook); }
};

class Linker : public engine::Component {
    TK_COMPONENT(Linker)
public:
    int weight = 0;
    engine::ObjectRef inner, outer;
    engine::Ref<Linker> peer;
    int awakes = 0;

    void awake() override { ++awakes; }
    void reflect(engine::FieldVisitor& v) override {
        TK_FIELD(v, weight);
        TK_FIELD(v, inner);
        TK_FIELD(v, outer);
        TK_FIELD(v, peer);
    }
};

class LifecycleTest : public EngineTest {
protected:
    // Must precede load(), which builds the probes of the scene. Runs once per suite, and again
    // for DestroyTest, which inherits it.
    static void SetUpTestSuite() { engine::ComponentRegistry::add<LifeProbe>(); }
    void SetUp() override {
        EngineTest::SetUp();
        // hooks is shared by the tests here, so entries left by an earlier one go before the
        // scene's own waking is noted.
        hooks.clear();
        load("Life");
    }
    // The hooks noted since the last call.
    Log taken() { return std::exchange(hooks, {}); }
    GameObject& at(std::string_view path) { return *world().find(path); }
};

// Parents come before children, and each object gets awake and onEnable as a pair before the next
// one's turn. Hidden is inactive and leaves no entry.
TEST_F(LifecycleTest, ASceneWakesItsActiveObjectsThenStartsThemBeforeTheirFirstUpdate) {
    EXPECT_EQ(taken(), (Log{"Root:awake", "Root:onEnable", "Child:awake", "Child:onEnable", "Keeper:awake",
                            "Keeper:onEnable"}));
    frames(1);
    EXPECT_EQ(taken(), (Log{"Root:start", "Child:start", "Keeper:start", "Root:update", "Child:update", "Keeper:update"}));
}

TEST_F(LifecycleTest, AnObjectInactiveInTheSceneWakesOnlyWhenFirstActivated) {
    frames(1);
    taken();
    GameObject& hidden = at("Root/Hidden");
    // The hooks are noted without a frame in between: setActive wakes the subtree before it
    // returns. Start waits for the next frame, and later switching off and on brings onEnable
    // again but neither awake nor start.
    hidden.setActive(true);
    EXPECT_EQ(taken(), (Log{"Hidden:awake", "Hidden:onEnable", "Deep:awake", "Deep:onEnable"}));
    frames(1);
    EXPECT_EQ(taken(), (Log{"Hidden:start", "Deep:start", "Root:update", "Child:update", "Hidden:update",
                            "Deep:update", "Keeper:update"}));
    hidden.setActive(false);
    EXPECT_EQ(taken(), (Log{"Hidden:onDisable", "Deep:onDisable"}));
    hidden.setActive(true);
    frames(1);
    EXPECT_EQ(taken(), (Log{"Hidden:onEnable", "Deep:onEnable", "Root:update", "Child:update", "Hidden:update",
                            "Deep:update", "Keeper:update"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartInTheNextFrame) {
    taken();
    // findComponent gives the first probe, Root's, so the objects appear in the middle of the
    // frame, after Root:update and before Child:update.
    world().findComponent<LifeProbe>()->onUpdate = [this] {
        GameObject* spawn = world().createObject("Spawn");
        spawn->addComponent<LifeProbe>();
        // Kid carries no probe and joins Spawn last. Grandkid is therefore outside the world until
        // then and wakes only when addChild attaches Kid to the live Spawn.
        auto kid = std::make_unique<GameObject>("Kid");
        auto grandkid = std::make_unique<GameObject>("Grandkid");
        grandkid->addComponent<LifeProbe>();
        kid->addChild(std::move(grandkid));
        spawn->addChild(std::move(kid));
    };
    frames(1);
    EXPECT_EQ(taken(), (Log{"Root:start", "Child:start", "Keeper:start", "Root:update", "Spawn:awake",
                            "Spawn:onEnable", "Grandkid:awake", "Grandkid:onEnable", "Child:update",
                            "Keeper:update"}));
    frames(1);
    EXPECT_EQ(taken(), (Log{"Spawn:start", "Grandkid:start", "Root:update", "Child:update", "Keeper:update",
                            "Spawn:update", "Grandkid:update"}));
}

TEST_F(LifecycleTest, AComponentAddedToALiveObjectStartsAndUpdatesFromTheNextFrame) {
    frames(2);
    taken();
    // Child gets a second probe before its own update of that frame, yet only the old probe
    // updates then: one update in the first frame and two in the second make three.
    world().findComponent<LifeProbe>()->onUpdate = [this] { at("Root/Child").addComponent<LifeProbe>(); };
    frames(1);
    frames(1);
    const Log log = taken();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Child:start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Child:update"), 3) << "the first probe twice, the added one once";
}

struct DestroyCase {
    double delay;
    int framesToGo;  // frames of 0.02 s before the object is gone
};
void PrintTo(const DestroyCase& c, std::ostream* os) { *os << "delay " << c.delay; }

class DestroyTest : public LifecycleTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyTest, HappensAfterTheDelayInGameTimeAndLeavesReferencesEmpty) {
    GameObject& child = at("Root/Child");
    engine::ObjectRef object = &child;
    engine::Ref<LifeProbe> probe = child.getComponent<LifeProbe>();
    world().destroy(&child, GetParam().delay);
    // Stops one frame short. For 0.1 s that is four frames of 0.02 s, with the object still alive;
    // the fifth runs in the block below. A delay of 0 skips the block because destroy() has
    // already removed the object.
    frames(GetParam().framesToGo - 1);
    if (GetParam().framesToGo > 0) {
        ASSERT_TRUE(object);
        ASSERT_TRUE(probe);
        taken();
        frames(1);
        // The object still updates in its last frame; the destruction follows once all updates are
        // done.
        EXPECT_EQ(taken(), (Log{"Root:update", "Child:update", "Keeper:update", "Child:onDisable", "Child:onDestroy"}));
    }
    EXPECT_FALSE(object);
    EXPECT_FALSE(probe);
    EXPECT_EQ(world().find("Root/Child"), nullptr);
    frames(1);
    EXPECT_EQ(world().find("Root")->children().size(), 1u);  // Hidden is left
}

INSTANTIATE_TEST_SUITE_P(Delays, DestroyTest,
                         ::testing::Values(DestroyCase{0, 0}, DestroyCase{0.1, 5}, DestroyCase{10, 500}));

TEST_F(LifecycleTest, ObjectsKeptAcrossLoadsSurviveWhileTheRestGo) {
    engine::ObjectRef root = &at("Root");
    engine::ObjectRef keeper = &at("Keeper");
    world().dontDestroyOnLoad(keeper.get());
    frames(1);
    taken();
    load("Other");
    // load() swaps scenes at once, with no frame. Both old objects are disabled before the first
    // is destroyed, and only then does the new scene wake. Keeper gets no hook at all.
    EXPECT_EQ(taken(), (Log{"Root:onDisable", "Child:onDisable", "Root:onDestroy", "Child:onDestroy",
                            "Elsewhere:awake", "Elsewhere:onEnable"}));
    EXPECT_FALSE(root);
    EXPECT_EQ(world().find("Keeper"), keeper.get());
    ASSERT_NE(world().find("Elsewhere"), nullptr);
    frames(1);
    // Keeper is not started a second time and now updates after the new scene's object.
    EXPECT_EQ(taken(), (Log{"Elsewhere:start", "Elsewhere:update", "Keeper:update"}));
}

// Unlike load(), loadScene() only asks for the change: Root is still found until the frame has
// run.
TEST_F(LifecycleTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
    world().loadScene("Other");
    EXPECT_NE(world().find("Root"), nullptr);
    frames(1);
    EXPECT_EQ(world().find("Root"), nullptr);
    EXPECT_NE(world().find("Elsewhere"), nullptr);
    EXPECT_EQ(world().currentScene().name, "Other");
}

class CopyTest : public EngineTest {
protected:
    static void SetUpTestSuite() { engine::ComponentRegistry::add<Linker>(); }
    void SetUp() override {
        EngineTest::SetUp();
        load("Copies");
    }
};

TEST_F(CopyTest, InstantiateCopiesTheSubtreeAndRepointsReferencesThatPointedInsideIt) {
    GameObject& original = *world().find("Crate");
    GameObject& shelf = *world().find("Shelf");
    // The copy's root goes to the given position and the lid keeps its offset of {0, 1, 0} from
    // it, hence {5, 1, 0} below.
    GameObject* copy = world().instantiate(original, {5, 0, 0});
    ASSERT_NE(copy, &original);
    GameObject* lid = copy->find("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->position(), (engine::Vec3{5, 1, 0}));

    auto* crate = copy->getComponent<Linker>();
    EXPECT_EQ(crate->weight, 3);
    // inner and peer pointed into the original crate, so they must lead to the copied lid; outer
    // pointed to the shelf, outside the subtree, and stays. The lid's reference back to its root
    // is moved too.
    EXPECT_EQ(crate->inner.get(), lid);
    EXPECT_EQ(crate->outer.get(), &shelf);
    EXPECT_EQ(crate->peer.get(), lid->getComponent<Linker>());
    EXPECT_EQ(lid->getComponent<Linker>()->inner.get(), copy);
    EXPECT_EQ(crate->awakes, 1);
    // The original is untouched.
    EXPECT_EQ(original.getComponent<Linker>()->inner.get(), original.find("Lid"));
}

// Each placement is a copy of the template's one build: its references point inside
// itself, and what one placement sets is its own.
TEST_F(CopyTest, EachPlacedTemplateIsACopyOfItsOwn) {
    GameObject& shelf = *world().find("Shelf");
    for (const char* name : {"Heavy", "Light"}) {
        GameObject* crate = world().find(name);
        ASSERT_NE(crate, nullptr) << name;
        EXPECT_EQ(crate->getComponent<Linker>()->inner.get(), crate->find("Lid")) << name;
        EXPECT_EQ(crate->getComponent<Linker>()->peer.get(), crate->find("Lid")->getComponent<Linker>()) << name;
        EXPECT_EQ(crate->find("Lid")->getComponent<Linker>()->inner.get(), crate) << name;
        EXPECT_EQ(crate->getComponent<Linker>()->awakes, 1) << name;
    }
    // Heavy replaces the template's weight of 7 and sets the lid's outer; Light shows that neither
    // change reached the template's build or the other placement.
    EXPECT_EQ(world().find("Heavy")->getComponent<Linker>()->weight, 9);
    EXPECT_EQ(world().find("Heavy/Lid")->getComponent<Linker>()->outer.get(), &shelf);
    EXPECT_EQ(world().find("Light")->getComponent<Linker>()->weight, 7);
    EXPECT_EQ(world().find("Light/Lid")->getComponent<Linker>()->outer.get(), nullptr);
}

TEST_F(CopyTest, InstantiateOfAnObjectUnderAParentKeepsItsLocalPlace) {
    GameObject& original = *world().find("Crate");
    GameObject& shelf = *world().find("Shelf");
    // This form takes a parent instead of a position: the local position is carried over as it is,
    // so the world place depends on the shelf.
    GameObject* copy = world().instantiate(original, shelf);
    EXPECT_EQ(copy->parent(), &shelf);
    EXPECT_EQ(copy->localPosition, original.localPosition);
    EXPECT_EQ(copy->getComponent<Linker>()->inner.get(), copy->find("Lid"));
    EXPECT_EQ(copy->getComponent<Linker>()->awakes, 1);
}

// A copy made under a hidden parent is part of the scene at once (found by its path)
// and wakes only when the parent is shown.
TEST_F(CopyTest, InstantiateOfATemplateUnderAParentWakesWithIt) {
    GameObject& shelf = *world().find("Shelf");
    // Hidden before copying, so that waking can be told from placing: the copy is linked and found
    // by path with awakes at 0, and showing the shelf brings it to 1.
    shelf.setActive(false);
    GameObject* copy = world().instantiate(engine::Template{"templates/Crate.json"}, shelf);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &shelf);
    EXPECT_EQ(world().find("Shelf/Crate"), copy);
    auto* crate = copy->getComponent<Linker>();
    EXPECT_EQ(crate->inner.get(), copy->find("Lid"));
    EXPECT_EQ(crate->awakes, 0);
    shelf.setActive(true);
    EXPECT_EQ(crate->awakes, 1);
    EXPECT_EQ(copy->find("Lid")->position(), (engine::Vec3{9, 10, 0}));
}

TEST_F(CopyTest, InstantiateOfATemplateGivesIndependentCopies) {
    GameObject* first = world().instantiate(engine::Template{"templates/Crate.json"}, {1, 0, 0});
    GameObject* second = world().instantiate(engine::Template{"templates/Crate.json"}, {2, 0, 0});
    ASSERT_TRUE(first && second);
    for (GameObject* copy : {first, second}) {
        auto* crate = copy->getComponent<Linker>();
        EXPECT_EQ(crate->weight, 7);
        EXPECT_EQ(crate->inner.get(), copy->find("Lid"));
        EXPECT_EQ(copy->find("Lid")->getComponent<Linker>()->inner.get(), copy);
        EXPECT_EQ(crate->awakes, 1);
    }
    EXPECT_EQ(second->position(), (engine::Vec3{2, 0, 0}));
    // Set before the failing call, which must return null and report exactly one error naming the
    // missing file.
    errorsExpected = true;
    EXPECT_EQ(world().instantiate(engine::Template{"templates/Missing.json"}, {}), nullptr);
    ASSERT_EQ(world().errors().size(), 1u);
    EXPECT_NE(world().errors()[0].find("templates/Missing.json"), std::string::npos);
}

}  // namespace
}  // namespace enginetest
