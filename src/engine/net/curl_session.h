// The HTTP client's connection to libcurl, used by the client's worker thread alone: each transfer gets a fresh
// handle on one share that keeps cookies and open connections from one transfer to the next.
//
// Cookies live in memory only (the cookie engine is started with an empty cookie file) and never touch the disk. An
// https address is checked against the trusted certificates, peer and host both; nothing here turns that off.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "engine/net/http_request.h"

typedef void CURLSH;

namespace engine {

class CurlSession final {
 public:
  // Everything one transfer needs, copied from the request on the main thread.
  struct Transfer {
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::string url;
    std::vector<std::string> headers;
    std::string body;
    bool cookies = false;
    // Certificates to trust in place of the system's; empty for the system's.
    std::string ca_file;
    int connect_timeout_seconds = 0;
    int read_timeout_seconds = 0;
  };

  CurlSession();
  ~CurlSession();
  CurlSession(const CurlSession&) = delete;
  CurlSession& operator=(const CurlSession&) = delete;

  // Runs one transfer to its end; `stop` becoming true aborts it.
  HttpResponse::Outcome Perform(const Transfer& transfer, const std::atomic<bool>& stop);
  void ClearCookies();

 private:
  CURLSH* share_;
};

}  // namespace engine
