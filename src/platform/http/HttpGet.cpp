/*
 * Runs one blocking libcurl transfer on a thread of its own and hands the outcome over through an
 * atomic flag. Start creates the object and its thread, Run fills a local Response while Write
 * collects the body, and the finished answer is moved into response_ before done_ is set. The
 * owner may read the result only after seeing that flag.
 */
#include "platform/http/HttpGet.h"

#include <curl/curl.h>

#include <mutex>

namespace spire::http {

namespace {

void InitOnce() {
  // Several workers may get here together; the flag makes the later ones wait until the global
  // setup has finished.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
  std::string* body;
  std::size_t limit;
  bool overflow = false;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  std::size_t n = size * count;
  // Checked before appending, so the body never exceeds the limit. With a limit of 10 and 8 bytes
  // held, 2 more fit but 3 abort the transfer.
  if (sink->body->size() + n > sink->limit) {
    sink->overflow = true;
    return 0;  // aborts the transfer
  }
  sink->body->append(data, n);
  return n;
}

}  // namespace

std::unique_ptr<HttpGet> HttpGet::Start(std::string url, Options options) {
  std::unique_ptr<HttpGet> request(new HttpGet(std::move(url), options));
  // The raw pointer stays valid because the destructor joins the thread before any member goes
  // away.
  request->worker_ = std::thread([r = request.get()] { r->Run(); });
  return request;
}

HttpGet::HttpGet(std::string url, Options options) : url_(std::move(url)), options_(options) {}

HttpGet::~HttpGet() {
  if (worker_.joinable()) worker_.join();
}

void HttpGet::Run() {
  InitOnce();
  Response r;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "could not start a web request";
    response_ = std::move(r);
    done_.store(true, std::memory_order_release);
    return;
  }
  Sink sink{&r.body, options_.maxBytes};
  curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  // Keeps libcurl from using signals for timeouts, which do not mix with threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(options_.maxRedirects));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options_.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options_.timeoutMs);
  // Refuses early when the server announces too large a size; Write covers answers that announce
  // none.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  curl_easy_cleanup(curl);
  if (sink.overflow || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "answer larger than " + std::to_string(options_.maxBytes) + " bytes";
  } else if (code != CURLE_OK) {
    r.error = curl_easy_strerror(code);
  } else if (r.status < 200 || r.status >= 300) {
    r.error = "HTTP status " + std::to_string(r.status);
  } else {
    r.ok = true;
  }
  if (!r.ok) r.body.clear();
  response_ = std::move(r);
  // The release store pairs with the acquire load in Done(), so response_ must not be touched
  // after it.
  done_.store(true, std::memory_order_release);
}

std::string EscapeQueryValue(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The unsigned byte keeps both indexes within 0 to 15: 0xC3 gives "%C3".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace spire::http
