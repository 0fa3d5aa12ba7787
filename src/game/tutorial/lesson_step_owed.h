// A lesson step that waits for a request: a gated touch that sends a request completes its step only when the
// answer arrives without an error, so that a failed request leaves the step open and the same touch works again.
// The screen calls Owe() when it sends the touch's request and Answered(ok) with the request's outcome.
#pragma once

namespace game {

// Marks the current step done for the guide.
void MarkLessonStep();

class LessonStepOwed {
 public:
  void Owe() { owed_ = true; }
  void Answered(bool ok);
  bool owed() const { return owed_; }

 private:
  bool owed_ = false;
};

}  // namespace game
