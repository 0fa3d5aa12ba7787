// One exchange with a web server: what to send (`HttpRequest`) and what came back (`HttpResponse`).
//
// A request is made with `new`, filled in, handed to `HttpClient::send` (which keeps its own reference) and then
// released by its maker. The body is sent whole, bytes as they are, NULs included. The callback gets the response on
// the main thread; the response names its request.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest final : public Ref {
 public:
  enum class Type { GET, POST };
  using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

  HttpRequest() = default;

  void setRequestType(Type type) { type_ = type; }
  Type getRequestType() const { return type_; }
  void setUrl(std::string url) { url_ = std::move(url); }
  const std::string& getUrl() const { return url_; }
  // The body of a POST; a GET sends none.
  void setRequestData(const char* data, size_t size) { data_.assign(data, size); }
  const std::string& getRequestData() const { return data_; }
  // Whole header lines, such as "Content-Type: text/plain".
  void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
  const std::vector<std::string>& getHeaders() const { return headers_; }
  // A name of the caller's choosing that the response carries back.
  void setTag(std::string tag) { tag_ = std::move(tag); }
  const std::string& getTag() const { return tag_; }
  void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
  const Callback& getCallback() const { return callback_; }

 private:
  Type type_ = Type::GET;
  std::string url_;
  std::string data_;
  std::vector<std::string> headers_;
  std::string tag_;
  Callback callback_;
};

class HttpResponse final : public Ref {
 public:
  struct Outcome {
    // Whether the exchange completed with a status of 200 to 299.
    bool succeeded = false;
    // The HTTP status, or 0 when no answer came (refused, timed out, cut off).
    long code = 0;
    std::string body;
    // Why it failed, for people; empty on success.
    std::string error;
  };

  HttpResponse(HttpRequest* request, Outcome outcome) : request_(request), outcome_(std::move(outcome)) {}

  HttpRequest* getHttpRequest() const { return request_.get(); }
  bool isSucceed() const { return outcome_.succeeded; }
  long getResponseCode() const { return outcome_.code; }
  const std::string& getResponseData() const { return outcome_.body; }
  const std::string& getErrorBuffer() const { return outcome_.error; }

 private:
  RefPtr<HttpRequest> request_;
  Outcome outcome_;
};

}  // namespace engine
