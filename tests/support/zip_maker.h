// Makes zip archives for tests of the data packs. A suite that includes this links libzip.
#pragma once

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test {

struct ZipEntry {
  std::string name;
  std::string contents;
  bool link = false;  // a symbolic link to `contents`
};

// A zip archive of `entries`, as bytes; `scratch` is a folder to make it in.
inline std::string MakeZip(const std::filesystem::path& scratch, const std::vector<ZipEntry>& entries) {
  const std::filesystem::path path = scratch / "made.zip";
  std::filesystem::remove(path);
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  for (const ZipEntry& entry : entries) {
    zip_source_t* source = zip_source_buffer(archive, entry.contents.data(), entry.contents.size(), 0);
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (entry.link) zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
  }
  zip_close(archive);
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace test
