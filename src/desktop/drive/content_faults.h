// The content faults of one driver run: every missing or malformed asset, animation, text or layout child that the
// game reported. A script may allow the faults it expects; any other fault fails the run once the script is done.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace desktop::drive {

class ContentFaults {
 public:
  // `allowed` holds texts: a fault whose message contains one of them is allowed.
  explicit ContentFaults(std::vector<std::string> allowed);
  ~ContentFaults();
  ContentFaults(const ContentFaults&) = delete;
  ContentFaults& operator=(const ContentFaults&) = delete;
  // Takes over the game's fault report: each fault is warned about on `err` the first time it comes, and counted.
  void Install(std::ostream& err);
  // Gives the report back to the game's own warning.
  static void Uninstall();

  void Add(std::string_view message);
  // The faults that no allowance covers.
  int unallowed() const;
  // Prints the faults with their counts, allowed ones marked, and the allowances that nothing used. Returns false
  // when a fault is not allowed.
  bool Summarize(std::ostream& err) const;

 private:
  struct Fault {
    std::string message;
    int count = 0;
    int allowance = -1;  // the index of the allowance that covers it, or -1
  };
  std::vector<std::string> allowed_;
  std::vector<Fault> faults_;  // in the order they first came
  std::ostream* err_ = nullptr;
};

}  // namespace desktop::drive
