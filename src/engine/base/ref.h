// Reference counting for engine objects: the create pattern, owning handles and weak handles.
//
// An object starts with one reference. `autorelease()` hands that reference to the pool, which the director drains at
// the end of every step, so a freshly created node lives until then unless someone retains it. A parent retains its
// children; `RefPtr` retains what it holds; `Weak` observes without owning and reads null once the object is gone.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain() { ++references_; }
  // Deletes the object when the last reference goes.
  void release();
  // Gives the caller's reference to the pool; returns this.
  Ref* autorelease();
  int referenceCount() const { return references_; }

  // The flag that weak handles share; false once the object is destroyed.
  const std::shared_ptr<bool>& aliveFlag();

 protected:
  Ref() = default;

 private:
  int references_ = 1;
  std::shared_ptr<bool> alive_;
};

// Holds the references that `autorelease()` handed over until the next drain.
class AutoreleasePool final {
 public:
  static void Add(Ref* object);
  // Releases every pooled reference, oldest first. Objects pooled during the drain wait for the next one.
  static void Drain();
  static size_t Size();
};

// Creates a T with its default constructor and calls its init(args...); returns it autoreleased, or null when init
// fails.
template <class T, class... Args>
T* Create(Args&&... args) {
  auto* object = new T();
  if (!object->init(std::forward<Args>(args)...)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

// An owning handle: retains on taking an object and releases when it lets go.
template <class T>
class RefPtr final {
 public:
  RefPtr() = default;
  RefPtr(T* object) : object_(object) {  // NOLINT(google-explicit-constructor): handles read like pointers
    if (object_) object_->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class U>
  RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}  // NOLINT(google-explicit-constructor)
  ~RefPtr() { reset(); }

  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  void reset() {
    if (auto* old = std::exchange(object_, nullptr)) old->release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  operator T*() const { return object_; }  // NOLINT(google-explicit-constructor)

 private:
  T* object_ = nullptr;
};

// A handle that does not keep its object alive and reads null once the object has been destroyed.
template <class T>
class Weak final {
 public:
  Weak() = default;
  Weak(T* object) { reset(object); }  // NOLINT(google-explicit-constructor)

  void reset(T* object = nullptr) {
    object_ = object;
    alive_ = object ? object->aliveFlag() : nullptr;
  }
  T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* object_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
