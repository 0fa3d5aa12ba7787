/*
 * Writes log lines and warnings to stderr, and sends content faults either to an installed handler
 * or to a warning shown once per message.
 */
#include "engine/base/log.h"

#include <atomic>
#include <cstdio>
#include <set>
#include <string>

namespace engine {
namespace {

std::atomic<bool> log_verbose = false;
std::function<void(std::string_view)> content_fault_handler;

}  // namespace

void SetLogVerbose(bool verbose) { log_verbose = verbose; }

bool IsLogVerbose() { return log_verbose; }

void WriteLog(std::string_view line) { fmt::print(stderr, "{}\n", line); }

void Warn(std::string_view line) { fmt::print(stderr, "warning: {}\n", line); }

void ReportContentFault(std::string_view message) {
  // The handler replaces the warning and also gets repeats, since the duplicate check comes after
  // it.
  if (content_fault_handler) return content_fault_handler(message);
  static std::set<std::string> reported;
  // The second value of emplace is false for a message already in the set.
  if (reported.emplace(message).second) Warn(message);
}

void SetContentFaultHandler(std::function<void(std::string_view)> handler) {
  content_fault_handler = std::move(handler);
}

}  // namespace engine
