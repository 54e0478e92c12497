#include <gtest/gtest.h>

#include "support/probe.h"

using test::Journal;
using test::Probe;

namespace {

TEST(Lifecycle, SceneObjectsAllWakeBeforeAnyStartsAndStartPrecedesFirstUpdate) {
    Journal j;  // outlives the world: probes write to it while it is torn down
    hr::World world;
    world.build([&](hr::World& w) {
        w.create("a").addComponent<Probe>(j, "a");
        w.create("b").addComponent<Probe>(j, "b");
        // Nothing runs while the builder is still setting references.
        EXPECT_TRUE(j.entries.empty());
    });
    EXPECT_EQ(j.entries, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}));
    j.clear();
    world.frame(test::kStep);
    // Start comes first for both, then fixed (one step fits after 2 frames of 1/64), then update, late.
    EXPECT_EQ(j.entries[0], "a:start");
    EXPECT_EQ(j.entries[1], "b:start");
    EXPECT_EQ(j.of("a"), (std::vector<std::string>{"start", "update", "late"}));
    j.clear();
    world.frame(test::kStep);
    EXPECT_EQ(j.of("a"), (std::vector<std::string>{"fixed", "update", "late"}));
}

TEST(Lifecycle, InactiveObjectWakesWhenActivatedLaterAndStartsNextFrame) {
    Journal j;  // outlives the world: probes write to it while it is torn down
    hr::World world;
    hr::GameObject* late = nullptr;
    world.build([&](hr::World& w) {
        late = &w.create("late");
        late->addComponent<Probe>(j, "late");
        late->setActive(false);
    });
    world.frame(test::kStep);
    EXPECT_TRUE(j.entries.empty());
    late->setActive(true);
    EXPECT_EQ(j.entries, (std::vector<std::string>{"late:awake", "late:enable"}));
    world.frame(test::kStep);
    EXPECT_EQ(j.of("late"), (std::vector<std::string>{"awake", "enable", "start", "fixed", "update", "late"}));
    late->setActive(false);
    late->setActive(true);
    EXPECT_EQ(j.count("late:awake"), 1);
    EXPECT_EQ(j.count("late:start"), 1);
    EXPECT_EQ(j.count("late:enable"), 2);
    EXPECT_EQ(j.count("late:disable"), 1);
}

TEST(Lifecycle, ChildFollowsParentActivationButKeepsItsOwnFlag) {
    Journal j;  // outlives the world: probes write to it while it is torn down
    hr::World world;
    hr::GameObject *parent = nullptr, *child = nullptr, *off = nullptr;
    world.build([&](hr::World& w) {
        parent = &w.create("parent");
        child = &w.create("child", *parent);
        off = &w.create("off", *parent);
        child->addComponent<Probe>(j, "child", false);
        off->addComponent<Probe>(j, "off", false);
        off->setActive(false);
    });
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(j.of("child").back(), "disable");
    parent->setActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_FALSE(off->activeInHierarchy());
    EXPECT_TRUE(j.of("off").empty());
}

TEST(Lifecycle, ComponentAddedAtRunTimeWakesAtOnceAndDisabledOneWaitsForStart) {
    Journal j;  // outlives the world: probes write to it while it is torn down
    hr::World world;
    hr::GameObject& o = world.create("o");
    Probe& p = o.addComponent<Probe>(j, "p", false);
    EXPECT_EQ(j.entries, (std::vector<std::string>{"p:awake", "p:enable"}));
    Probe& q = o.addComponent<Probe>(j, "q", false);
    q.setEnabled(false);
    world.frame(test::kStep);
    EXPECT_EQ(j.count("p:start"), 1);
    EXPECT_EQ(j.count("q:start"), 0);
    q.setEnabled(true);
    world.frame(test::kStep);
    EXPECT_EQ(j.count("q:start"), 1);
    (void)p;
}

TEST(Lifecycle, DestroyTakesEffectAtEndOfFrameAndRefsTestFalseAfterwards) {
    Journal j;  // outlives the world: probes write to it while it is torn down
    hr::World world;
    hr::GameObject* doomed = nullptr;
    hr::Ref<hr::GameObject> ref;
    hr::Ref<Probe> probeRef;
    struct Killer : hr::Component {
        hr::GameObject* target = nullptr;
        Journal* j = nullptr;
        void onUpdate() override {
            if (!target) return;
            hr::destroy(*target);
            j->add("killer:destroyed-it");
            target = nullptr;
        }
    };
    world.build([&](hr::World& w) {
        doomed = &w.create("doomed");
        probeRef = &doomed->addComponent<Probe>(j, "doomed");
        w.create("child", *doomed).addComponent<Probe>(j, "child", false);
        auto& k = w.create("killer").addComponent<Killer>();
        k.target = doomed;
        k.j = &j;
    });
    ref = doomed;
    world.frame(test::kStep);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(world.find("child"), nullptr);
    // Same frame: late update still ran for the doomed object, then disable, then destroy.
    auto d = j.of("doomed");
    ASSERT_GE(d.size(), 3u);
    EXPECT_EQ(d[d.size() - 3], "late");
    EXPECT_EQ(d[d.size() - 2], "disable");
    EXPECT_EQ(d.back(), "destroy");
    EXPECT_EQ(j.of("child").back(), "destroy");
}

TEST(Lifecycle, RemovingOneComponentLeavesTheObjectAndItsOtherComponents) {
    Journal j;  // outlives the world: probes write to it while it is torn down
    hr::World world;
    hr::GameObject& o = world.create("o");
    Probe& a = o.addComponent<Probe>(j, "a", false);
    o.addComponent<Probe>(j, "b", false);
    hr::Ref<Probe> ra = &a;
    hr::destroy(a);
    EXPECT_TRUE(ra);  // still there until the end of the frame
    world.frame(test::kStep);
    EXPECT_FALSE(ra);
    ASSERT_EQ(o.getComponents<Probe>().size(), 1u);
    EXPECT_EQ(o.getComponent<Probe>()->name, "b");
    EXPECT_EQ(j.of("a").back(), "destroy");
    EXPECT_TRUE(j.of("b").back() != "destroy");
}

TEST(Lifecycle, UpdateIsNotCalledForComponentsThatDoNotOverrideIt) {
    struct Quiet : hr::Component {};
    struct Loud : hr::Component {
        int n = 0;
        void onUpdate() override { ++n; }
    };
    struct Louder : Loud {};
    EXPECT_EQ(hr::detail::overriddenCallbacks<Quiet>(), 0u);
    EXPECT_EQ(hr::detail::overriddenCallbacks<Louder>(), uint32_t(hr::detail::kOnUpdate));
    hr::World world;
    auto& l = world.create("x").addComponent<Louder>();
    world.frame(test::kStep);
    world.frame(test::kStep);
    EXPECT_EQ(l.n, 2);
}

TEST(Find, SeesOnlyActiveObjectsAndMatchesTagsExactly) {
    hr::World world;
    hr::GameObject *a = nullptr, *b = nullptr, *hidden = nullptr;
    world.build([&](hr::World& w) {
        a = &w.create("Truck");
        a->setTag("Vehicle");
        b = &w.create("Trailer");
        b->setTag("Vehicle");
        hidden = &w.create("Hidden");
        hidden->setTag("Vehicle");
        hidden->setActive(false);
        w.create("Hub", w.create("Wheel", *a));
    });
    EXPECT_EQ(world.find("Truck"), a);
    EXPECT_EQ(world.find("Hidden"), nullptr);
    EXPECT_EQ(world.findPath("Hidden"), hidden);
    EXPECT_EQ(world.findWithTag("vehicle"), nullptr);
    EXPECT_EQ(world.findAllWithTag("Vehicle"), (std::vector<hr::GameObject*>{a, b}));
    EXPECT_NE(world.find("Truck/Wheel"), nullptr);
    // Later names of a path may sit deeper than a direct child.
    EXPECT_EQ(world.find("Truck/Hub"), world.find("Truck/Wheel/Hub"));
    EXPECT_NE(world.find("Truck/Hub"), nullptr);
    EXPECT_EQ(world.find("Trailer/Hub"), nullptr);
    EXPECT_EQ(a->transform().find("Wheel"), world.find("Wheel")->transform().parent()->find("Wheel"));
    a->setActive(false);
    EXPECT_EQ(world.find("Wheel"), nullptr);
    EXPECT_NE(world.findPath("Truck/Wheel"), nullptr);
}

// Entries of a list often share a name ("Item" for every game of a page): an index picks each one.
TEST(Find, AnIndexedNamePicksThatMatchInHierarchyOrder) {
    hr::World world;
    hr::GameObject *list = nullptr, *items[3] = {};
    world.build([&](hr::World& w) {
        list = &w.create("List");
        for (int k = 0; k < 3; ++k) w.create("Btn", *(items[k] = &w.create("Item", *list)));
        items[1]->setActive(false);
        w.create("Item");  // a root of the same name, after the list
    });
    EXPECT_EQ(world.findPath("List/Item[0]"), items[0]);
    EXPECT_EQ(world.findPath("List/Item"), items[0]);
    EXPECT_EQ(world.findPath("List/Item[2]/Btn"), &items[2]->transform().child(0)->gameObject());
    EXPECT_EQ(world.findPath("List/Item[3]"), nullptr);
    EXPECT_EQ(world.find("List/Item[1]"), items[2]) << "find counts only active objects";
    EXPECT_NE(world.findPath("Item[3]"), nullptr) << "the first name counts over the whole scene";
    EXPECT_EQ(world.findPath("Item[4]"), nullptr);
    EXPECT_EQ(world.findPath("Item[x]"), nullptr) << "not an index: a name like any other";
}

TEST(Find, ComponentsInChildrenFollowHierarchyOrderAndSkipInactive) {
    Journal j;  // outlives the world: probes write to it while it is torn down
    hr::World world;
    hr::GameObject& root = world.create("root");
    hr::GameObject& c1 = world.create("c1", root);
    hr::GameObject& c2 = world.create("c2", root);
    c1.addComponent<Probe>(j, "one", false);
    c2.addComponent<Probe>(j, "two", false);
    EXPECT_EQ(root.getComponentInChildren<Probe>()->name, "one");
    c1.setActive(false);
    EXPECT_EQ(root.getComponentInChildren<Probe>()->name, "two");
    EXPECT_EQ(root.getComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(c2.getComponentInParent<Probe>()->name, "two");
}

// Type searches are answered from a list kept per type: it must follow components that are added,
// disabled, destroyed and added again, and keep creation order.
TEST(Find, ObjectOfTypeFollowsAddsDestroysAndActivation) {
    Journal j;
    hr::World world;
    hr::GameObject& a = world.create("a");
    hr::GameObject& b = world.create("b");
    Probe& first = a.addComponent<Probe>(j, "first", false);
    EXPECT_EQ(world.findObjectOfType<Probe>(), &first);
    Probe& second = b.addComponent<Probe>(j, "second", false);
    EXPECT_EQ(world.findObjectsOfType<Probe>(), (std::vector<Probe*>{&first, &second}));
    a.setActive(false);
    EXPECT_EQ(world.findObjectOfType<Probe>(), &second);
    second.setEnabled(false);
    EXPECT_EQ(world.findObjectOfType<Probe>(), nullptr);
    a.setActive(true);
    hr::destroy(first);
    world.frame(test::kStep);
    EXPECT_EQ(world.findObjectOfType<Probe>(), nullptr);
    Probe& third = a.addComponent<Probe>(j, "third", false);
    EXPECT_EQ(world.findObjectOfType<Probe>(), &third);
    EXPECT_EQ(world.findObjectOfType<hr::Component>(), &third) << "a base type sees its derived ones";
}

// Tag searches are answered from a list kept per tag; with several active matches the hierarchy,
// not the order of creation, decides.
TEST(Find, WithTagFollowsRetaggingAndPrefersHierarchyOrder) {
    hr::World world;
    hr::GameObject& a = world.create("a");
    hr::GameObject& b = world.create("b");
    b.setTag("Goal");
    EXPECT_EQ(world.findWithTag("Goal"), &b);
    hr::GameObject& child = world.create("child", a);
    child.setTag("Goal");
    EXPECT_EQ(world.findWithTag("Goal"), &child) << "a's subtree comes before the root b";
    a.setActive(false);
    EXPECT_EQ(world.findWithTag("Goal"), &b);
    b.setTag("Untagged");
    EXPECT_EQ(world.findWithTag("Goal"), nullptr);
    a.setActive(true);
    EXPECT_EQ(world.findWithTag("Goal"), &child);
    hr::destroy(child);
    world.frame(test::kStep);
    EXPECT_EQ(world.findWithTag("Goal"), nullptr);
    EXPECT_EQ(world.findWithTag("Untagged"), &a);
}

}  // namespace
