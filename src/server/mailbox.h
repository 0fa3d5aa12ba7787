// The mailbox: mails with up to three attachments that the player opens to take them. Gifts of friends, the
// endless season rewards and the monthly pass's daily goods arrive here.
#pragma once

#include <SQLiteCpp/Database.h>
#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace server {

// Mail types, which are also the mailbox tabs that list them.
enum MailType { kRewardMail = 0, kGiftMail = 1, kSeasonMail = 2, kGroupSeasonMail = 3 };

struct Attachment {
  int goods_type;
  int amount;
  int item;  // equipment or material id, else 0
};

struct Mail {
  int type = kRewardMail;
  std::string sender;
  std::string sender_id;  // the sender's social id, or empty
  std::string message;
  std::int64_t expires = 0;  // epoch seconds
  std::vector<Attachment> attachments;
};

void SendMail(SQLite::Database& db, std::int64_t account, std::int64_t now, const Mail& mail);

// Mails not opened and not expired of `account`: of one type, or of every type when `type` is negative.
int UnopenedMails(SQLite::Database& db, std::int64_t account, std::int64_t now, int type = -1);

// {"count", "last-ctime"}: the mails waiting and when the newest of them came (-1 with none).
Json::Value MailInfo(SQLite::Database& db, std::int64_t account, std::int64_t now);

}  // namespace server
