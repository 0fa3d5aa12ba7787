#include "engine/net/curl_session.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>

namespace engine {
namespace {

size_t AppendBody(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// Returning non-zero makes curl abort the transfer.
int CheckStop(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

struct HeaderListFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

CurlSession::CurlSession() : handle_(curl_easy_init()) {}

CurlSession::~CurlSession() { curl_easy_cleanup(handle_); }

HttpResponse::Outcome CurlSession::Perform(const Transfer& transfer, const std::atomic<bool>& stop) {
  HttpResponse::Outcome outcome;
  if (!handle_) {
    outcome.error = "the HTTP library could not start";
    return outcome;
  }
  // A reset forgets the last transfer's options but keeps open connections and cookies.
  curl_easy_reset(handle_);
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(handle_, CURLOPT_URL, transfer.url.c_str());
  curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT, static_cast<long>(transfer.connect_timeout_seconds));
  curl_easy_setopt(handle_, CURLOPT_TIMEOUT, static_cast<long>(transfer.read_timeout_seconds));
  if (transfer.cookies) curl_easy_setopt(handle_, CURLOPT_COOKIEFILE, "");
  if (!transfer.ca_file.empty()) curl_easy_setopt(handle_, CURLOPT_CAINFO, transfer.ca_file.c_str());

  std::unique_ptr<curl_slist, HeaderListFree> headers;
  for (const auto& line : transfer.headers) headers.reset(curl_slist_append(headers.release(), line.c_str()));
  // Without this curl asks a large POST's server to confirm first, a round trip the game does not need.
  headers.reset(curl_slist_append(headers.release(), "Expect:"));
  curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers.get());

  if (transfer.type == HttpRequest::Type::POST) {
    curl_easy_setopt(handle_, CURLOPT_POST, 1L);
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, transfer.body.data());
  } else {
    curl_easy_setopt(handle_, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &outcome.body);
  curl_easy_setopt(handle_, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle_, CURLOPT_XFERINFOFUNCTION, CheckStop);
  curl_easy_setopt(handle_, CURLOPT_XFERINFODATA, &stop);

  const CURLcode result = curl_easy_perform(handle_);
  curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &outcome.code);
  // The handle outlives this call; the options that point into it must not.
  curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, nullptr);
  curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, nullptr);
  if (result != CURLE_OK) {
    outcome.error = error[0] ? error : curl_easy_strerror(result);
  } else if (outcome.code < 200 || outcome.code > 299) {
    outcome.error = fmt::format("the server answered with status {}", outcome.code);
  } else {
    outcome.succeeded = true;
  }
  return outcome;
}

void CurlSession::ClearCookies() {
  if (handle_) curl_easy_setopt(handle_, CURLOPT_COOKIELIST, "ALL");
}

}  // namespace engine
