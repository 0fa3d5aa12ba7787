/*
 * Turns one request body and its cookie header into a reply. Handle checks the size and the JSON,
 * looks up the command, then loads the player if the command needs a session and runs the handler
 * inside one store transaction. A refusal or other exception leaves that transaction and becomes
 * an error answer. One mutex guards the transaction, the random source and the refuse-next state,
 * so handlers run one at a time.
 */
#include "server/dispatcher.h"

#include <SQLiteCpp/Statement.h>
#include <json/reader.h>
#include <json/writer.h>

#include <chrono>
#include <memory>

#include "server/commands/commands.h"
#include "server/context.h"
#include "server/progress.h"
#include "server/sha256.h"

namespace server {
namespace {

constexpr const char* kRefuseNext = "refuse-next";

std::string Write(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, value);
}

Json::Value ErrorAnswer(const Json::Value& echo, int code, const std::string& message) {
  Json::Value answer(Json::objectValue);
  if (!echo.isNull()) answer["echo"] = echo;
  answer["errcode"] = code;
  answer["errmsg"] = message;
  return answer;
}

// The account of a session key, or 0.
std::int64_t SessionAccount(SQLite::Database& db, const std::string& key) {
  if (key.empty()) return 0;
  SQLite::Statement q(db, "SELECT account FROM sessions WHERE key_hash = ?");
  q.bind(1, Sha256Hex(key));
  return q.executeStep() ? q.getColumn(0).getInt64() : 0;
}

bool TokenMatches(SQLite::Database& db, std::int64_t account, const std::string& token) {
  SQLite::Statement q(db, "SELECT 1 FROM accounts WHERE id = ? AND token_hash = ?");
  q.bind(1, account);
  q.bind(2, Sha256Hex(token));
  return q.executeStep();
}

}  // namespace

// Gives the first cookie whose whole name matches, or an empty string. For "a=1; sid=x=2" and the
// name sid, the second part loses its leading space and gives "x=2"; "sid2=5" does not match,
// since '=' must follow the name.
std::string CookieValue(std::string_view header, std::string_view name) {
  while (!header.empty()) {
    std::size_t end = header.find(';');
    std::string_view part = header.substr(0, end);
    header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    if (part.size() > name.size() && part.substr(0, name.size()) == name && part[name.size()] == '=') {
      return std::string(part.substr(name.size() + 1));
    }
  }
  return {};
}

Dispatcher::Dispatcher(Store& store, const Rules& rules, DispatchOptions options)
    : store_(store), rules_(rules), options_(std::move(options)) {
  // Seed 0 asks for a random start; another seed repeats the same sequence of rolls on each start.
  random_.seed(options_.seed != 0 ? options_.seed : std::random_device{}());
}

std::int64_t Dispatcher::Now() const {
  if (options_.clock) return options_.clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Reply Dispatcher::Handle(std::string_view body, std::string_view cookie_header) {
  Reply reply;
  if (body.size() > kMaxBodyBytes) {
    reply.status = 413;
    reply.body = Write(ErrorAnswer(Json::Value(), kErrBadRequest, "The request is too large."));
    return reply;
  }
  Json::Value request;
  {
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    // Set after strictMode, which writes a stack limit of its own.
    builder["stackLimit"] = 32;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    bool parsed = false;
    try {
      parsed = reader->parse(body.data(), body.data() + body.size(), &request, &errors);
    } catch (const std::exception&) {
      // Nesting deeper than the stack limit is thrown, not reported.
    }
    if (!parsed || !request.isObject()) {
      reply.status = 400;
      reply.body = Write(ErrorAnswer(Json::Value(), kErrBadRequest, "The request is not a JSON object."));
      return reply;
    }
  }
  const Json::Value echo = request["echo"].isInt() ? request["echo"] : Json::Value();
  // A missing cmd reads as null, fails the string tests below and ends as an unknown command.
  const Json::Value& cmd = request["cmd"];
  // A development aid: {"cmd": "refuse-next", "command": NAME, "code": CODE} has the next NAME refused once with
  // CODE (the ordinary refusal when none is given), so that a test can show how the game takes a refusal anywhere.
  if (options_.allow_cheats && cmd == kRefuseNext && request["command"].isString()) {
    std::lock_guard lock(mutex_);
    refuse_next_ = request["command"].asString();
    // A code equal to kErrOk is replaced too, or the refusal would look like a success.
    refuse_code_ = request["code"].isInt() && request["code"].asInt() != kErrOk ? request["code"].asInt() : kErrRefused;
    Json::Value answer(Json::objectValue);
    if (!echo.isNull()) answer["echo"] = echo;
    answer["cmd"] = cmd;
    answer["errcode"] = kErrOk;
    reply.body = Write(answer);
    return reply;
  }
  if (cmd.isString()) {
    // This lock ends with the block, before Handle takes the mutex again to run the command.
    std::lock_guard lock(mutex_);
    if (!refuse_next_.empty() && refuse_next_ == cmd.asString()) {
      // Cleared before answering, so the next try of the same command runs normally.
      refuse_next_.clear();
      reply.body = Write(ErrorAnswer(echo, refuse_code_, "The server refused this once, as it was asked to."));
      return reply;
    }
  }
  const auto& commands = Commands();
  auto found = cmd.isString() ? commands.find(cmd.asString()) : commands.end();
  if (found == commands.end()) {
    reply.body = Write(ErrorAnswer(echo, kErrRefused, "Unknown command."));
    return reply;
  }
  const Command& command = found->second;
  if (command.cheat && !options_.allow_cheats) {
    reply.body = Write(ErrorAnswer(echo, kErrRefused, "Cheats are not allowed on this server."));
    return reply;
  }

  const std::string session = CookieValue(cookie_header, kSessionCookie);
  std::lock_guard lock(mutex_);
  Json::Value answer(Json::objectValue);
  std::string new_session;
  try {
    store_.Transaction([&](SQLite::Database& db) {
      // The fields are filled by position, so this list must follow the order in Context. Now() is
      // read once here, and the handler works with that one time.
      Context ctx{request, answer, db, rules_, Now(), random_, std::nullopt, {}, options_.coupons};
      if (command.needs_session) {
        std::int64_t account = SessionAccount(db, session);
        if (account == 0) Refuse("Please log in again.", kErrSession);
        // The token is optional, but one that is sent must belong to the session's account.
        // isMember comes first because [] on a mutable value would add the key.
        if (request.isMember("login-token") &&
            (!request["login-token"].isString() || !TokenMatches(db, account, request["login-token"].asString()))) {
          Refuse("The login does not match this session.", kErrSession);
        }
        // Commands that need no session start without a player, and P() must not be used in them
        // while none is set.
        ctx.player.emplace(db, rules_, account, ctx.now);
      }
      command.handler(ctx);
      if (ctx.player && ctx.player->equipment_touched()) RecountHoldings(*ctx.player);
      // The flag is read after RecountHoldings, so progress made there is still completed in this
      // request; Finish comes last to work on the final state.
      if (ctx.player && ctx.player->achievements_moved()) CompleteAchievements(ctx);
      if (ctx.player) ctx.player->Finish(answer);
      // Copied out because ctx ends with the lambda. An exception skips this line, so an error
      // reply carries no new session.
      new_session = ctx.new_session;
    });
  } catch (const Refusal& refusal) {
    reply.body = Write(ErrorAnswer(echo, refusal.code, refusal.message));
    return reply;
  } catch (const std::exception& e) {
    // A full disk, an I/O error or a broken invariant: nothing was kept.
    reply.body = Write(ErrorAnswer(echo, kErrStore, std::string("The game could not be saved: ") + e.what()));
    return reply;
  }
  // Written after the handler, so these three keys replace anything it put under the same names.
  if (!echo.isNull()) answer["echo"] = echo;
  answer["cmd"] = cmd;
  answer["errcode"] = kErrOk;
  reply.body = Write(answer);
  reply.session = new_session;
  return reply;
}

}  // namespace server
