#include "platform/remoting/http_post.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <optional>

namespace platform::remoting {

namespace {

struct Address {
  std::string host;
  int port = 80;
  std::string path;
};

std::optional<Address> parseUrl(std::string_view url) {
  constexpr std::string_view scheme = "http://";
  if (!url.starts_with(scheme)) return std::nullopt;
  url.remove_prefix(scheme.size());
  const std::size_t slash = url.find('/');
  std::string_view authority = url.substr(0, slash);
  Address a;
  a.path = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
  if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    std::string_view digits = authority.substr(colon + 1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), a.port);
    if (ec != std::errc() || end != digits.data() + digits.size() || a.port <= 0 || a.port > 65535) return std::nullopt;
    authority = authority.substr(0, colon);
  }
  if (authority.empty()) return std::nullopt;
  a.host = std::string(authority);
  return a;
}

}  // namespace

HttpReply httpPost(std::string_view url, std::string_view contentType, const std::string& body,
                   double timeoutMs, std::size_t maxReplyBytes) {
  HttpReply reply;
  auto address = parseUrl(url);
  if (!address) {
    reply.error = "gateway address is not an http URL: " + std::string(url);
    return reply;
  }
  using Clock = std::chrono::steady_clock;
  const auto limit = std::chrono::microseconds(static_cast<long long>(timeoutMs * 1000));
  const auto deadline = Clock::now() + limit;

  httplib::Client client(address->host, address->port);
  client.set_connection_timeout(limit);
  client.set_read_timeout(limit);
  client.set_write_timeout(limit);
  client.set_keep_alive(false);
  client.set_tcp_nodelay(true);

  httplib::Request request;
  request.method = "POST";
  request.path = address->path;
  request.body = body;
  request.set_header("Content-Type", std::string(contentType));
  bool tooLarge = false, tooSlow = false;
  std::string received;
  request.content_receiver = [&](const char* data, std::size_t n, std::uint64_t, std::uint64_t) {
    if (Clock::now() > deadline) return !(tooSlow = true);
    if (received.size() + n > maxReplyBytes) return !(tooLarge = true);
    received.append(data, n);
    return true;
  };
  httplib::Response response;
  httplib::Error error = httplib::Error::Success;
  const bool sent = client.send(request, response, error);
  if (tooLarge) {
    reply.error = "reply larger than " + std::to_string(maxReplyBytes) + " bytes";
  } else if (tooSlow || (!sent && error == httplib::Error::Read)) {
    reply.error = "no whole reply within " + std::to_string(static_cast<long long>(timeoutMs)) + " ms";
  } else if (!sent) {
    reply.error = "request failed: " + httplib::to_string(error);
  } else if (response.status != 200) {
    reply.error = "HTTP status " + std::to_string(response.status);
  } else {
    reply.ok = true;
    reply.body = std::move(received);
  }
  return reply;
}

}  // namespace platform::remoting
