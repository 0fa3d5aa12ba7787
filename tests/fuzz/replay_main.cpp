// Stands in for libFuzzer where it is not linked (the GCC sanitizer build): feeds the target every file named on the
// command line (a folder stands for the files in it), then variations of them drawn from a fixed seed, so that a
// short run under the sanitizers repeats exactly.
//
//   fuzz_TARGET [--variations N] FILE|FOLDER...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr int kMostEdits = 4;
constexpr size_t kLongestInput = 64 * 1024;
// Pieces that readers of numbers, text, JSON and XML stumble on.
constexpr std::string_view kTokens[] = {"-1",  "0",  "2147483648", "-2147483649", "1e40", "-1e40", "nan",  "inf",
                                        "1.5", "\"", "\\u0000",    "[",           "]",    "{",     "}",    ":",
                                        ",",   "<",  ">",          "/>",          "=\"",  "&#0;",  "\xff", "\n"};

std::vector<std::string> ReadInputs(int argc, char** argv, int& variations) {
  std::vector<std::string> inputs;
  auto add = [&inputs](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--variations" && i + 1 < argc) {
      variations = std::atoi(argv[++i]);
    } else if (std::filesystem::is_directory(argv[i])) {
      std::vector<std::filesystem::path> files;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i]))
        if (entry.is_regular_file()) files.push_back(entry.path());
      std::sort(files.begin(), files.end());
      for (const auto& file : files) add(file);
    } else {
      add(argv[i]);
    }
  }
  return inputs;
}

// One input made from the others by a few random edits.
std::string Vary(const std::vector<std::string>& inputs, std::mt19937_64& random) {
  auto below = [&random](size_t bound) { return bound == 0 ? size_t{0} : static_cast<size_t>(random() % bound); };
  std::string text = inputs[below(inputs.size())];
  for (int edits = 1 + static_cast<int>(below(kMostEdits)); edits > 0; --edits) {
    const size_t at = below(text.size() + 1);
    switch (below(6)) {
      case 0:
        if (!text.empty()) text[below(text.size())] = static_cast<char>(random() & 0xff);
        break;
      case 1: text.insert(at, 1, static_cast<char>(random() & 0xff)); break;
      case 2: text.erase(at, below(text.size() - at + 1)); break;
      case 3: text.insert(at, text.substr(below(text.size() + 1), below(64))); break;
      case 4: {
        const std::string& other = inputs[below(inputs.size())];
        text = text.substr(0, at) + other.substr(below(other.size() + 1));
        break;
      }
      default: text.insert(at, kTokens[below(std::size(kTokens))]); break;
    }
    if (text.size() > kLongestInput) text.resize(kLongestInput);
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  int variations = 0;
  const std::vector<std::string> inputs = ReadInputs(argc, argv, variations);
  if (inputs.empty()) {
    std::fprintf(stderr, "%s: no inputs\n", argv[0]);
    return 2;
  }
  for (const auto& input : inputs) LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  std::mt19937_64 random(1);
  for (int i = 0; i < variations; ++i) {
    const std::string input = Vary(inputs, random);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
  std::printf("%zu inputs and %d variations, all clean\n", inputs.size(), variations);
  return 0;
}
