/*
 * Serves fixed HTTP responses on a loopback port the system picks, so tests can point a program at
 * local URLs, including ones that never answer, never end, redirect in a loop or redirect to a
 * file. The constructor binds and starts an accept thread; each accepted connection gets a thread
 * of its own that reads the request head and answers by path. Every loop polls in 50 ms steps and
 * checks the stop flag or the lifetime deadline, which is how the destructor ends them all before
 * joining the threads.
 */
#include "test_web_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace testsupport {

namespace {

constexpr int POLL_MS = 50;                 // how often every loop looks at the stop flag
// Reading stops at this size even without a blank line, and the request is answered from what
// arrived.
constexpr size_t MAX_REQUEST_BYTES = 8192;  // a request head longer than this is cut off
constexpr size_t ENDLESS_PIECE = 16384;     // bytes of each piece of the endless body

// Sends all of text unless the peer goes or the server stops; false then.
bool sendAll(int connection, const std::string& text, const std::atomic<bool>& stop) {
  size_t sent = 0;
  while (sent < text.size() && !stop) {
    pollfd out{connection, POLLOUT, 0};
    // Waiting for writability in short polls keeps a full socket from blocking past a stop.
    if (poll(&out, 1, POLL_MS) <= 0) continue;
    // MSG_NOSIGNAL turns a send to a closed peer into an error instead of a SIGPIPE that would end
    // the test process.
    const ssize_t n = send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  // False also when a stop ended the loop with text unsent.
  return sent == text.size();
}

std::string response(const std::string& status, const std::string& headers, const std::string& body) {
  // Each header passed in must end in "\r\n"; a 404 with body "not here" carries Content-Length:
  // 8.
  return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

TestWebServer::TestWebServer(std::map<std::string, std::string> bodies, std::chrono::seconds lifetime)
    : bodies_(std::move(bodies)), deadline_(std::chrono::steady_clock::now() + lifetime) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, read back by getsockname below.
  local.sin_port = 0;
  socklen_t length = sizeof local;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      listen(listener_, 16) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
    // On any failure no thread is started and listener_ stays -1.
    if (listener_ >= 0) close(listener_);
    listener_ = -1;
    return;
  }
  port_ = ntohs(local.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

TestWebServer::~TestWebServer() {
  stop_ = true;
  // The acceptor is joined first, so connections_ gains no thread while its threads are joined
  // under the lock.
  if (acceptor_.joinable()) acceptor_.join();
  std::lock_guard<std::mutex> lock(connectionsMutex_);
  for (std::thread& connection : connections_) connection.join();
  if (listener_ >= 0) close(listener_);
}

std::string TestWebServer::address(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool TestWebServer::stopping() const {
  // The lifetime deadline ends the server even when nobody sets stop_.
  return stop_ || std::chrono::steady_clock::now() > deadline_;
}

void TestWebServer::acceptLoop() {
  while (!stopping()) {
    pollfd in{listener_, POLLIN, 0};
    if (poll(&in, 1, POLL_MS) <= 0) continue;
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    std::lock_guard<std::mutex> lock(connectionsMutex_);
    connections_.emplace_back([this, connection] {
      answer(connection);
      close(connection);
    });
  }
  // sendAll watches only stop_, so setting it here makes sends in progress give up once the
  // lifetime is over.
  stop_ = true;  // past the lifetime: every connection ends too
}

void TestWebServer::answer(int connection) {
  std::string request;
  char buffer[1024];
  // Collects until the blank line ending the head; a body, if any, is not read.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < MAX_REQUEST_BYTES) {
    if (stopping()) return;
    pollfd in{connection, POLLIN, 0};
    if (poll(&in, 1, POLL_MS) <= 0) continue;
    const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<size_t>(n));
  }
  // Counted once the head is in, whatever the path.
  ++requests_;
  // "GET /path HTTP/1.1"
  const size_t start = request.find(' ') + 1;
  // The text between the first and second space: "GET /loop HTTP/1.1" gives "/loop".
  const std::string path = request.substr(start, request.find(' ', start) - start);
  // "/silent" holds the connection open without sending a byte until the server stops.
  if (path == "/silent") {
    while (!stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
  } else if (path == "/endless") {
    // No Content-Length, so the body runs until the connection closes; pieces follow until a stop
    // or the peer leaves.
    if (!sendAll(connection, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", stop_)) return;
    const std::string piece(ENDLESS_PIECE, 'x');
    while (!stopping() && sendAll(connection, piece, stop_)) {
    }
  } else if (path == "/loop") {
    // Redirects to itself, so a client must limit how many redirects it follows.
    sendAll(connection, response("302 Found", "Location: /loop\r\n", ""), stop_);
  } else if (path == "/to-file") {
    sendAll(connection, response("302 Found", "Location: file:///etc/hostname\r\n", ""), stop_);
  } else if (bodies_.count(path) != 0) {
    sendAll(connection, response("200 OK", "", bodies_.at(path)), stop_);
  } else {
    sendAll(connection, response("404 Not Found", "", "not here"), stop_);
  }
}

}  // namespace testsupport
