/*
 * Deletes objects when their count reaches zero, and defers releases through one pool shared by
 * the program.
 */
#include "engine/base/ref.h"

#include <cassert>

namespace engine {
namespace {

std::vector<Ref*>& Pool() {
  static std::vector<Ref*> pool;
  return pool;
}

}  // namespace

Ref::~Ref() {
  // The flag exists once a weak handle has asked for it, and those handles keep it alive after the
  // object.
  if (alive_) *alive_ = false;
}

void Ref::release() {
  assert(references_ > 0);
  if (--references_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::Add(this);
  return this;
}

const std::shared_ptr<bool>& Ref::aliveFlag() {
  if (!alive_) alive_ = std::make_shared<bool>(true);
  return alive_;
}

void AutoreleasePool::Add(Ref* object) { Pool().push_back(object); }

void AutoreleasePool::Drain() {
  std::vector<Ref*> pooled;
  // Releasing can run destructors that pool more objects; adding to the vector being walked would
  // invalidate the loop.
  pooled.swap(Pool());
  for (Ref* object : pooled) object->release();
}

size_t AutoreleasePool::Size() { return Pool().size(); }

}  // namespace engine
