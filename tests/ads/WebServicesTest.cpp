// The remote values and analytics over HTTP, against a local server on 127.0.0.1.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>

#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/AdsTestGame.h"
#include "ads/web/HttpAnalytics.h"
#include "ads/web/HttpRemoteConfig.h"
#include "platform/log/Log.h"
#include "support/LocalHttpServer.h"

namespace {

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

  static std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  static void StartSending(HttpAnalytics& analytics) {
    std::promise<DependencyStatus> checked;
    analytics.CheckAndFixDependencies([&](DependencyStatus s) { checked.set_value(s); });
    ASSERT_EQ(checked.get_future().get(), DependencyStatus::Available);
  }

  std::filesystem::path data_;
  LocalHttpServer server_;
};

// `levels` arrays one inside the other, the innermost empty.
std::string Nested(size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// An address on 127.0.0.1 where nothing listens: every connection is refused.
std::string RefusedAddress() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), size);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
  close(probe);  // the port is free again, and nobody listens on it
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/collect";
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

TEST_F(WebServicesTest, RemoteValuesKeepTheLastGoodAnswerForOfflineAndBadAnswers) {
  const auto cache = data_ / "remote-cache.json";
  server_.Serve("/remote", R"({"AdsOn": false, "Interval": 45, "Title": "Summer"})",
                "application/json");
  {
    HttpRemoteConfig remote(server_.Url("/remote"), 1.0, cache);
    remote.SetDefaults({{"AdsOn", true}, {"Interval", 30.0}});
    EXPECT_TRUE(remote.GetBool("AdsOn")) << "the default until a fetch is activated";
    FetchAndWait(remote);
    ASSERT_EQ(remote.LastFetchStatus(), FetchStatus::Success) << remote.LastFetchError();
    remote.Activate();
    EXPECT_FALSE(remote.GetBool("AdsOn"));
    EXPECT_EQ(remote.GetDouble("Interval"), 45);
  }
  ASSERT_TRUE(std::filesystem::exists(cache));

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
      {"no value the game can use",
       {200, R"({"AdsOn": "maybe", "Interval": -1e308})", "application/json", false},
       "no value of the answer can be used"},
      // 240 KB, under the size limit: printing it in the message would overflow the stack.
      {"one value nested 120,000 deep",
       {200, "{\"AdsOn\": " + Nested(120000) + "}", "application/json", false},
       "nested deeper than 64 levels"},
  };
  const std::string kept = ReadAll(cache);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.Serve("/remote", c.answer);
    HttpRemoteConfig remote(server_.Url("/remote"), 0.3, cache);
    remote.SetDefaults({{"AdsOn", true}, {"Interval", 30.0}});
    EXPECT_FALSE(remote.GetBool("AdsOn")) << "the last good answer from the start";
    FetchAndWait(remote);
    EXPECT_EQ(remote.LastFetchStatus(), FetchStatus::Failure);
    EXPECT_NE(remote.LastFetchError().find(c.error), std::string::npos) << remote.LastFetchError();
    EXPECT_FALSE(remote.GetBool("AdsOn"));
    EXPECT_EQ(remote.GetString("Title"), "Summer");
    EXPECT_EQ(ReadAll(cache), kept) << "a bad answer leaves the kept one alone";
  }
}

// A value the game cannot use keeps the last good one, in this run and in the kept answer; the
// answer's other values are taken.
TEST_F(WebServicesTest, ABadValueKeepsTheLastGoodValue) {
  const auto cache = data_ / "remote-cache.json";
  const std::map<std::string, RemoteDefault> defaults = {
      {"AdsOn", true}, {"Interval", 30.0}, {"Title", std::string("Spring")}};
  const char* answers[] = {
      R"({"AdsOn": false, "Interval": 45, "Title": "Summer"})",
      R"({"AdsOn": "maybe", "Interval": 1e300, "Title": "Autumn"})",
  };
  for (const char* answer : answers) {
    server_.Serve("/remote", answer, "application/json");
    HttpRemoteConfig remote(server_.Url("/remote"), 1.0, cache);
    remote.SetDefaults(defaults);
    FetchAndWait(remote);
    ASSERT_EQ(remote.LastFetchStatus(), FetchStatus::Success) << remote.LastFetchError();
    remote.Activate();
  }
  engine::log::ClearRecent();
  // The next run, offline, from the kept answer alone.
  HttpRemoteConfig next_run(RefusedAddress(), 1.0, cache);
  next_run.SetDefaults(defaults);
  EXPECT_FALSE(next_run.GetBool("AdsOn")) << "ads stay off, as the last good answer said";
  EXPECT_EQ(next_run.GetDouble("Interval"), 45);
  EXPECT_EQ(next_run.GetString("Title"), "Autumn");
  EXPECT_TRUE(engine::log::Recent().empty()) << "the kept answer holds nothing unusable";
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

// A kill in the middle of an append leaves a line without its end; the next run's first event
// starts a line of its own, and only the torn line is lost.
TEST_F(WebServicesTest, ATornQueueLineIsDroppedAloneAndTheNextEventKept) {
  const auto queue = data_ / "queue.jsonl";
  std::filesystem::create_directories(data_);
  std::ofstream(queue, std::ios::binary) << R"({"id":"a-0","name":"funmode"})" << '\n'
                                         << R"({"id":"a-1","na)";
  {
    HttpAnalytics analytics(Collector("/collect"), queue);
    StartSending(analytics);
    analytics.LogEvent("offroad_lvlnum1");
  }
  engine::log::ClearRecent();
  HttpAnalytics next_run(Collector("/collect"), queue);
  std::vector<std::string> names;
  for (const auto& event : next_run.Pending()) names.push_back(event.name);
  EXPECT_EQ(names, (std::vector<std::string>{"funmode", "offroad_lvlnum1"}));
  const auto lines = engine::log::Recent();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("queue.jsonl: 1 unreadable lines dropped"), std::string::npos)
      << lines[0];
}

// With a full batch queued and the collector away, the sender waits `sendSeconds` after a failed
// try, then twice that, and so on: ten seconds at a send interval of 5 s are two tries, where a
// sender that retries at once makes thousands and keeps a core busy. Run at a tenth of the time
// scale. The network coming back sends at once.
TEST_F(WebServicesTest, AFailingCollectorIsTriedLessAndLessOftenNotInALoop) {
  constexpr double kScale = 0.1;
  server_.Serve("/down", {500, "down", "text/plain", false});
  const struct {
    const char* name;
    std::string collector;
  } cases[] = {{"refused", RefusedAddress()}, {"answering 500", server_.Url("/down")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AnalyticsSettings settings = Collector("/down");
    settings.collector = c.collector;
    settings.sendSeconds = 5 * kScale;
    HttpAnalytics analytics(settings, data_ / "queue.jsonl");
    StartSending(analytics);
    for (int i = 0; i < 2 * settings.batchSize; ++i) analytics.LogEvent("funmode");
    const double cpu_before = ProcessCpuSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(10 * kScale));
    const double cpu = ProcessCpuSeconds() - cpu_before;
    EXPECT_EQ(analytics.tries(), 2) << "at once for the full batch, then sendSeconds later";
    EXPECT_LT(cpu, 0.25 * 10 * kScale) << "seconds of CPU while waiting";
    EXPECT_EQ(analytics.Pending().size(), 4u) << "nothing is lost while the collector is away";

    // The next try is due 1.5 s (scaled) after the start; the network coming back is sooner.
    server_.Serve("/down", "", "text/plain");
    analytics.NetworkBack();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (analytics.tries() < 3 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(analytics.tries(), 3) << "tried at once when the network came back";
    server_.Serve("/down", {500, "down", "text/plain", false});
    std::filesystem::remove_all(data_);
  }
}

// The ad manager tells the sender when the device is online again: a batch held back by a
// failed send goes then, not at the end of its wait.
TEST_F(WebServicesTest, TheGameSendsAHeldBackBatchWhenTheNetworkComesBack) {
  // Wall time the sender's thread gets to act: ample on a loaded machine under the sanitizers,
  // and spent only when the test is failing.
  constexpr auto kPatience = std::chrono::seconds(10);
  server_.Serve("/collect", {500, "down", "text/plain", false});
  AdsSandbox sandbox;
  sandbox.Edit("ads/ads.json", "\"answerSeconds\": 0.2",
               "\"answerSeconds\": 0.2, \"collector\": \"" + server_.Url("/collect") +
                   "\", \"batchSize\": 1, \"sendSeconds\": 600");
  auto game = sandbox.Launch();
  game->Ok("advance 1");
  ASSERT_NE(AdsManager::Instance, nullptr);
  auto* sender = dynamic_cast<HttpAnalytics*>(AdsManager::Instance->analytics());
  ASSERT_NE(sender, nullptr);
  game->Ok("call AdsHandler.LogEvent funmode");
  const auto tried = [&](int n) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (sender->tries() < n && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return sender->tries();
  };
  ASSERT_EQ(tried(1), 1) << "a full batch goes at once";
  // The collector comes back only once that try has been refused: a try still on its way (the
  // first fetch also opens the HTTP library) would otherwise find it back already.
  const auto refusal_deadline = std::chrono::steady_clock::now() + kPatience;
  while (sender->FailedTriesInARow() < 1 && std::chrono::steady_clock::now() < refusal_deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(sender->FailedTriesInARow(), 1);
  server_.Serve("/collect", "", "text/plain");
  game->Ok("net off");
  game->Ok("advance 1.5");
  EXPECT_EQ(sender->tries(), 1) << "the next try waits 600 s";
  game->Ok("net on");
  game->Ok("advance 1.5");
  EXPECT_EQ(tried(2), 2) << "tried when the network came back";
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!sender->Pending().empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(sender->Pending().empty());
}

}  // namespace
