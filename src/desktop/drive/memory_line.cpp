#include "desktop/drive/memory_line.h"

#include <cstdint>
#include <fstream>

#include "desktop/drive/json_line.h"
#include "engine/scene/node.h"

namespace desktop::drive {
namespace {

// A field of /proc/self/status in KiB, or -1 where there is none.
int64_t StatusKib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    int64_t value = 0;
    if (key == field + ":" && status >> value) return value;
    status.ignore(4096, '\n');
  }
  return -1;
}

}  // namespace

std::string MemoryLine() {
  JsonLine line;
  line.Add("live_nodes", engine::Node::LiveCount());
  line.Add("rss_kib", StatusKib("VmRSS"));
  line.Add("peak_rss_kib", StatusKib("VmHWM"));
  return line.str();
}

}  // namespace desktop::drive
