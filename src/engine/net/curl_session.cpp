/*
 * Runs blocking HTTP transfers through libcurl and turns each result into an Outcome. Perform and
 * ClearCookies each make a short-lived easy handle attached to the one share, which carries the
 * state that lasts between calls. Curl calls back into AppendBody to collect the answer and into
 * CheckStop to learn whether to give up.
 */
#include "engine/net/curl_session.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>

namespace engine {
namespace {

// Curl calls this once per chunk, so the body grows piece by piece; returning a count other than
// the one given would make curl fail the transfer.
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

struct EasyFree {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using Easy = std::unique_ptr<CURL, EasyFree>;

// A fresh handle on the session's cookies and connections.
Easy Attach(CURLSH* share) {
  Easy easy(curl_easy_init());
  if (easy) curl_easy_setopt(easy.get(), CURLOPT_SHARE, share);
  return easy;
}

}  // namespace

CurlSession::CurlSession() : share_(curl_share_init()) {
  // One thread uses the share, so it needs no locks.
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
  // Handles are destroyed after each transfer, so connections and looked-up names must live in the
  // share to be reused.
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
}

// Easy handles are local to Perform and ClearCookies, so none is still attached when the share
// goes.
CurlSession::~CurlSession() { curl_share_cleanup(share_); }

HttpResponse::Outcome CurlSession::Perform(const Transfer& transfer, const std::atomic<bool>& stop) {
  HttpResponse::Outcome outcome;
  // What the handle points into is made first, so that it outlives the handle.
  char error[CURL_ERROR_SIZE] = {};
  std::unique_ptr<curl_slist, HeaderListFree> headers;
  // The append returns the list's head, usually the same pointer as before; releasing first keeps
  // reset from freeing the list it has just been given.
  for (const auto& line : transfer.headers) headers.reset(curl_slist_append(headers.release(), line.c_str()));
  // Without this curl asks a large POST's server to confirm first, a round trip the game does not need.
  headers.reset(curl_slist_append(headers.release(), "Expect:"));

  Easy easy = Attach(share_);
  CURL* handle = easy.get();
  if (!share_ || !handle) {
    outcome.error = "the HTTP library could not start";
    return outcome;
  }
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(handle, CURLOPT_URL, transfer.url.c_str());
  // Keeps curl from using signals for its timeouts, which do not mix with running on a worker
  // thread.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(transfer.connect_timeout_seconds));
  // Limits the whole transfer, connecting included: with 30 here, a connection that took 8 seconds
  // leaves 22 for the rest. Zero means no limit.
  curl_easy_setopt(handle, CURLOPT_TIMEOUT, static_cast<long>(transfer.read_timeout_seconds));
  if (transfer.cookies) curl_easy_setopt(handle, CURLOPT_COOKIEFILE, "");
  if (!transfer.ca_file.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, transfer.ca_file.c_str());
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

  if (transfer.type == HttpRequest::Type::POST) {
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    // The explicit size lets the body contain NULs. Curl does not copy the bytes given below, so
    // transfer.body must stay unchanged until the transfer is over.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, transfer.body.data());
  } else {
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &outcome.body);
  // Curl calls CheckStop only while progress reporting is on, so without this a stop would not
  // abort the transfer.
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, CheckStop);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &stop);

  const CURLcode result = curl_easy_perform(handle);
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &outcome.code);
  if (result != CURLE_OK) {
    // Curl does not fill the buffer for every failure; the general text for the code stands in
    // when it is empty.
    outcome.error = error[0] ? error : curl_easy_strerror(result);
  } else if (outcome.code < 200 || outcome.code > 299) {
    // Redirects are not followed, so a 302 ends here as a failure, with any body received kept in
    // the outcome.
    outcome.error = fmt::format("the server answered with status {}", outcome.code);
  } else {
    outcome.succeeded = true;
  }
  return outcome;
}

void CurlSession::ClearCookies() {
  Easy easy = Attach(share_);
  if (!share_ || !easy) return;
  curl_easy_setopt(easy.get(), CURLOPT_COOKIEFILE, "");
  curl_easy_setopt(easy.get(), CURLOPT_COOKIELIST, "ALL");
}

}  // namespace engine
