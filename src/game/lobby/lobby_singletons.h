// Two small process-wide records of the lobby: the way from a mail row back to the mail list on screen, and the
// country the player chose.
#pragma once

#include <map>

#include "game/model/singleton.h"

namespace game {

class MailListView;

class KWOSingleton final : public ISingleton<KWOSingleton> {
 public:
  std::map<int, int> values_;          // stays empty
  MailListView* mail_list_ = nullptr;  // the mail list on screen, not owned; the mail popup sets and clears it

 private:
  friend class ISingleton<KWOSingleton>;
  KWOSingleton() = default;
};

class languageSingleton final : public ISingleton<languageSingleton> {
 public:
  static constexpr const char* kKey = "languageNum";
  static constexpr int kNoCountry = -1;

  // Stores the choice under "languageNum".
  void SetCountryNum(int n);
  int country_num() const { return country_num_; }

 private:
  friend class ISingleton<languageSingleton>;
  // Reads the stored choice, and writes it back.
  languageSingleton();

  int country_num_ = kNoCountry;
};

}  // namespace game
