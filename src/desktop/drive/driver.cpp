#include "desktop/drive/driver.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <chrono>
#include <cmath>

#include "desktop/drive/flaky_server.h"
#include "desktop/drive/memory_line.h"
#include "desktop/drive/scene_query.h"
#include "desktop/drive/text_fit.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/transition.h"

namespace desktop::drive {

Driver::Driver(std::ostream& out, engine::Renderer& renderer)
    : out_(out), renderer_(renderer), commands_(MakeCommandTable()) {}

int Driver::Run(const Script& script, std::ostream& err) {
  for (const auto& line : script) {
    line_ = line.number;
    if (auto failure = RunLine(line)) {
      out_.flush();
      fmt::print(err, "line {}: {}: {}\n", line.number, line.text, *failure);
      return 1;
    }
    ReportTextOverflows();
  }
  out_.flush();
  return 0;
}

void Driver::ReportTextOverflows() const {
  // During a scene change the picture is a blend, and the incoming scene has not taken its first places yet.
  if (hasEnded() || dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene())) return;
  for (const std::string& overflow : FindTextOverflows(ShownScene(), ShownSceneName())) {
    engine::ReportContentFault(overflow);
  }
}

Failure Driver::RunLine(const ScriptLine& line) {
  if (!line.error.empty()) return line.error;
  const std::string& name = line.words.front().text;
  const auto* command = line.words.front().quoted ? nullptr : commands_.Find(name);
  if (!command) return fmt::format("unknown command \"{}\"", name);
  const Args args({line.words.begin() + 1, line.words.end()});
  if (args.size() < command->min_args || args.size() > command->max_args) {
    return fmt::format("usage: {}", command->usage);
  }
  if (hasEnded()) return "the game has ended";
  return command->handler(*this, args);
}

namespace {
constexpr std::chrono::seconds kAnswerWait{40};
constexpr std::chrono::milliseconds kHeldCheck{2};

// Waits for the answers owed, but not for one that the flaky server holds back (nor for those queued behind it).
void WaitForAnswersUnlessHeld(FlakyServer& server) {
  auto* client = engine::HttpClient::getInstance();
  const auto give_up = std::chrono::steady_clock::now() + kAnswerWait;
  while (!client->waitForAnswers(kHeldCheck)) {
    if (server.holding() || std::chrono::steady_clock::now() > give_up) return;
  }
}

}  // namespace

bool Driver::Step(int steps) {
  auto* director = engine::Director::getInstance();
  for (int i = 0; i < steps && !director->hasEnded(); ++i) {
    // The simulated clock runs far ahead of the real one: every answer that a server owes lands on the next step,
    // however long it takes in real time.
    if (flaky_server_) {
      flaky_server_->SetFrame(director->frames());
      WaitForAnswersUnlessHeld(*flaky_server_);
    } else {
      engine::HttpClient::getInstance()->waitForAnswers(kAnswerWait);
    }
    if (memory_every_ > 0 && director->frames() > 0 && director->frames() % memory_every_ == 0)
      fmt::print(out_, "{}\n", MemoryLine());
    if (!timing_) {
      director->Step();
      continue;
    }
    auto draw = [this, director] {
      director->Draw();
      // Offscreen, SDL would carry the frame out later, inside whatever step comes next.
      if (auto* sdl = dynamic_cast<engine::SdlRenderer*>(&renderer_)) sdl->FinishDrawing();
    };
    step_times_.Measure(
        line_, [director] { director->Step(); }, draw);
  }
  return !director->hasEnded();
}

int Driver::StepsFor(double seconds) { return static_cast<int>(std::lround(seconds / engine::Director::kStep)); }

bool Driver::hasEnded() const { return engine::Director::getInstance()->hasEnded(); }

void Driver::Press(engine::Vec2 at) {
  if (touching_) Release();
  engine::Director::getInstance()->QueueTouchBegan(at);
  touching_ = true;
  touch_at_ = at;
}

void Driver::Move(engine::Vec2 at) {
  engine::Director::getInstance()->QueueTouchMoved(at);
  touch_at_ = at;
}

void Driver::Release() {
  engine::Director::getInstance()->QueueTouchEnded(touch_at_);
  touching_ = false;
}

}  // namespace desktop::drive
