// The system's own notice window, for failures that the game reports outside its popups (a network error).
//
// With a window on a real display it shows a native box over that window, which waits for the player's Ok. Without
// one (no window yet, or the offscreen and dummy video drivers that the driver and the tests run on) it only writes
// the notice as a warning, so a run without a display never blocks. Tests capture what would be shown.
#pragma once

#include <functional>
#include <string_view>

struct SDL_Window;

namespace engine {

void MessageBox(std::string_view text, std::string_view title);

// The window that boxes stand over; null when there is none. The program sets it when its window opens.
void SetMessageBoxWindow(SDL_Window* window);

// Replaces showing and logging with `handler`; an empty handler restores them.
void SetMessageBoxHandler(std::function<void(std::string_view text, std::string_view title)> handler);

}  // namespace engine
