#include "server/server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

#include "server/coupons.h"
#include "server/dispatcher.h"
#include "server/rules.h"
#include "server/store.h"

namespace server {

struct Server::State {
  Coupons coupons;
  std::unique_ptr<Store> store;
  std::unique_ptr<Dispatcher> dispatcher;
  httplib::Server http;
  std::thread thread;
  std::atomic<bool> listening_done{false};
};

Server::Server() = default;

Server::~Server() { Stop(); }

int Server::Start(const ServerOptions& options) {
  Stop();
  auto state = std::make_unique<State>();
  std::filesystem::create_directories(options.data_dir);
  state->coupons = Coupons::Load(options.data_dir / kCouponFile);
  state->store = std::make_unique<Store>(options.data_dir / kStoreFile);
  state->dispatcher =
      std::make_unique<Dispatcher>(*state->store, Rules::Builtin(),
                                   DispatchOptions{options.allow_cheats, options.clock, options.seed, &state->coupons});

  Dispatcher& dispatcher = *state->dispatcher;
  // Bodies a little too large get a JSON refusal from the dispatcher; far larger ones are cut off unread.
  state->http.set_payload_max_length(16 * kMaxBodyBytes);
  state->http.set_tcp_nodelay(true);
  state->http.Post(kPath, [&dispatcher](const httplib::Request& request, httplib::Response& response) {
    Reply reply = dispatcher.Handle(request.body, request.get_header_value("Cookie"));
    response.status = reply.status;
    if (!reply.session.empty()) {
      response.set_header("Set-Cookie", fmt::format("{}={}; Path=/; HttpOnly", kSessionCookie, reply.session));
    }
    response.set_content(reply.body, "text/plain; charset=utf-8");
  });

  int port = options.port;
  if (port == 0) {
    port = state->http.bind_to_any_port("127.0.0.1");
  } else if (!state->http.bind_to_port("127.0.0.1", port)) {
    port = -1;
  }
  if (port < 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(options.port));
  httplib::Server& http = state->http;
  std::atomic<bool>& done = state->listening_done;
  state->thread = std::thread([&http, &done] {
    http.listen_after_bind();
    done = true;
  });
  state_ = std::move(state);
  return port;
}

void Server::Stop() {
  if (!state_) return;
  // A stop that comes before the listening thread has begun to accept is lost, so it is repeated until that thread
  // has ended: a game closed at once after starting must not hang.
  while (!state_->listening_done) {
    state_->http.stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (state_->thread.joinable()) state_->thread.join();
  state_.reset();
}

}  // namespace server
