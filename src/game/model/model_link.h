// What the player model needs of the server link and the platform services, which sit above it: the server link
// installs an implementation when it starts. Until then requests are logged and dropped and the platform answers
// "not connected", so that the model works alone in tests and tools.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

// Request ids that the model itself sends.
inline constexpr int kRequestTutorialSequence = 4;
inline constexpr int kRequestTutorialEvent = 6;
inline constexpr int kRequestTutorialPop = 7;

// Account kinds that IsSocialConnected asks about.
inline constexpr int kAccountFacebook = 4;

class ModelLink {
 public:
  virtual ~ModelLink() = default;

  // Builds request `id` from the model at once and sends it. `answered` runs once on the main thread after the
  // common answer handling has applied the answer (or reported its failure).
  virtual void SendRequest(int id, std::function<void()> answered) = 0;
  // The id of the last request whose body was built; an answer callback compares it to learn which answer came.
  virtual int LastRequestId() const = 0;
  // Whether the login holds a connected social account of that kind.
  virtual bool IsSocialConnected(int account_type) const = 0;
  // The social ids of the player's Facebook friends; empty without a Facebook login.
  virtual std::vector<std::string> FacebookFriendIds() const = 0;
  // Unlocks the platform's game-service achievement that stands for achievement `achievement_id`.
  virtual void UnlockPlatformAchievement(int achievement_id) = 0;
};

// Installs the link (not owned; null restores the stand-alone one).
void SetModelLink(ModelLink* link);
ModelLink& GetModelLink();

}  // namespace game
