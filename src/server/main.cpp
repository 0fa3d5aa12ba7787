// torvikan-server: the local game server on its own, on loopback.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <exception>

#include "server/server.h"
#include "server/store.h"

namespace {

int Run(int argc, char** argv) {
  CLI::App app("The Torvikan game server, on 127.0.0.1");
  server::ServerOptions options;
  options.port = 20001;
  app.add_option("--data-dir", options.data_dir, "Folder of the progress store")->required();
  app.add_option("--port", options.port, "Port to listen on (0: any free port)")->check(CLI::Range(0, 65535));
  app.add_flag("--allow-cheats", options.allow_cheats, "Answer the development resets and cheats");
  // Returns from Run with CLI11's exit code on --help or bad arguments, before a server exists.
  CLI11_PARSE(app, argc, argv);

  // Blocked before Start, so that threads created from here on inherit the mask and a SIGINT or
  // SIGTERM waits for sigwait below instead of ending the process before Stop.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  server::Server server;
  try {
    int port = server.Start(options);
    fmt::print("listening on 127.0.0.1:{}\n", port);
    // Stdout to a pipe or file is buffered, so without the flush a process waiting for the port
    // would not see the line while the server runs.
    std::fflush(stdout);
  } catch (const std::exception& e) {
    fmt::print(stderr, "torvikan-server: {}\n", e.what());
    return 1;
  }
  int signal = 0;
  sigwait(&signals, &signal);
  server.Stop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    fmt::print(stderr, "torvikan-server: {}\n", e.what());
  } catch (...) {
    fmt::print(stderr, "torvikan-server: an unknown error\n");
  }
  return 1;
}
