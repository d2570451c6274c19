#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.0 server on 127.0.0.1 for tests: fixed answers by path, a path that never
// answers, and a record of every request it was sent. It answers one request at a time on its
// own thread, each connection closed after its answer.
class LocalHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
    bool never = false;  // read the request, then hold the connection open without a word
  };
  struct Received {
    std::string method;
    std::string path;
    std::string body;
  };

  LocalHttpServer();  // listens on a free port
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // The answer to `path` ("/feed.xml"); unknown paths get 404.
  void Serve(const std::string& path, Answer answer);
  void Serve(const std::string& path, std::string body, std::string content_type);
  // "http://127.0.0.1:PORT" followed by `path`.
  std::string Url(const std::string& path) const;
  std::vector<Received> received() const;

 private:
  void Loop();
  void Handle(int connection);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::vector<Received> received_;
  std::vector<int> held_;  // connections left unanswered, closed at the end
  std::thread thread_;
};
