/*
 * Collects fault messages, each distinct text once with a count, and judges them against a list of
 * allowed texts. Install routes the engine's reports into Add, which settles a fault's allowance
 * when it first comes; unallowed and Summarize read the collected list.
 */
#include "desktop/drive/content_faults.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/base/log.h"

namespace desktop::drive {

ContentFaults::ContentFaults(std::vector<std::string> allowed) : allowed_(std::move(allowed)) {}

ContentFaults::~ContentFaults() {
  // err_ is set only by Install, so an object that was never installed leaves the engine's handler
  // alone.
  if (err_) Uninstall();
}

void ContentFaults::Install(std::ostream& err) {
  err_ = &err;
  // The handler captures this, so it must be gone before the object is.
  engine::SetContentFaultHandler([this](std::string_view message) { Add(message); });
}

void ContentFaults::Uninstall() { engine::SetContentFaultHandler(nullptr); }

void ContentFaults::Add(std::string_view message) {
  auto it = std::find_if(faults_.begin(), faults_.end(), [&](const Fault& f) { return f.message == message; });
  if (it != faults_.end()) {
    ++it->count;
    return;
  }
  Fault fault{std::string(message), 1, -1};
  // The first matching text takes the fault; a later one that matches too can still be listed as
  // unused.
  for (size_t i = 0; i < allowed_.size(); ++i) {
    if (fault.message.find(allowed_[i]) != std::string::npos) {
      fault.allowance = static_cast<int>(i);
      break;
    }
  }
  if (err_) *err_ << fmt::format("warning: {}{}\n", fault.message, fault.allowance >= 0 ? " (allowed)" : "");
  faults_.push_back(std::move(fault));
}

int ContentFaults::unallowed() const {
  return static_cast<int>(
      std::count_if(faults_.begin(), faults_.end(), [](const Fault& f) { return f.allowance < 0; }));
}

bool ContentFaults::Summarize(std::ostream& err) const {
  std::vector<bool> used(allowed_.size(), false);
  for (const Fault& f : faults_) {
    if (f.allowance >= 0) used[f.allowance] = true;
  }
  for (size_t i = 0; i < allowed_.size(); ++i) {
    if (!used[i]) err << fmt::format("note: the script allows \"{}\", but no such fault came\n", allowed_[i]);
  }
  if (faults_.empty()) return true;
  // Distinct messages are counted here, not how often they came.
  const int bad = unallowed();
  err << fmt::format("content faults: {} ({} not allowed)\n", faults_.size(), bad);
  for (const Fault& f : faults_) {
    err << fmt::format("  {}{}{}\n", f.message, f.count > 1 ? fmt::format(" ({} times)", f.count) : "",
                       f.allowance >= 0 ? " [allowed]" : "");
  }
  return bad == 0;
}

}  // namespace desktop::drive
