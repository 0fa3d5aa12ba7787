// Feeds arbitrary bodies to the request handler of a server whose store is a fresh file; any crash, leak or
// undefined behaviour is a fault. A login first gives later inputs a session to work with.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/dispatcher.h"
#include "server/rules.h"
#include "server/store.h"
#include "support/temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static test::TempDir dir;
  static server::Store store(dir.path() / "fuzz.db");
  static server::Dispatcher dispatcher(store, server::Rules::Builtin(), {true, [] { return 1'700'000'000; }, 1});
  static const std::string cookie = [] {
    server::Reply login = dispatcher.Handle(R"({"echo": 1, "cmd": "login", "login-token": "fuzz"})", "");
    return std::string(server::kSessionCookie) + "=" + login.session;
  }();
  dispatcher.Handle(std::string_view(reinterpret_cast<const char*>(data), size), cookie);
  return 0;
}
