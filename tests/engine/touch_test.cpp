/*
 * Touches are queued on the director, dispatched to listeners bound to nodes, and written to a
 * shared log whose exact order the tests compare. The first two tests build their listeners with
 * the fixture's helper, so an entry tells which node heard which phase; the last one writes its
 * own to remove a node in mid-dispatch. The log has to be cleared before a second drag, as entries
 * pile up over the life of a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

// Three overlapping nodes; each listener logs what it hears and claims or swallows as its case says.
class TouchTest : public test::EngineTest {
 protected:
  // The order of the fields matters, because the tests fill them by position: {"c", true, true}
  // claims and swallows, while {"a"} claims and lets the touch through.
  struct Listener {
    std::string name;
    bool claims = true;
    bool swallows = false;
  };
  Node* Listening(Node* node, const Listener& how) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(how.swallows);
    // The description is copied into the callbacks, since callers pass temporaries such as
    // {"high"} that are gone before the first touch arrives.
    listener->onTouchBegan = [this, how](Touch*, Node*) {
      log.push_back(how.name + ".began");
      return how.claims;
    };
    listener->onTouchMoved = [this, how](Touch*, Node*) { log.push_back(how.name + ".moved"); };
    listener->onTouchEnded = [this, how](Touch*, Node*) { log.push_back(how.name + ".ended"); };
    director().getEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, node);
    return node;
  }
  // The whole gesture is queued before a step runs; the two steps then deliver it, so the log is
  // complete when this returns.
  void Drag() {
    director().QueueTouchBegan({1, 1});
    director().QueueTouchMoved({2, 2});
    director().QueueTouchEnded({2, 2});
    Steps(2);
  }
  std::vector<std::string> log;
};

TEST_F(TouchTest, FrontToBackWithClaimAndSwallow) {
  struct Case {
    std::string name;
    std::vector<Listener> back_to_front;  // siblings of equal z, added in this order
    std::vector<std::string> heard;
  };
  // In the last case "c" is asked first and returns false, so its swallow flag has no effect and
  // it hears no move or end. "b" then claims and swallows, which leaves "a" without any entry.
  const std::vector<Case> cases = {
      {"all claim, none swallows",
       {{"a"}, {"b"}, {"c"}},
       {"c.began", "b.began", "a.began", "c.moved", "b.moved", "a.moved", "c.ended", "b.ended", "a.ended"}},
      {"the front swallows", {{"a"}, {"b"}, {"c", true, true}}, {"c.began", "c.moved", "c.ended"}},
      {"a refusal does not swallow",
       {{"a"}, {"b", true, true}, {"c", false, true}},
       {"c.began", "b.began", "b.moved", "b.ended"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* parent = Node::create();
    scene()->addChild(parent);
    for (const Listener& how : c.back_to_front) parent->addChild(Listening(Node::create(), how));
    log.clear();
    Drag();
    EXPECT_EQ(log, c.heard);
    // Taking the parent out keeps this case's listeners from hearing the drag of the next one.
    parent->removeFromParent();
  }
}

// Order follows z, with the parent's own listener taking its turn among its children. Being
// invisible does not silence a node, but being paused or out of the scene does.
TEST_F(TouchTest, DrawOrderDecidesAndHiddenNodesAreAsked) {
  Node* parent = Node::create();
  scene()->addChild(parent);
  Node* high = Listening(Node::create(), {"high"});
  Node* hidden = Listening(Node::create(), {"hidden"});
  Node* low = Listening(Node::create(), {"low"});
  Node* paused = Listening(Node::create(), {"paused"});
  Node* detached = Listening(Node::create(), {"detached"});
  parent->addChild(high, 2);
  parent->addChild(hidden, 1);
  parent->addChild(low, -1);
  parent->addChild(paused, 3);
  Listening(parent, {"parent"});  // drawn between its children below z 0 and the rest
  hidden->setVisible(false);
  // It has the highest z, 3, so it would head the log if pausing did not silence it.
  paused->pause();
  parent->addChild(detached);
  // Passing false skips the cleanup, so it is being outside the scene that has to keep this
  // listener quiet.
  detached->removeFromParentAndCleanup(false);
  Drag();
  EXPECT_EQ(log, (std::vector<std::string>{"high.began", "hidden.began", "parent.began", "low.began", "high.moved",
                                           "hidden.moved", "parent.moved", "low.moved", "high.ended", "hidden.ended",
                                           "parent.ended", "low.ended"}));
  // A node moved to a z that others have goes in front of them.
  log.clear();
  // The node goes from z -1 to 2, the z of "high", and is now asked before it.
  parent->reorderChild(low, 2);
  Drag();
  EXPECT_EQ(log.front(), "low.began");
}

TEST_F(TouchTest, AListenerMayRemoveItsNodeAndTheOthersCarryOn) {
  Node* back = Listening(Node::create(), {"back"});
  scene()->addChild(back);
  Node* front = Node::create();
  scene()->addChild(front);
  Weak<Node> weak(front);
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch*, Node* target) {
    target->removeFromParent();
    // The node is used after its removal, so this relies on the dispatch keeping it alive until
    // the callback returns. The weak reference below shows that it is gone afterwards.
    log.push_back(target->getParent() ? "attached" : "removed");
    return true;
  };
  director().getEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, front);
  Steps(1);  // the pool lets go of the new nodes, so the parent holds the only reference
  Drag();
  EXPECT_FALSE(weak);
  EXPECT_EQ(log, (std::vector<std::string>{"removed", "back.began", "back.moved", "back.ended"}));
}

}  // namespace
