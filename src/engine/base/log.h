// The program's log, and the report of faults in its content.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace engine {

// The log is quiet unless it is made verbose.
void SetLogVerbose(bool verbose);
bool IsLogVerbose();
void WriteLog(std::string_view line);

template <class... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
  if (IsLogVerbose()) WriteLog(fmt::format(format, std::forward<Args>(args)...));
}

// A line that the player should see even when the log is quiet.
void Warn(std::string_view line);

// Reports a missing or malformed asset, animation, text or layout child. The message names the file. The game warns
// once for each message and carries on; tests install a handler that fails them.
void ReportContentFault(std::string_view message);
// An empty handler restores the warning.
void SetContentFaultHandler(std::function<void(std::string_view)> handler);

}  // namespace engine
