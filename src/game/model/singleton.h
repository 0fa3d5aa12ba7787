// The base of the managers that exist once in the process.
#pragma once

namespace game {

// Destroys every singleton, newest first, so that the next GetInstance() starts afresh. The game calls it only as the
// process ends; tests call it between cases.
void DestroySingletons();

void RegisterSingleton(void (*destroy)());

template <class T>
class ISingleton {
 public:
  ISingleton(const ISingleton&) = delete;
  ISingleton& operator=(const ISingleton&) = delete;
  virtual ~ISingleton() = default;

  // Creates the instance on first use. T's constructor must not reach its own GetInstance().
  static T* GetInstance() {
    if (!instance_) {
      instance_ = new T();
      RegisterSingleton([] {
        delete instance_;
        instance_ = nullptr;
      });
    }
    return instance_;
  }

 protected:
  ISingleton() = default;

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace game
