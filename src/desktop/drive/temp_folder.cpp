/*
 * Makes a uniquely named folder on construction and deletes it on destruction, ignoring errors.
 */
#include "desktop/drive/temp_folder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace desktop::drive {

TempFolder::TempFolder() {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "torvikan-drive-XXXXXX").string();
  // mkdtemp writes the final name into the buffer it is given.
  if (!error && mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace desktop::drive
