#include "platform/remoting/http_post.h"

#include <curl/curl.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace platform::remoting {

namespace {

constexpr std::size_t kMaxHeadBytes = 16 * 1024;
// How often a call that waits on the network looks at its abandon flag.
constexpr int kSliceMs = 20;

// Loopback addresses never go through a proxy: a user's http_proxy would
// otherwise carry the calls to the local ladder server away from it.
constexpr std::string_view kDirectHosts = "localhost,127.0.0.0/8,::1";

// A share of libcurl's global state; the last share released frees it. The
// process keeps one from the first call to its exit, and each call holds one
// of its own, so a call still being abandoned while the process exits keeps
// the state until it returns. Thread-safe in the libcurl the build requires.
class CurlShare {
 public:
  CurlShare() : ready_(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}
  ~CurlShare() {
    if (ready_) curl_global_cleanup();
  }
  CurlShare(const CurlShare&) = delete;
  CurlShare& operator=(const CurlShare&) = delete;
  bool ready() const { return ready_; }

 private:
  bool ready_;
};

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using MultiHandle = std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// What one call has received, and why its own callbacks stopped it.
struct Exchange {
  CURL* easy = nullptr;
  std::size_t maxReplyBytes = 0;
  const std::atomic<bool>* abandon = nullptr;
  std::size_t headBytes = 0;  // of the head being read
  bool headEnded = false;     // the final answer's head has come whole
  std::string body;
  std::string stopped;  // the fault, when a callback ended the transfer
};

std::string tooLarge(std::size_t max) { return "reply larger than " + std::to_string(max) + " bytes"; }

long statusOf(CURL* easy) {
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

// Each header line as it arrives, the status lines included. A head above
// the cap is refused; the blank line that ends the final answer's head
// (informational 1xx ones are skipped) ends the call unless the status is 200.
std::size_t onHeaderLine(char* data, std::size_t, std::size_t size, void* user) {
  auto& x = *static_cast<Exchange*>(user);
  const std::string_view line(data, size);
  x.headBytes += size;
  if (x.headBytes > kMaxHeadBytes) {
    x.stopped = "malformed reply: HTTP headers longer than " + std::to_string(kMaxHeadBytes) + " bytes";
  } else if (line == "\r\n" || line == "\n") {
    x.headBytes = 0;
    const long status = statusOf(x.easy);
    x.headEnded = status >= 200;
    if (x.headEnded && status != 200) x.stopped = "HTTP status " + std::to_string(status);
  }
  return x.stopped.empty() ? size : 0;
}

std::size_t onBody(char* data, std::size_t, std::size_t size, void* user) {
  auto& x = *static_cast<Exchange*>(user);
  if (size > x.maxReplyBytes - x.body.size()) {
    x.stopped = tooLarge(x.maxReplyBytes);
    return 0;
  }
  x.body.append(data, size);
  return size;
}

// Called often while the call waits or moves; non-zero drops it.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& x = *static_cast<const Exchange*>(user);
  return x.abandon && x.abandon->load() ? 1 : 0;
}

// The hosts the user keeps away from the proxy, and the loopback ones.
std::string directHosts() {
  std::string hosts(kDirectHosts);
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    if (const char* user = std::getenv(name); user && *user) return hosts + "," + user;
  }
  return hosts;
}

void setUp(CURL* easy, Exchange& x, const std::string& url, const curl_slist* headers, const std::string& body,
           double timeoutMs, char* errorText) {
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);  // a lookup given up is left to its thread
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(std::ceil(timeoutMs))));
  curl_easy_setopt(easy, CURLOPT_NOPROXY, directHosts().c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
  // An announced length above the cap is refused before the body; onBody
  // holds the cap for chunked and read-to-close bodies too.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(x.maxReplyBytes));
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeaderLine);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &x);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &x);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &x);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
}

// Runs the transfer as curl_easy_perform does, but waking at least every
// slice, so that the progress callback, and with it the abandon flag, is
// looked at promptly while the peer is silent too (curl_easy_perform looks
// about once a second then).
CURLcode perform(CURL* easy) {
  const MultiHandle multi(curl_multi_init(), curl_multi_cleanup);
  if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
  int running = 1;
  CURLMcode state = CURLM_OK;
  while (state == CURLM_OK && running) {
    state = curl_multi_perform(multi.get(), &running);
    if (state == CURLM_OK && running) state = curl_multi_poll(multi.get(), nullptr, 0, kSliceMs, nullptr);
  }
  CURLcode result = state == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_FAILED_INIT;  // until it is done
  int left = 0;
  while (const CURLMsg* done = curl_multi_info_read(multi.get(), &left))
    if (done->msg == CURLMSG_DONE) result = done->data.result;
  curl_multi_remove_handle(multi.get(), easy);
  return result;
}

// The fault of a transfer that did not end well, worded as the game logs it.
std::string faultOf(CURLcode code, const Exchange& x, const char* errorText, double timeoutMs) {
  const std::string detail = *errorText ? errorText : curl_easy_strerror(code);
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return "no whole reply within " + std::to_string(static_cast<long long>(timeoutMs)) + " ms";
    case CURLE_ABORTED_BY_CALLBACK: return "abandoned: the game is ending";
    case CURLE_FILESIZE_EXCEEDED: return tooLarge(x.maxReplyBytes);
    case CURLE_GOT_NOTHING: return "request failed: the server closed the connection without answering";
    case CURLE_UNSUPPORTED_PROTOCOL: return "malformed reply: not an HTTP status line";  // what HTTP/0.9 would be
    case CURLE_WEIRD_SERVER_REPLY: return "malformed reply: " + detail;
    case CURLE_PARTIAL_FILE: {
      curl_off_t length = -1;
      curl_easy_getinfo(x.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
      if (length < 0) return "malformed reply: the chunked body was cut off";
      return "malformed reply: the body ended after " + std::to_string(x.body.size()) + " of " +
             std::to_string(length) + " bytes";
    }
    case CURLE_RECV_ERROR: return "reply failed: " + detail;
    default: return "request failed: " + detail;
  }
}

}  // namespace

// The process's share, taken by the first caller: libcurl readies its TLS
// library then, whose start-up state belongs to the thread that does it and
// is freed at exit only when that is the main thread.
void readyHttp() { static const CurlShare forTheProcess; }

HttpReply httpPost(std::string_view url, std::string_view contentType, const std::string& body,
                   double timeoutMs, std::size_t maxReplyBytes, const std::atomic<bool>* abandon) {
  HttpReply reply;
  const std::string address(url);
  if (!url.starts_with("http://")) {
    reply.error = "gateway address is not an http URL: " + address;
    return reply;
  }
  readyHttp();
  const CurlShare forThisCall;
  const EasyHandle easy(forThisCall.ready() ? curl_easy_init() : nullptr, curl_easy_cleanup);
  if (!easy) {
    reply.error = "request failed: the HTTP library did not start";
    return reply;
  }
  // No "Expect: 100-continue", which libcurl would send before a larger body
  // and then wait on: the peer answers whole requests only.
  const HeaderList headers(curl_slist_append(nullptr, ("Content-Type: " + std::string(contentType)).c_str()),
                           curl_slist_free_all);
  if (headers) curl_slist_append(headers.get(), "Expect:");
  Exchange x;
  x.easy = easy.get();
  x.maxReplyBytes = maxReplyBytes;
  x.abandon = abandon;
  char errorText[CURL_ERROR_SIZE] = "";
  setUp(easy.get(), x, address, headers.get(), body, timeoutMs, errorText);
  const CURLcode code = perform(easy.get());
  if (!x.stopped.empty()) {
    reply.error = x.stopped;
  } else if (code == CURLE_URL_MALFORMAT) {
    reply.error = "gateway address is not an http URL: " + address;
  } else if (code != CURLE_OK) {
    reply.error = faultOf(code, x, errorText, timeoutMs);
  } else if (!x.headEnded) {
    reply.error = "malformed reply: the HTTP headers were cut off";  // libcurl takes them as a whole answer
  } else {
    reply.body = std::move(x.body);
    reply.ok = true;
  }
  return reply;
}

}  // namespace platform::remoting
