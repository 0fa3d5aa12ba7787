/*
 * Keeps one record per node, with its actions and a pause flag, and steps the unpaused ones at
 * each update. Removing an action only stops it and marks its entry dead; lookups and counts pass
 * over the entry until the sweep that ends the update, so positions stay valid while steps add or
 * remove actions. The map and the list of records must change together.
 */
#include "engine/action/action_manager.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/scene/node.h"

namespace engine {

ActionManager::~ActionManager() = default;

ActionManager::Target* ActionManager::Find(const Node* node) const {
  const auto found = index_.find(node);
  return found == index_.end() ? nullptr : found->second;
}

void ActionManager::AddAction(Action* action, Node* node, bool paused) {
  if (!action || !node) return;
  Target* target = Find(node);
  if (!target) {
    targets_.push_back(std::make_unique<Target>());
    target = targets_.back().get();
    target->node = node;
    index_[node] = target;
  }
  // The flag belongs to the node, so adding an action with `paused` false also resumes the ones it
  // already had.
  target->paused = paused;
  target->actions.push_back({RefPtr<Action>(action)});
  action->startWithTarget(node);
}

void ActionManager::Stop(Running& running) {
  if (!running.alive) return;
  // Marked dead before stop() runs, so that code called from there which removes the same action
  // does not stop it twice.
  running.alive = false;
  running.action->stop();
}

void ActionManager::RemoveAction(Action* action) {
  for (auto& target : targets_) {
    for (auto& running : target->actions) {
      if (running.alive && running.action.get() == action) return Stop(running);
    }
  }
}

void ActionManager::RemoveActionByTag(int tag, Node* node) {
  if (Target* target = Find(node)) {
    for (auto& running : target->actions) {
      if (running.alive && running.action->getTag() == tag) return Stop(running);
    }
  }
}

void ActionManager::RemoveAllActionsByTag(int tag, Node* node) {
  if (Target* target = Find(node)) {
    for (auto& running : target->actions) {
      if (running.alive && running.action->getTag() == tag) Stop(running);
    }
  }
}

void ActionManager::RemoveAllActionsFromTarget(Node* node) {
  Target* target = Find(node);
  if (!target) return;
  // Stopping may run code that adds actions to this target: those survive.
  const size_t count = target->actions.size();
  for (size_t i = 0; i < count && i < target->actions.size(); ++i) Stop(target->actions[i]);
}

Action* ActionManager::GetActionByTag(int tag, const Node* node) const {
  if (const Target* target = Find(node)) {
    for (const auto& running : target->actions) {
      if (running.alive && running.action->getTag() == tag) return running.action.get();
    }
  }
  return nullptr;
}

size_t ActionManager::NumberOfRunningActions(const Node* node) const {
  const Target* target = Find(node);
  if (!target) return 0;
  return std::count_if(target->actions.begin(), target->actions.end(), [](const Running& r) { return r.alive; });
}

void ActionManager::PauseTarget(Node* node) {
  if (Target* target = Find(node)) target->paused = true;
}

void ActionManager::ResumeTarget(Node* node) {
  if (Target* target = Find(node)) target->paused = false;
}

void ActionManager::Update(float dt) {
  // Targets and actions added during the step wait for the next one. The lists are walked by index because steps
  // may append to them.
  const size_t target_count = targets_.size();
  for (size_t t = 0; t < target_count && t < targets_.size(); ++t) {
    const auto& actions = targets_[t]->actions;
    if (targets_[t]->paused || std::none_of(actions.begin(), actions.end(), [](const Running& r) { return r.alive; })) {
      continue;
    }
    Node* node = targets_[t]->node;
    // Held until the node's actions have run, since a step may remove the node and drop its last
    // other reference.
    RefPtr<Node> keep(node);
    const size_t action_count = targets_[t]->actions.size();
    for (size_t a = 0; a < action_count; ++a) {
      Target& target = *targets_[t];
      // Tested before each action, so a step that pauses its own node also holds back the actions
      // after it.
      if (target.paused) break;
      if (!target.actions[a].alive) continue;
      // A reference of its own, because an append during the step may move the entries of the
      // list.
      RefPtr<Action> action = target.actions[a].action;
      action->step(dt);
      // The step may have stopped it, or appended to the list.
      Running& running = targets_[t]->actions[a];
      if (running.alive && action->isDone()) Stop(running);
    }
  }
  // Erasing shifts the positions that the loop above counts by, so it waits until the steps are
  // over. Paused nodes are swept too.
  for (auto& target : targets_) {
    std::erase_if(target->actions, [](const Running& r) { return !r.alive; });
  }
  std::erase_if(targets_, [this](const std::unique_ptr<Target>& t) {
    if (!t->actions.empty()) return false;
    // Taken out of the map before the record goes, or Find() would return a dangling pointer. A
    // node that acts again later gets a new record at the end of the order.
    index_.erase(t->node);
    return true;
  });
}

}  // namespace engine
