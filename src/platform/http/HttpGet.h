#pragma once
// One web GET on a worker thread. The game starts a request and polls it once a frame; the
// answer (or the error text) is read once Done() is true. Only http and https are spoken, also
// after a redirect (a redirect to another scheme fails), the whole transfer has a time limit and
// an answer past the size limit is cut off as an error. Destroying a request waits for its thread,
// which the time limit bounds.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace spire::http {

struct Options {
  long timeoutMs = 10000;           // the whole transfer
  std::size_t maxBytes = 4u << 20;  // answers past this fail
  int maxRedirects = 3;
};

struct Response {
  bool ok = false;    // transfer finished with a 2xx status
  long status = 0;    // HTTP status, 0 when none arrived
  std::string body;   // the answer, empty on error
  std::string error;  // what went wrong, empty when ok
};

class HttpGet {
 public:
  static std::unique_ptr<HttpGet> Start(std::string url, Options options = {});
  ~HttpGet();
  HttpGet(const HttpGet&) = delete;
  HttpGet& operator=(const HttpGet&) = delete;

  // Polled once a frame: true once the answer (or error) is ready.
  bool Done() const { return done_.load(std::memory_order_acquire); }
  // Valid once Done().
  const Response& Result() const { return response_; }
  const std::string& Url() const { return url_; }

 private:
  HttpGet(std::string url, Options options);
  void Run();

  std::string url_;
  Options options_;
  Response response_;
  std::atomic<bool> done_{false};
  std::thread worker_;
};

// "a b&c" -> "a%20b%26c": a query value made safe for an address.
std::string EscapeQueryValue(const std::string& value);

}  // namespace spire::http
