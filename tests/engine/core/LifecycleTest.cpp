/*
 * Drives objects and components through frames and compares the hooks they receive, in order, with
 * expected lists. Many tests build the same tree of four objects, whose recorders write into one
 * shared journal; clearing it separates the hooks of the setup from those under test. Wake, enable
 * and disable appear in the journal as soon as the change is made, while start, step and
 * destruction need a frame() to pass. Further tests check that searches by type and by path keep
 * up with moves, renames and destruction.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "support/EngineFixture.h"

using engine::Handle;
using engine::ObjectHandle;
using engine::SceneObject;
using testing::ElementsAre;
using testing_support::Recorder;

namespace {

class Lifecycle : public testing_support::EngineTest {
 protected:
  // parent
  // ├── a
  // │   └── a1
  // └── b
  void buildTree() {
    parent = &engine().createObject("parent");
    a = &engine().createObject("a", parent);
    a1 = &engine().createObject("a1", a);
    b = &engine().createObject("b", parent);
    // The recorders are added only after the whole tree stands, in the order parent, a, a1, b,
    // which is the order the expected lists rely on.
    for (auto* o : {parent, a, a1, b})
      o->addComponent<Recorder>(journal, o->name());
  }
  std::vector<std::string> journal;
  // These stay null until buildTree() has run, and dangle once a test has had the object
  // destroyed.
  SceneObject* parent = nullptr;
  SceneObject* a = nullptr;
  SceneObject* a1 = nullptr;
  SceneObject* b = nullptr;
};

TEST_F(Lifecycle, AddingToAnActiveObjectWakesAndEnablesAtOnceAndStartsInTheNextFrame) {
  buildTree();
  EXPECT_THAT(journal, ElementsAre("parent.wake", "parent.enable", "a.wake", "a.enable", "a1.wake",
                                   "a1.enable", "b.wake", "b.enable"));
  journal.clear();
  frame();
  EXPECT_THAT(journal, ElementsAre("parent.start", "a.start", "a1.start", "b.start"));
}

TEST_F(Lifecycle, NestedDeactivationAndReactivationRunHooksParentFirstWithoutRestarting) {
  buildTree();
  frame();
  journal.clear();
  parent->setActive(false);
  EXPECT_THAT(journal, ElementsAre("parent.disable", "a.disable", "a1.disable", "b.disable"));
  // Switching off the parent leaves the child's own flag alone: a1 is inactive only through its
  // ancestors.
  EXPECT_FALSE(a1->activeInHierarchy());
  EXPECT_TRUE(a1->activeSelf());
  journal.clear();

  a->setActive(false);  // stays off when the parent comes back
  parent->setActive(true);
  EXPECT_THAT(journal, ElementsAre("parent.enable", "b.enable"));
  journal.clear();
  a->setActive(true);
  frame();
  EXPECT_THAT(journal, ElementsAre("a.enable", "a1.enable"));  // no second wake or start
}

TEST_F(Lifecycle, ObjectCreatedInactiveWakesOnlyWhenFirstActivated) {
  SceneObject& o = engine().createObject("late");
  // Switched off before the recorder is added, because adding to an active object would wake it at
  // once.
  o.setActive(false);
  auto& r = o.addComponent<Recorder>(journal, "late");
  frame();
  EXPECT_TRUE(journal.empty());
  o.setActive(true);
  EXPECT_THAT(journal, ElementsAre("late.wake", "late.enable"));
  frame();
  EXPECT_TRUE(r.started());
}

TEST_F(Lifecycle, DisabledComponentWakesButNeitherEnablesNorStarts) {
  SceneObject& o = engine().createObject("o");
  {
    // Adding to an active object normally wakes and enables the component inside addComponent, too
    // early for setEnabled(false) to matter. The hold puts that off until the block ends, when the
    // recorder is already disabled.
    engine::Engine::ActivationHold hold(engine());
    auto& r = o.addComponent<Recorder>(journal, "r");
    r.setEnabled(false);  // configured before it wakes
  }
  frames(2);
  EXPECT_THAT(journal, ElementsAre("r.wake"));
  // Enabling later brings the enable and start that were held back, but no second wake.
  o.getComponent<Recorder>()->setEnabled(true);
  frame();
  EXPECT_THAT(journal, ElementsAre("r.wake", "r.enable", "r.start"));
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
  buildTree();
  frame();
  journal.clear();
  // One handle each for the destroyed object, its child and a component of that child, to show
  // that destruction empties them all the way down.
  ObjectHandle ha(a);
  ObjectHandle ha1(a1);
  Handle<Recorder> ra1(a1->getComponent<Recorder>());

  a->destroy();
  EXPECT_TRUE(ha && ha1 && ra1) << "still alive until the frame ends";
  EXPECT_TRUE(journal.empty());
  frame();
  EXPECT_FALSE(ha);
  EXPECT_FALSE(ha1);
  EXPECT_FALSE(ra1);
  EXPECT_EQ(ra1.get(), nullptr);
  // Every component is disabled before any is destroyed, parent first.
  EXPECT_THAT(journal, ElementsAre("a.disable", "a1.disable", "a.destroy", "a1.destroy"));
  // The parent's list of children has closed up as well, so b moves from index 1 to index 0.
  EXPECT_EQ(parent->childCount(), 1u);
  EXPECT_EQ(&parent->child(0), b);
}

TEST_F(Lifecycle, DestroyingAnInactiveObjectSkipsDisableAndAnUnwokenComponentSkipsDestroy) {
  SceneObject& off = engine().createObject("off");
  off.setActive(false);
  off.addComponent<Recorder>(journal, "never");
  SceneObject& on = engine().createObject("on");
  on.addComponent<Recorder>(journal, "on");
  frame();
  // This object has woken, so it is owed a destroy. Its disable is delivered here and cleared from
  // the journal with the next line, and must not come again when it is destroyed.
  on.setActive(false);
  journal.clear();
  off.destroy();
  on.destroy();
  frame();
  EXPECT_THAT(journal, ElementsAre("on.destroy"));
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObjectAndItsOtherComponents) {
  SceneObject& o = engine().createObject("o");
  auto& first = o.addComponent<Recorder>(journal, "first");
  o.addComponent<Recorder>(journal, "second");
  frame();
  journal.clear();
  Handle<Recorder> h(first);
  first.destroy();
  frame();
  EXPECT_FALSE(h);
  EXPECT_THAT(journal, ElementsAre("first.disable", "first.destroy"));
  ASSERT_EQ(o.getComponents<Recorder>().size(), 1u);
}

// Adds one recorder to its own object from within a step, so that a component joins while the
// frame is under way.
class Spawner : public engine::Component {
 public:
  explicit Spawner(std::vector<std::string>& j) : journal(&j) {}
  void step() override {
    // Without this guard each later frame would add another recorder and the journal would fill
    // with their hooks.
    if (spawned) return;
    spawned = true;
    auto& r = object().addComponent<Recorder>(*journal, "child");
    r.recordSteps = true;
  }
  std::vector<std::string>* journal;
  bool spawned = false;
};

TEST_F(Lifecycle, ComponentAddedDuringAFrameStartsAndStepsFromTheNextFrame) {
  SceneObject& o = engine().createObject("o");
  o.addComponent<Spawner>(journal);
  frame();  // Spawner starts; its step adds the recorder
  EXPECT_THAT(journal, ElementsAre("child.wake", "child.enable"));
  journal.clear();
  frame();
  EXPECT_THAT(journal, ElementsAre("child.start", "child.step"));
}

TEST_F(Lifecycle, PhysicsStepsReachOnlyStartedComponentsAtFiftyAPerSecond) {
  SceneObject& o = engine().createObject("o");
  auto& r = o.addComponent<Recorder>(journal, "r");
  // The frame is exactly one fixed step long, yet the count stays 0 because the recorder has not
  // started when that step runs.
  frame(0.02f);  // start comes after this frame's fixed step
  EXPECT_EQ(r.physicsSteps, 0);
  // 100 frames of 0.01 s with a fixed step of 0.02 s make one physics step in every second frame,
  // so 50 in all.
  runFor(1.0, 0.01f);
  EXPECT_EQ(r.physicsSteps, 50);
}

// Writes its label on step only; the late hook is left to the base.
class Stepper : public engine::Component {
 public:
  Stepper(std::vector<std::string>& journal, std::string label)
      : journal_(&journal), label_(std::move(label)) {}
  void step() override { journal_->push_back(label_); }

 private:
  std::vector<std::string>* journal_;
  std::string label_;
};

// Passes visit only the components that use them, and keep creation order while components that
// do not use them drop out, others are destroyed and new ones join.
TEST_F(Lifecycle, StepsKeepCreationOrderWhileThePassListsChange) {
  std::vector<std::string> steps;
  SceneObject& o = engine().createObject("o");
  o.addComponent<Recorder>(journal, "quiet");  // steps without recording
  auto& first = o.addComponent<Stepper>(steps, "first");
  SceneObject& p = engine().createObject("p");
  p.addComponent<Stepper>(steps, "second");
  // A new component starts and steps in the same frame, so two frames give two full rounds.
  frames(2);
  EXPECT_THAT(steps, ElementsAre("first", "second", "first", "second"));

  steps.clear();
  first.destroy();
  engine().createObject("q").addComponent<Stepper>(steps, "third");
  p.addComponent<Stepper>(steps, "fourth");
  frames(3);  // first steps once more, going at the end of the frame; the new ones start at once
  EXPECT_THAT(steps, ElementsAre("first", "second", "third", "fourth", "second", "third", "fourth",
                                 "second", "third", "fourth"));

  steps.clear();
  // This object carries both second and fourth. They step once more before the frame ends, which
  // leaves third alone in the next frame.
  p.destroy();
  frames(2);
  EXPECT_THAT(steps, ElementsAre("second", "third", "fourth", "third"));
}

// The answer is kept between calls, so every change that alters it is asked about right after.
TEST_F(Lifecycle, FindByTypeFollowsEveryChangeBetweenTwoAsks) {
  buildTree();
  // Passing true includes objects that are inactive. The names come back in the order the search
  // gives, which is part of what is checked.
  const auto names = [&](bool inactive = false) {
    std::vector<std::string> out;
    for (const Recorder* r : engine().findObjectsOfType<Recorder>(inactive))
      out.push_back(r->object().name());
    return out;
  };
  EXPECT_THAT(names(), ElementsAre("parent", "a", "a1", "b"));
  a->setActive(false);
  EXPECT_THAT(names(), ElementsAre("parent", "b"));
  EXPECT_THAT(names(true), ElementsAre("parent", "a", "a1", "b"));
  a1->setParent(b);  // out from under the inactive branch
  // a1 is still listed before b although it is now b's child: the result follows the order of
  // creation, not the tree.
  EXPECT_THAT(names(), ElementsAre("parent", "a1", "b"));
  a->setActive(true);
  SceneObject& c = engine().createObject("c", a);
  EXPECT_THAT(names(), ElementsAre("parent", "a", "a1", "b"));  // c has no recorder yet
  c.addComponent<Recorder>(journal, "c");
  EXPECT_THAT(names(), ElementsAre("parent", "a", "a1", "b", "c"));
  b->getComponent<Recorder>()->destroy();
  frames(1);  // destruction waits for the frame's end
  EXPECT_THAT(names(), ElementsAre("parent", "a", "a1", "c"));
  a->destroy();  // with c under it; a1 now lives under b
  frames(1);
  EXPECT_THAT(names(), ElementsAre("parent", "a1"));
  EXPECT_THAT(names(true), ElementsAre("parent", "a1"));
}

TEST_F(Lifecycle, FindByPathFollowsEveryChangeBetweenTwoAsks) {
  buildTree();
  EXPECT_EQ(engine().find("parent/a/a1"), a1);
  a1->setName("renamed");
  EXPECT_EQ(engine().find("parent/a/a1"), nullptr);
  EXPECT_EQ(engine().find("parent/a/renamed"), a1);
  a1->setParent(b);
  EXPECT_EQ(engine().find("parent/a/renamed"), nullptr);
  EXPECT_EQ(engine().find("parent/b/renamed"), a1);
  SceneObject& twin = engine().createObject("renamed", b);
  EXPECT_EQ(engine().find("parent/b/renamed"), a1);  // the first of the two
  // Paths pick the first match among siblings, so moving the twin to the front changes the answer
  // without any rename.
  twin.setSiblingIndex(0);
  EXPECT_EQ(engine().find("parent/b/renamed"), &twin);
  twin.destroy();
  frames(1);
  EXPECT_EQ(engine().find("parent/b/renamed"), a1);
  a1->destroy();
  frames(1);
  EXPECT_EQ(engine().find("parent/b/renamed"), nullptr);
  // Asked before the object exists, so that its creation has to overturn an answer of "not found"
  // already given.
  EXPECT_EQ(engine().find("late"), nullptr);
  SceneObject& late = engine().createObject("late");
  EXPECT_EQ(engine().find("late"), &late);
}

TEST_F(Lifecycle, FindByTypeIncludesInactiveOnlyWhenAsked) {
  buildTree();
  a->setActive(false);
  // Switching off a also takes a1 out, which leaves parent and b: 2 of the 4.
  EXPECT_EQ(engine().findObjectsOfType<Recorder>().size(), 2u);
  EXPECT_EQ(engine().findObjectsOfType<Recorder>(true).size(), 4u);
  // The search starts at the object itself, so parent counts as one of the 2.
  EXPECT_EQ(parent->getComponentsInChildren<Recorder>().size(), 2u);
  EXPECT_EQ(parent->getComponentsInChildren<Recorder>(true).size(), 4u);
  // A path starts at a root object, so a bare "a1" does not match a nested one. The lookup by name
  // below searches at any depth and includes inactive objects.
  EXPECT_EQ(engine().find("a1"), nullptr);
  EXPECT_EQ(engine().findAnyByName("a1"), a1);
  EXPECT_EQ(engine().findAny("parent/a/a1"), a1);
  EXPECT_EQ(engine().find("parent/a/a1"), nullptr);
  EXPECT_EQ(engine().find("parent/b"), b);
  // Here the path is relative to parent, and the inactive branch is still found.
  EXPECT_EQ(parent->findChild("a/a1"), a1);
  // The upward search begins at a1 itself and so returns its own recorder.
  EXPECT_EQ(a1->getComponentInParent<Recorder>(), a1->getComponent<Recorder>());
}

TEST_F(Lifecycle, ChildOrderAndReparentingKeepWorldPlacement) {
  buildTree();
  EXPECT_EQ(b->siblingIndex(), 1u);
  b->setSiblingIndex(0);
  EXPECT_EQ(&parent->child(0), b);
  parent->transform().setPosition({10, 0, 0});
  // a sits at its parent's origin, so a1 is at 10 + 1 = 11 in the world. Detaching it must keep
  // the 11, now without a parent's 10 to lean on.
  a1->transform().setLocalPosition({1, 0, 0});
  EXPECT_FLOAT_EQ(a1->transform().position().x, 11);
  a1->setParent(nullptr);
  EXPECT_FLOAT_EQ(a1->transform().position().x, 11);
  // a is a child of parent, so this move would close a loop in the tree and is refused.
  EXPECT_THROW(parent->setParent(a), std::invalid_argument);
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
  buildTree();
  a->setActive(false);
  journal.clear();
  // Only b changes state here: a and a1 were disabled before the journal was cleared.
  b->setParent(a);
  EXPECT_THAT(journal, ElementsAre("b.disable"));
}

}  // namespace
