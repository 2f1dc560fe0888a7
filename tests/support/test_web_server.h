#pragma once

// A small web server for tests, on 127.0.0.1 at a port the system chooses. It answers by the
// request's path:
//   a path given to the constructor   200 with that body
//   /silent                           accepts the connection and never answers
//   /endless                          200 and a body that never ends
//   /loop                             a redirect to /loop, for ever
//   /to-file                          a redirect to a file:// address
//   anything else                     404
// It stops when destroyed, closing every connection, and by itself after its lifetime, so
// that a test that fails half-way leaves nothing running.

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class TestWebServer {
 public:
  explicit TestWebServer(std::map<std::string, std::string> bodies,
                         std::chrono::seconds lifetime = std::chrono::seconds(120));
  ~TestWebServer();
  TestWebServer(const TestWebServer&) = delete;
  TestWebServer& operator=(const TestWebServer&) = delete;

  bool running() const { return listener_ >= 0; }
  // "http://127.0.0.1:<port>" followed by path (which starts with "/").
  std::string address(const std::string& path) const;
  // Requests answered or held so far.
  int requests() const { return requests_; }

 private:
  void acceptLoop();
  void answer(int connection);
  bool stopping() const;

  std::map<std::string, std::string> bodies_;
  std::chrono::steady_clock::time_point deadline_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread acceptor_;
  std::mutex connectionsMutex_;
  std::vector<std::thread> connections_;
};

}  // namespace testsupport
