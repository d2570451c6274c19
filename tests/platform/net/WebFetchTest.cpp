/*
 * Drives the web fetch services from the calling thread: a request goes in through Fetch with a
 * callback, and the callback runs during a later Poll. The network tests talk to an HTTP server
 * inside the test process or to a temporary file, so the outcome doesn't hang on an outside host.
 * They check both the answer and the thread it came on, then the refusals, each of which must come
 * back as an error with an empty body. The offline service is held to the same Fetch-then-Poll
 * order, and the address helpers are tested as plain functions.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/net/NetworkWebFetch.h"
#include "platform/net/NullWebFetch.h"
#include "platform/net/WebAddress.h"
#include "support/LocalHttpServer.h"

namespace engine {
namespace {

class WebFetchTest : public testing::Test {
 protected:
  // Polls as the main loop does until the answer comes (a few seconds at most).
  WebResponse FetchAndWait(WebRequest request) {
    std::optional<WebResponse> answer;
    std::thread::id answered_on;
    web_.Fetch(std::move(request), [&](WebResponse response) {
      answered_on = std::this_thread::get_id();
      answer = std::move(response);
    });
    // The deadline turns a lost answer into a failed test instead of a hang.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answer && std::chrono::steady_clock::now() < give_up) {
      web_.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(answer.has_value()) << "no answer";
    // Without an answer this fails too: a default thread id equals that of no running thread.
    EXPECT_EQ(answered_on, std::this_thread::get_id()) << "answers run on the polling thread";
    return answer.value_or(WebResponse{});
  }

  // Members are destroyed in reverse order, so the fetcher goes first, while the server it may
  // still be talking to is alive.
  LocalHttpServer server_;
  NetworkWebFetch web_;
};

TEST_F(WebFetchTest, GetsAndPostsOffTheMainThread) {
  server_.Serve("/feed.xml", "<promofeed/>", "text/xml");
  const WebResponse got = FetchAndWait({server_.Url("/feed.xml")});
  EXPECT_TRUE(got.ok) << got.error;
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, "<promofeed/>");
  EXPECT_NE(got.fetchedOn, std::this_thread::get_id()) << "the transfer ran on the main thread";

  server_.Serve("/collect", "", "text/plain");
  WebRequest post{server_.Url("/collect")};
  post.post = true;
  post.body = R"({"events":["funmode"]})";
  post.contentType = "application/json";
  EXPECT_TRUE(FetchAndWait(post).ok);
  const auto received = server_.received();
  // The GET had been answered before the POST was sent, so the POST is entry 1.
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].method, "POST");
  EXPECT_EQ(received[1].body, post.body);
  EXPECT_EQ(web_.Pending(), 0);
}

TEST_F(WebFetchTest, ReadsFileAddresses) {
  // The space in the name makes the path differ from its escaped form in an address.
  const auto file = std::filesystem::temp_directory_path() / "webfetch test feed.xml";
  // The temporary stream closes at the end of this statement, so the content is on disk before the
  // fetch reads it.
  std::ofstream(file) << "<promofeed/>";
  const WebResponse got = FetchAndWait({FileAddress(file.string())});
  EXPECT_TRUE(got.ok) << got.error;
  EXPECT_EQ(got.body, "<promofeed/>");
  std::filesystem::remove(file);
}

TEST_F(WebFetchTest, RefusesWhatItMustNotFetch) {
  LocalHttpServer::Answer never;
  never.never = true;
  server_.Serve("/never", never);
  server_.Serve("/big", std::string(300000, 'x'), "text/plain");
  // This answer has a body, "gone", so the empty-body check below also covers error pages.
  server_.Serve("/missing", {404, "gone", "text/plain", false});
  struct Case {
    const char* name;
    WebRequest request;
    const char* error;  // a part of the one error line
  };
  WebRequest slow{server_.Url("/never")};
  slow.timeoutSeconds = 0.4;
  WebRequest big{server_.Url("/big")};
  big.maxBytes = 100000;
  // The last three cases pin only the address that opens the error line; the reason after it is
  // left open.
  const Case cases[] = {
      {"a server that never answers", slow, "no answer within 0.4 s"},
      {"an answer over the size limit", big, "longer than 100000 bytes"},
      {"a missing page", {server_.Url("/missing")}, "the server answered 404"},
      {"an ftp address", {"ftp://127.0.0.1/feed.xml"}, "ftp://127.0.0.1/feed.xml: "},
      {"a javascript address", {"javascript:alert(1)"}, "javascript:alert(1): "},
      {"nothing listening", {"http://127.0.0.1:1/feed.xml"}, "http://127.0.0.1:1/feed.xml: "},
  };
  for (const Case& c : cases) {
    const auto started = std::chrono::steady_clock::now();
    const WebResponse got = FetchAndWait(c.request);
    EXPECT_FALSE(got.ok) << c.name;
    EXPECT_TRUE(got.body.empty()) << c.name << ": nothing half-loaded is handed on";
    EXPECT_NE(got.error.find(c.error), std::string::npos) << c.name << ": " << got.error;
    // Half the helper's 10 s wait, so a request that only ended by giving up fails here as well.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.name;
  }
}

TEST_F(WebFetchTest, FetchReturnsAtOnceWhileTheServerHoldsOn) {
  LocalHttpServer::Answer never;
  never.never = true;
  server_.Serve("/never", never);
  WebRequest slow{server_.Url("/never")};
  // Far above the 100 ms allowed below, so a Fetch or Poll that waited for the server would show.
  slow.timeoutSeconds = 3;
  const auto started = std::chrono::steady_clock::now();
  web_.Fetch(slow, [](WebResponse) {});
  web_.Poll();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
  EXPECT_EQ(web_.Pending(), 1);
  // Destroying the service abandons the transfer at once rather than waiting 3 s.
}

TEST(NullWebFetchTest, EveryFetchFailsOnTheNextPoll) {
  NullWebFetch web;
  std::optional<WebResponse> answer;
  web.Fetch({"http://127.0.0.1/feed.xml"}, [&](WebResponse response) { answer = response; });
  EXPECT_FALSE(answer.has_value()) << "answers wait for the main loop's poll";
  web.Poll();
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->error, "http://127.0.0.1/feed.xml: offline (no network in this run)");
}

TEST(WebAddressTest, ResolvesLinksAgainstTheFeed) {
  // The link replaces the last path segment, and the port stays.
  EXPECT_EQ(ResolveAddress("http://127.0.0.1:8/promo/feed.xml", "icon.png"),
            "http://127.0.0.1:8/promo/icon.png");
  // The ".." climbs from promo to content before promo/land.png is added.
  EXPECT_EQ(ResolveAddress("file:///game/content/promo/feed.xml", "../promo/land.png"),
            "file:///game/content/promo/land.png");
  EXPECT_EQ(ResolveAddress("http://a.test/feed.xml", "https://b.test/i.png"),
            "https://b.test/i.png");
  // The scheme comes back in lower case, so one spelling is enough to compare with.
  EXPECT_EQ(AddressScheme("JavaScript:alert(1)"), "javascript");
  EXPECT_EQ(AddressScheme("icon.png"), "");
}

}  // namespace
}  // namespace engine
