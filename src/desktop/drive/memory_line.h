// One JSON line on what the game holds: live scene-graph nodes, resident memory and its peak.
#pragma once

#include <string>

namespace desktop::drive {

// {"live_nodes":N,"rss_kib":N,"peak_rss_kib":N}; the memory figures are -1 where the system does not give them.
std::string MemoryLine();

}  // namespace desktop::drive
