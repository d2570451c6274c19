// The remote values and analytics over HTTP, against a local server on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>

#include "ads/AdsSettings.h"
#include "ads/web/HttpAnalytics.h"
#include "ads/web/HttpRemoteConfig.h"
#include "support/LocalHttpServer.h"

namespace {

// Gives each test its own server and its own data folder, so cached answers and queued events
// can't leak from one test to another.
class WebServicesTest : public testing::Test {
 protected:
  void SetUp() override {
    data_ = std::filesystem::temp_directory_path() /
            ("busgame_web_" +
             std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears the folder before the test as well as after, since a run that was cut short never
    // reached TearDown and would leave a stale cache or queue.
    std::filesystem::remove_all(data_);
  }
  void TearDown() override { std::filesystem::remove_all(data_); }

  // A fetch to its end, waited for as the ad manager's handoff waits for it.
  static void FetchAndWait(RemoteConfigService& remote) {
    std::promise<void> done;
    remote.Fetch(0, [&] { done.set_value(); });
    // The limit of 5 s is well above the timeouts the tests give the service, so a fetch that
    // merely times out still ends in time and only one that never calls back fails here.
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
  }

  AnalyticsSettings Collector(const std::string& path) {
    AnalyticsSettings settings;
    settings.collector = server_.Url(path);
    // A small batch makes splitting visible: three events need two requests.
    settings.batchSize = 2;
    settings.sendSeconds = 600;  // the tests send by hand
    settings.timeoutSeconds = 1;
    return settings;
  }

  // Every event the collector was sent from request `from` on, by `key` ("name" or "id").
  std::multiset<std::string> Collected(size_t from = 0, const char* key = "name") {
    // A multiset keeps repeats, so an event sent twice shows up as a mismatch instead of being
    // merged away. It doesn't keep the order of sending.
    std::multiset<std::string> values;
    const auto received = server_.received();
    for (size_t i = from; i < received.size(); ++i) {
      if (received[i].method != "POST") continue;
      const nlohmann::json body = nlohmann::json::parse(received[i].body);
      for (const auto& event : body["events"]) {
        values.insert(event[key].get<std::string>());
      }
    }
    return values;
  }

  std::filesystem::path data_;
  LocalHttpServer server_;
};

TEST_F(WebServicesTest, RemoteValuesKeepTheLastGoodAnswerForOfflineAndBadAnswers) {
  const auto cache = data_ / "remote-cache.json";
  server_.Serve("/remote", R"({"AdsOn": false, "Interval": 45, "Title": "Summer"})",
                "application/json");
  {
    HttpRemoteConfig remote(server_.Url("/remote"), 1.0, cache);
    // The defaults differ from the served values, true against false and 30 against 45, so each
    // reading below tells which source it came from.
    remote.SetDefaults({{"AdsOn", true}, {"Interval", 30.0}});
    EXPECT_TRUE(remote.GetBool("AdsOn")) << "the default until a fetch is activated";
    FetchAndWait(remote);
    ASSERT_EQ(remote.LastFetchStatus(), FetchStatus::Success) << remote.LastFetchError();
    remote.Activate();
    EXPECT_FALSE(remote.GetBool("AdsOn"));
    EXPECT_EQ(remote.GetDouble("Interval"), 45);
  }
  // The cases below start from this file, so without it they would have no last good answer to
  // fall back on.
  ASSERT_TRUE(std::filesystem::exists(cache));

  // Has the server leave the request unanswered, which brings on the client's own timeout.
  LocalHttpServer::Answer never;
  never.never = true;
  struct Case {
    const char* name;
    LocalHttpServer::Answer answer;
    const char* error;
  };
  const Case cases[] = {
      {"a server error", {500, "down", "text/plain", false}, "the server answered 500"},
      {"not JSON", {200, "<html>", "text/html", false}, "not valid JSON"},
      {"not an object", {200, "[1, 2]", "application/json", false}, "expected an object"},
      {"no answer in time", never, "no answer within 0.3 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.Serve("/remote", c.answer);
    // A new object for each case holds nothing in memory from the good fetch, so what it knows
    // beyond the defaults comes from the cache file. The timeout of 0.3 s keeps the unanswered
    // case short and appears in its expected error.
    HttpRemoteConfig remote(server_.Url("/remote"), 0.3, cache);
    remote.SetDefaults({{"AdsOn", true}, {"Interval", 30.0}});
    EXPECT_FALSE(remote.GetBool("AdsOn")) << "the last good answer from the start";
    FetchAndWait(remote);
    EXPECT_EQ(remote.LastFetchStatus(), FetchStatus::Failure);
    EXPECT_NE(remote.LastFetchError().find(c.error), std::string::npos) << remote.LastFetchError();
    // Still false after the failure: a bad answer neither replaces the cached values nor brings
    // back the default of true.
    EXPECT_FALSE(remote.GetBool("AdsOn"));
    // Title has no default here, so "Summer" can only be the cached answer.
    EXPECT_EQ(remote.GetString("Title"), "Summer");
  }
}

TEST_F(WebServicesTest, EventsAreSentInBatchesOnceEach) {
  server_.Serve("/collect", "", "text/plain");
  HttpAnalytics analytics(Collector("/collect"), data_ / "queue.jsonl");
  for (const char* name : {"funmode", "cityfreemode", "offroad_lvlnum1"}) analytics.LogEvent(name);
  // The first send takes two of the three events, the second takes the last one. The third call
  // has nothing to send and still counts as a success, so the server sees two requests in all.
  EXPECT_TRUE(analytics.SendPending());
  EXPECT_EQ(analytics.Pending().size(), 1u) << "a batch holds two";
  EXPECT_TRUE(analytics.SendPending());
  EXPECT_TRUE(analytics.Pending().empty());
  EXPECT_TRUE(analytics.SendPending()) << "nothing left: nothing sent";
  EXPECT_EQ(Collected(),
            (std::multiset<std::string>{"funmode", "cityfreemode", "offroad_lvlnum1"}));
  EXPECT_EQ(server_.received().size(), 2u);
}

TEST_F(WebServicesTest, EventsWaitOnDiskWhileTheCollectorIsAwayAndSurviveAKill) {
  const auto queue = data_ / "queue.jsonl";
  server_.Serve("/collect", {503, "busy", "text/plain", false});
  {
    // The block ends this object's life before the second one opens the same queue file.
    HttpAnalytics analytics(Collector("/collect"), queue);
    std::promise<DependencyStatus> checked;
    analytics.CheckAndFixDependencies([&](DependencyStatus s) { checked.set_value(s); });
    // Waits for the check to answer before logging, in the order the ad manager follows.
    ASSERT_EQ(checked.get_future().get(), DependencyStatus::Available);
    analytics.LogEvent("funmode");
    analytics.LogEvent("parking_jam_level_complete_1");
    EXPECT_FALSE(analytics.SendPending()) << "the collector refused";
    // A refused batch stays queued, so both events are there for another try.
    EXPECT_EQ(analytics.Pending().size(), 2u);
    // The app is killed here: nothing but the queue file outlives it.
  }
  // Marks where the accepted requests begin. The refused ones carried the same events, so counting
  // from the start would make them look sent twice.
  const size_t refused = server_.received().size();
  server_.Serve("/collect", "", "text/plain");
  HttpAnalytics next_run(Collector("/collect"), queue);
  std::promise<DependencyStatus> checked;
  next_run.CheckAndFixDependencies([&](DependencyStatus s) { checked.set_value(s); });
  // The queue left on disk is read back by the time this check has answered, which is why Pending
  // is looked at only afterwards.
  ASSERT_EQ(checked.get_future().get(), DependencyStatus::Available);
  ASSERT_EQ(next_run.Pending().size(), 2u) << "the events of the killed run are still queued";
  // Adds a third event behind the two recovered ones. With batches of two, the loop below sends
  // twice, and it stops the test if a send fails instead of looping forever.
  next_run.LogEvent("funmode_lvlnum");
  while (!next_run.Pending().empty()) ASSERT_TRUE(next_run.SendPending());
  // Both runs' events reached the collector once the collector took them, none twice.
  EXPECT_EQ(Collected(refused), (std::multiset<std::string>{
                                    "funmode", "parking_jam_level_complete_1", "funmode_lvlnum"}));
  // A set drops repeats, so three entries mean three different ids. The events come from two runs,
  // so ids that started over with each launch would collide here.
  const std::multiset<std::string> ids = Collected(refused, "id");
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 3u) << "ids are unique";
  // Reads the file itself and not Pending, because events left on disk would be sent again by the
  // next launch.
  std::ifstream left(queue);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(left), {}), "") << "the queue is empty";
}

}  // namespace
