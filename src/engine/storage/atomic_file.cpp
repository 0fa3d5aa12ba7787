/*
 * Replaces a file by writing a full copy beside it and renaming that over the target. The order
 * carries the guarantee: write, sync, close, rename, then sync the folder. If a step fails once
 * the temporary file is open and before the rename is done, that file is removed and the target
 * stays as it was. Calls for the same path share one temporary name, so they must not overlap.
 */
#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor final {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor twice.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, so that a failing close can be reported.
  bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  // Set to -1 by Close(), so that the destructor does not close the number again.
  int fd_;
};

// Reads errno, so call it straight after the failing call and before any clean-up such as unlink.
std::string Reason(std::string_view what, const std::filesystem::path& path) {
  return fmt::format("{} {}: {}", what, path.string(), std::strerror(errno));
}

bool WriteAll(int fd, std::string_view contents) {
  // One write may take only part of the data: if 4 of 10 bytes go out, the loop goes on with the
  // other 6.
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      // A signal came before any byte was written, so the same write is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  auto temporary = path;
  // Appended, not swapped for the extension: "a.json" becomes "a.json.tmp". Staying in the same
  // folder keeps the rename within one directory.
  temporary += ".tmp";
  return temporary;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string& error) {
  // A bare file name has no parent, and the folder is needed both here and for the sync at the
  // end.
  const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code folder_error;
  std::filesystem::create_directories(folder, folder_error);
  if (folder_error) {
    error = fmt::format("cannot create {}: {}", folder.string(), folder_error.message());
    return false;
  }

  const auto temporary = TemporaryPathFor(path);
  {
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0) {
      error = Reason("cannot create", temporary);
      return false;
    }
    // Without the sync before the rename, a power cut could leave the new name pointing at
    // contents that never reached the disk.
    if (!WriteAll(file.get(), contents) || ::fsync(file.get()) != 0 || !file.Close()) {
      error = Reason("cannot write", temporary);
      ::unlink(temporary.c_str());
      return false;
    }
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Reason("cannot replace", path);
    ::unlink(temporary.c_str());
    return false;
  }
  // The new contents are in place; a failure to sync the folder only means the rename might not survive a power cut.
  Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) ::fsync(directory.get());
  return true;
}

}  // namespace engine
