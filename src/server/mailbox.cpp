/*
 * Stores mails as rows, with the sender and the attachments as JSON text, and counts those still
 * waiting. A mail waits while it is unopened and expires later than the given time, so one that
 * expires exactly now is no longer counted. Both counting queries use this same rule and must
 * change together.
 */
#include "server/mailbox.h"

#include <SQLiteCpp/Statement.h>
#include <json/writer.h>

namespace server {

void SendMail(SQLite::Database& db, std::int64_t account, std::int64_t now, const Mail& mail) {
  Json::Value attachments(Json::arrayValue);
  for (const Attachment& a : mail.attachments) {
    Json::Value row(Json::arrayValue);
    row.append(a.goods_type);
    row.append(a.amount);
    row.append(a.item);
    attachments.append(row);
  }
  Json::Value sender(Json::arrayValue);
  sender.append(mail.sender);
  sender.append(mail.sender_id);
  Json::StreamWriterBuilder builder;
  // Without indentation the JSON is written on one line.
  builder["indentation"] = "";
  SQLite::Statement q(db,
                      "INSERT INTO mails(account, type, sender, message, created, expires, attachments)"
                      " VALUES(?, ?, ?, ?, ?, ?, ?)");
  q.bind(1, account);
  q.bind(2, mail.type);
  q.bind(3, Json::writeString(builder, sender));
  q.bind(4, mail.message);
  q.bind(5, now);
  q.bind(6, mail.expires);
  q.bind(7, Json::writeString(builder, attachments));
  q.exec();
}

int UnopenedMails(SQLite::Database& db, std::int64_t account, std::int64_t now, int type) {
  SQLite::Statement q(db,
                      "SELECT count(*) FROM mails WHERE account = ? AND opened = 0 AND expires > ?"
                      " AND (? < 0 OR type = ?)");
  q.bind(1, account);
  q.bind(2, now);
  // Bound twice: a negative type makes the first test true for every mail, otherwise the second
  // one must match.
  q.bind(3, type);
  q.bind(4, type);
  q.executeStep();
  return q.getColumn(0).getInt();
}

Json::Value MailInfo(SQLite::Database& db, std::int64_t account, std::int64_t now) {
  SQLite::Statement q(db, "SELECT count(*), max(created) FROM mails WHERE account = ? AND opened = 0 AND expires > ?");
  q.bind(1, account);
  q.bind(2, now);
  q.executeStep();
  Json::Value info(Json::objectValue);
  info["count"] = q.getColumn(0).getInt();
  // With no rows max(created) is NULL, so the count decides whether it is read.
  info["last-ctime"] = q.getColumn(0).getInt() > 0 ? Json::Int64(q.getColumn(1).getInt64()) : Json::Int64(-1);
  return info;
}

}  // namespace server
