/*
 * Drives the message box along the two paths that need no user: with no visible display it writes
 * to stderr, and with a handler installed it passes the texts on instead. The owner window and the
 * handler persist between calls, so each test clears what it set.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/message_box.h"

namespace {

TEST(MessageBoxTest, WithoutADisplayItOnlyWarnsAndNeverBlocks) {
  // SDL picks its driver when the video subsystem starts, so this must come first.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();

  // Before the window opens, and with a window that no one can see.
  for (SDL_Window* owner : {static_cast<SDL_Window*>(nullptr), window}) {
    engine::SetMessageBoxWindow(owner);
    testing::internal::CaptureStderr();
    engine::MessageBox("Could not connect to server", "Network error code : 0");
    const std::string shown = testing::internal::GetCapturedStderr();
    // The title is printed first, though it is the second argument.
    EXPECT_NE(shown.find("Network error code : 0: Could not connect to server"), std::string::npos) << shown;
  }

  engine::SetMessageBoxWindow(nullptr);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(MessageBoxTest, AHandlerCapturesWhatWouldBeShown) {
  std::vector<std::pair<std::string, std::string>> shown;
  engine::SetMessageBoxHandler(
      [&shown](std::string_view text, std::string_view title) { shown.emplace_back(text, title); });
  testing::internal::CaptureStderr();
  engine::MessageBox("Timeout was reached", "Network error code : 0");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a captured box is not also written";
  // The handler refers to the local vector, so it goes before an assertion can return.
  engine::SetMessageBoxHandler({});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "Timeout was reached");
  EXPECT_EQ(shown[0].second, "Network error code : 0");
}

}  // namespace
