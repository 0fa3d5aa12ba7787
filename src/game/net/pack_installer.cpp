/*
 * Unpacks a zip archive in three passes: check the names and kinds of all entries, extract the
 * files into a staging folder, then rename them one by one into the target. InstallPack drives the
 * passes, with Refusal judging an entry and Extract writing one. The order matters, because
 * nothing touches the disk until the whole archive has been checked. VersionNumber stands apart
 * and turns version texts into numbers that can be compared.
 */
#include "game/net/pack_installer.h"

#include <fmt/format.h>
#include <zip.h>

#include <charconv>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

namespace game {

namespace {

// Compared with the first step of an entry's path, so "platform" covers whatever lies beneath it.
constexpr const char* kProtected[] = {"keyvalues.json", "accounts.json", "platform"};
constexpr int kMinorScale = 10000;

// Reads leading digits and stops at the first other character, so "12b" gives 12. When nothing can
// be read, or the number does not fit an int, from_chars leaves `value` at 0.
int Number(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Why the entry may not be unpacked, or empty when it may.
std::string Refusal(zip_t* archive, zip_uint64_t index, const std::string& name) {
  // The empty test must come first, since front() needs at least one character. It also catches
  // entries whose name could not be read.
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return "an absolute or odd name";
  for (const auto& part : std::filesystem::path(name)) {
    if (part == "..") return "a \"..\" step";
  }
  const std::string first = std::filesystem::path(name).begin()->string();
  if (IsProtectedName(first)) return "a name of the settings or saves";
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  // The upper 16 bits hold a file mode only for entries made on Unix, hence the test of the
  // system. Masking with 0170000 leaves the file type: 0120777 becomes 0120000, a symbolic link.
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX) {
    const unsigned mode = attributes >> 16;
    if ((mode & 0170000) == 0120000) return "a link";
  }
  return {};
}

bool Extract(zip_t* archive, zip_uint64_t index, const std::filesystem::path& target, std::string& error) {
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0), &zip_fclose);
  if (!file) {
    error = zip_strerror(archive);
    return false;
  }
  std::filesystem::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary);
  std::vector<char> buffer(64 * 1024);
  zip_int64_t read = 0;
  while ((read = zip_fread(file.get(), buffer.data(), buffer.size())) > 0) out.write(buffer.data(), read);
  // The loop ends both at the end of the data (0) and on a read error (negative), so the two are
  // told apart here.
  if (read < 0 || !out) {
    error = fmt::format("cannot unpack {}", target.filename().string());
    return false;
  }
  return true;
}

}  // namespace

bool IsProtectedName(const std::string& name) {
  for (const char* protected_name : kProtected) {
    if (name == protected_name) return true;
  }
  return false;
}

int VersionNumber(const std::string& version) {
  const size_t dot = version.find('.');
  // "1.12" gives 10012 and "1.9" gives 10009, so 1.12 is the newer one. Without a dot, substr
  // takes the whole text: "2" gives 20000.
  const int major = Number(std::string_view(version).substr(0, dot));
  const int minor = dot == std::string::npos ? 0 : Number(std::string_view(version).substr(dot + 1));
  return major * kMinorScale + minor;
}

bool InstallPack(const std::filesystem::path& zip, const std::filesystem::path& folder, std::string& error) {
  int code = 0;
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(zip.c_str(), ZIP_RDONLY, &code), &zip_discard);
  if (!archive) {
    error = "not a zip archive";
    return false;
  }
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  std::vector<std::pair<zip_uint64_t, std::string>> files;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
    const std::string name = raw ? raw : "";
    if (std::string why = Refusal(archive.get(), static_cast<zip_uint64_t>(i), name); !why.empty()) {
      error = fmt::format("entry \"{}\" refused: {}", name, why);
      return false;
    }
    // A name ending in "/" is a folder and is not collected; Extract creates the parent folders
    // that files need.
    if (name.back() != '/') files.emplace_back(static_cast<zip_uint64_t>(i), name);
  }

  std::error_code ignored;
  // A sibling of the target, such as "data.unpacking" beside "data", so that the renames below
  // normally stay on one volume. Leftovers of an interrupted run are removed first.
  const std::filesystem::path staging = folder.parent_path() / (folder.filename().string() + ".unpacking");
  std::filesystem::remove_all(staging, ignored);
  for (const auto& [index, name] : files) {
    if (!Extract(archive.get(), index, staging / name, error)) {
      std::filesystem::remove_all(staging, ignored);
      return false;
    }
  }
  // Every file came out: move them over the installed ones.
  for (const auto& [index, name] : files) {
    std::error_code moved;
    std::filesystem::create_directories((folder / name).parent_path(), moved);
    // This call overwrites the code set by create_directories; if the parent folder is missing,
    // the rename itself fails and reports it.
    std::filesystem::rename(staging / name, folder / name, moved);
    if (moved) {
      error = fmt::format("cannot install {}: {}", name, moved.message());
      std::filesystem::remove_all(staging, ignored);
      return false;
    }
  }
  std::filesystem::remove_all(staging, ignored);
  return true;
}

}  // namespace game
