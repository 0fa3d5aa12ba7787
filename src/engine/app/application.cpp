/*
 * Keeps a pointer to the latest application constructed; a destructor clears it only if it still
 * points to that object.
 */
#include "engine/app/application.h"

namespace engine {
namespace {

Application* instance = nullptr;

}  // namespace

Application* Application::getInstance() { return instance; }

Application::Application() { instance = this; }

Application::~Application() {
  if (instance == this) instance = nullptr;
}

}  // namespace engine
