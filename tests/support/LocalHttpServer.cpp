/*
 * Answers HTTP requests on loopback from a table the test fills. One background thread accepts a
 * connection, reads the request, records it and sends the answer registered for its path, so a
 * slow client delays the next one. The table and the record are shared with the test's threads
 * under one mutex.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace {

void SendAll(int connection, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return instead of a SIGPIPE that would end the test process.
    const ssize_t n = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client gave up (a size limit, a time limit)
    sent += static_cast<size_t>(n);
  }
}

// The request's head and as much of its body as its Content-Length gives.
std::string ReadRequest(int connection) {
  std::string data;
  char buffer[4096];
  size_t body_at = std::string::npos;
  size_t length = 0;
  for (;;) {
    pollfd poller{connection, POLLIN, 0};
    // Two seconds of silence end the read with whatever has arrived, so a stalled client cannot
    // block the server thread for good.
    if (poll(&poller, 1, 2000) <= 0) return data;
    const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) return data;
    data.append(buffer, static_cast<size_t>(n));
    if (body_at == std::string::npos) {
      const size_t end = data.find("\r\n\r\n");
      if (end == std::string::npos) continue;
      // With the blank line found at 60, the body starts at 64; a Content-Length of 10 then
      // completes the request at 74 bytes. Without that header the length stays 0 and the head
      // alone is enough.
      body_at = end + 4;
      const size_t header = data.find("Content-Length:");
      if (header != std::string::npos && header < end) {
        length = std::stoul(data.substr(header + 15));
      }
    }
    if (data.size() >= body_at + length) return data;
  }
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname below reads back which one.
  address.sin_port = 0;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 16) != 0) {
    throw std::runtime_error(std::string("test server: ") + std::strerror(errno));
  }
  socklen_t size = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Loop(); });
}

LocalHttpServer::~LocalHttpServer() {
  stopping_ = true;
  // Join before closing: afterwards no other thread uses the listener or held_, so neither needs
  // the lock.
  thread_.join();
  close(listener_);
  for (int connection : held_) close(connection);
}

void LocalHttpServer::Serve(const std::string& path, Answer answer) {
  std::lock_guard lock(mutex_);
  answers_[path] = std::move(answer);
}

void LocalHttpServer::Serve(const std::string& path, std::string body, std::string content_type) {
  Answer answer;
  answer.body = std::move(body);
  answer.contentType = std::move(content_type);
  Serve(path, std::move(answer));
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LocalHttpServer::Received> LocalHttpServer::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

void LocalHttpServer::Loop() {
  while (!stopping_) {
    pollfd poller{listener_, POLLIN, 0};
    // The 50 ms limit lets the loop notice stopping_ when no client connects.
    if (poll(&poller, 1, 50) <= 0) continue;
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection >= 0) Handle(connection);
  }
}

void LocalHttpServer::Handle(int connection) {
  const std::string request = ReadRequest(connection);
  Received received;
  const size_t method_end = request.find(' ');
  const size_t path_end = request.find(' ', method_end + 1);
  // "GET /feed.xml HTTP/1.0" has its spaces at 3 and 13, giving a nine-character path. A request
  // lacking either space is dropped unrecorded.
  if (method_end == std::string::npos || path_end == std::string::npos) {
    close(connection);
    return;
  }
  received.method = request.substr(0, method_end);
  received.path = request.substr(method_end + 1, path_end - method_end - 1);
  const size_t body_at = request.find("\r\n\r\n");
  if (body_at != std::string::npos) received.body = request.substr(body_at + 4);
  Answer answer;
  answer.status = 404;
  {
    std::lock_guard lock(mutex_);
    // Recorded before answering, so a client holding its answer can already find its request in
    // received().
    received_.push_back(received);
    if (auto found = answers_.find(received.path); found != answers_.end()) answer = found->second;
    if (answer.never) {
      held_.push_back(connection);
      return;
    }
  }
  SendAll(connection, "HTTP/1.0 " + std::to_string(answer.status) +
                          " Answer\r\nContent-Type: " + answer.contentType +
                          "\r\nContent-Length: " + std::to_string(answer.body.size()) +
                          "\r\nConnection: close\r\n\r\n" + answer.body);
  close(connection);
}
