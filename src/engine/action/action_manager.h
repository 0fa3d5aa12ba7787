// Steps the actions of every node, target by target in the order they first ran an action.
//
// An action's step may stop its own node's actions, start new ones or remove the node: the manager holds the target
// and the action for the duration of the step, skips what was stopped, and starts what was added with the next step.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/ref.h"

namespace engine {

class Action;
class Node;

class ActionManager final {
 public:
  ActionManager() = default;
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  void AddAction(Action* action, Node* target, bool paused);
  void RemoveAction(Action* action);
  void RemoveActionByTag(int tag, Node* target);
  void RemoveAllActionsByTag(int tag, Node* target);
  void RemoveAllActionsFromTarget(Node* target);
  Action* GetActionByTag(int tag, const Node* target) const;
  size_t NumberOfRunningActions(const Node* target) const;

  void PauseTarget(Node* target);
  void ResumeTarget(Node* target);

  void Update(float dt);

 private:
  struct Running {
    RefPtr<Action> action;
    bool alive = true;
  };
  struct Target {
    Node* node = nullptr;
    std::vector<Running> actions;
    bool paused = false;
  };
  Target* Find(const Node* node) const;
  void Stop(Running& running);

  std::vector<std::unique_ptr<Target>> targets_;
  // The same targets by node, so that finding one does not walk them all.
  std::unordered_map<const Node*, Target*> index_;
};

}  // namespace engine
