/*
 * Renames a file to the first free name beside it and returns a phrase for the caller's warning,
 * whether or not the rename worked.
 */
#include "engine/storage/set_aside.h"

#include <fmt/format.h>

#include <system_error>

namespace engine {
namespace {

std::filesystem::path FreeName(const std::filesystem::path& path) {
  std::error_code error;
  for (int n = 1;; ++n) {
    auto candidate = path;
    candidate += n == 1 ? std::string(".damaged") : fmt::format(".damaged-{}", n);
    // The error-code form keeps a failed lookup from throwing here.
    if (!std::filesystem::exists(candidate, error)) return candidate;
  }
}

}  // namespace

std::string SetAside(const std::filesystem::path& path) {
  const auto aside = FreeName(path);
  std::error_code failure;
  std::filesystem::rename(path, aside, failure);
  if (failure) return fmt::format("not set aside ({})", failure.message());
  return fmt::format("kept as {}", aside.filename().string());
}

}  // namespace engine
