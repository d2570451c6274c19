/*
 * Runs the promo feed from HTTP fetch to what the player sees, against a server on the local
 * machine. Feed and Promo build the XML, the server hands it out with the pictures, and XMLReader
 * turns it into the static iconPromo and landscapePromo that the menu panel and the level icon
 * read. One test follows a good feed through to opened links; the other feeds broken input and
 * checks what still loads and what is logged. Fetches take real time, so tests wait for the
 * reader's state to become "done" before they look at results.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/Engine.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "promo/MenuAdPage.h"
#include "promo/PromoFixture.h"
#include "promo/ShowInGameIcon.h"
#include "promo/XMLReader.h"
#include "support/LocalHttpServer.h"

namespace {

constexpr const char* kStore = "https://example.com/bus-promo";

// The arguments go in as they are, without escaping, so a case can pass a whole element, a faulty
// one or several in a row.
std::string Feed(const std::string& icon_promo, const std::string& landscape_promo) {
  return "<promofeed><iconpromo>" + icon_promo + "</iconpromo><landscapepromo>" + landscape_promo +
         "</landscapepromo></promofeed>";
}

// A bare image name is relative to the feed: icon.png in /promo/feed.xml is fetched from
// /promo/icon.png, where SetUp serves it.
std::string Promo(const std::string& image, const std::string& link = kStore) {
  return "<promo title=\"Bus Rush\" image=\"" + image + "\" link=\"" + link + "\"/>";
}

// The sample pictures served from a local server on 127.0.0.1 beside a feed.
class PromoFeedTest : public testing::Test {
 protected:
  void SetUp() override {
    server_.Serve("/promo/icon.png", ReadContent("promo/icon.png"), "image/png");
    server_.Serve("/promo/landscape.png", ReadContent("promo/landscape.png"), "image/png");
  }

  // A reader made by hand with a short time limit, fed from `path` of the server.
  XMLReader& StartReader(const std::string& path) {
    engine::GameObject& object = game_.world().CreateObject("XMLReader");
    auto& reader = object.AddComponent<XMLReader>();
    // Address and time limit are set before the first frame is advanced, so the reader never
    // starts with its defaults.
    reader.feedAddress = server_.Url(path);
    reader.timeoutSeconds = 0.5f;
    // The state also becomes "done" after a failed fetch, so this says nothing about success.
    // ASSERT_TRUE cannot stand here, as it returns void from a function that returns a reference.
    EXPECT_TRUE(game_.AdvanceUntil([&] { return reader.state == "done"; })) << "feed never done";
    return reader;
  }

  // Declared before the game so that it is destroyed after it; a fetch still running at the end
  // keeps its server.
  LocalHttpServer server_;
  PromoGame game_{true};
};

TEST_F(PromoFeedTest, AServedFeedFillsThePanelAndTheIcon) {
  server_.Serve("/promo/feed.xml", Feed(Promo("icon.png"), Promo("landscape.png")), "text/xml");
  HeadlessGame& game = game_.game();
  // The address must be in place before the UI scene loads, because the reader in that scene
  // starts fetching from it.
  game.services().promoFeed = server_.Url("/promo/feed.xml");
  // Boot returns a value only when it fails.
  ASSERT_FALSE(game.engine().Boot().has_value());
  game.Ok("pref-set FirstLaunch int 0");
  game.Ok("load UI");
  ASSERT_TRUE(game_.AdvanceUntil([] { return XMLReader::instance->state == "done"; }));
  EXPECT_EQ(XMLReader::instance->NextIConIndex, 1);
  EXPECT_EQ(XMLReader::instance->NextLandIndex, 1);
  EXPECT_EQ(XMLReader::instance->IsFoundicLink(0), 0);
  EXPECT_EQ(XMLReader::instance->IsFoundicLink(1), -1);
  EXPECT_EQ(XMLReader::instance->IsFoundlaLink(0), -1) << "landscape promotions are reserved";

  const engine::Texture* icon = game.engine().textures().Find(XMLReader::iconPromo.texture);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->image.width, 256);
  EXPECT_EQ(XMLReader::iconPromo.link, kStore);

  game.Ok("call MenuAdPage.ShowAdInGamea");
  game.Ok("advance 0.3");
  MenuAdPage& panel = *MenuAdPage::instance;
  ASSERT_TRUE(panel.gameObject().activeInHierarchy());
  EXPECT_TRUE(panel.LandscapeLoaded);
  EXPECT_TRUE(panel.iconLoaded);
  EXPECT_EQ(panel.url, kStore);
  EXPECT_EQ(panel.Resolve(panel.MenuAdImg)->texture, XMLReader::landscapePromo.texture);
  EXPECT_EQ(panel.Resolve(panel.titleText)->text, "Bus Rush");
  EXPECT_EQ(game.Ok("get object:Fallback"), "ok inactive");
  const engine::Texture* picture = game.engine().textures().Find(XMLReader::landscapePromo.texture);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->image.width, 800);
  panel.Openad();
  // The whole list is compared, so the link must have been opened exactly once and nothing else
  // before it.
  EXPECT_EQ(game.engine().device().opened_urls(), std::vector<std::string>{kStore});

  // A level's icon made after the feed came takes its picture and link.
  engine::GameObject& object = game_.world().CreateObject("PromoIcon");
  // The image goes on first, so the icon has a picture on its object to replace.
  object.AddComponent<engine::UiImage>();
  auto& level_icon = object.AddComponent<ShowInGameIcon>();
  // This link differs from the feed's, so the check after the click shows that the feed's link
  // took its place.
  level_icon.loadedlink = "https://example.com/configured";
  game.Ok("advance 0.1");
  EXPECT_EQ(level_icon.thisimage->texture, XMLReader::iconPromo.texture);
  level_icon.OnButtonClick();
  EXPECT_EQ(game.engine().device().opened_urls().back(), kStore);
  for (const auto& request : server_.received()) EXPECT_EQ(request.method, "GET");
}

TEST_F(PromoFeedTest, BrokenFeedsLeaveTheFallbackAndOneClearLine) {
  LocalHttpServer::Answer never;
  never.never = true;
  server_.Serve("/never.xml", never);
  // The address answers normally but with HTML, so the failure comes when the picture is decoded
  // and not from the fetch.
  server_.Serve("/promo/not-a-picture.png", "<html>gone</html>", "text/html");
  struct Case {
    const char* name;
    std::string feed;  // served at /promo/case.xml; empty: the path never answers
    const char* line;  // a part of the one log line about it
    bool landscapeLoads = false;
  };
  // The padding is 20,971,520 bytes, 80 times the limit of 262,144. Spaces after the root element
  // are legal XML, so size is the only ground for refusing this feed.
  const std::string big(20 * 1024 * 1024, ' ');
  const std::string land = Promo("landscape.png");  // a good panel promotion beside a bad icon
  // Where landscapeLoads is true only the icon's promotion is bad, and the panel's must load
  // regardless. Faults in the document itself leave both empty.
  const Case cases[] = {
      {"not XML", "this is <not> xml <<<", "not XML"},
      {"no iconpromo",
       "<promofeed><landscapepromo>" + Promo("landscape.png") + "</landscapepromo></promofeed>",
       "no \"iconpromo\" element; the in-level icon keeps its own content", true},
      {"an element without an image", Feed("<promo title=\"x\" link=\"https://a.b/\"/>", land),
       "\"iconpromo\" promotion 0: no \"image\" address", true},
      {"a 20 MB document", Feed(Promo("icon.png"), Promo("landscape.png")) + big,
       "refused, longer than 262144 bytes"},
      {"a javascript: store address", Feed(Promo("icon.png", "javascript:alert(1)"), land),
       "store address \"javascript:alert(1)\" is not an http or https address", true},
      {"a file: store address", Feed(Promo("icon.png", "file:///etc/passwd"), land),
       "store address \"file:///etc/passwd\" is not an http or https address", true},
      {"a file: picture in a web feed", Feed(Promo("file:///etc/passwd"), land),
       "image \"file:///etc/passwd\" is not an http or https address", true},
      {"an image that is not an image", Feed(Promo("not-a-picture.png"), land), "not a picture",
       true},
      {"a server that never answers", "", "no answer within 0.5 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both promotions are static and outlive the reader, so without this reset a picture loaded by
    // one case would count for the next.
    XMLReader::iconPromo = {};
    XMLReader::landscapePromo = {};
    engine::log::ClearRecent();
    if (!c.feed.empty()) server_.Serve("/promo/case.xml", c.feed, "text/xml");
    XMLReader& reader = StartReader(c.feed.empty() ? "/never.xml" : "/promo/case.xml");
    EXPECT_FALSE(XMLReader::iconPromo.loaded);
    EXPECT_TRUE(XMLReader::iconPromo.link.empty()) << "nothing half-loaded";
    EXPECT_EQ(XMLReader::landscapePromo.loaded, c.landscapeLoads);
    const auto lines = PromoGame::LogLines(c.line);
    EXPECT_EQ(lines.size(), 1u) << "expected one line with: " << c.line;
    // Apart from lines with ReadingXmlData, the log may hold nothing but the expected line, so one
    // fault is not reported twice in different words.
    for (const std::string& line : engine::log::Recent()) {
      EXPECT_TRUE(line.find("ReadingXmlData") != std::string::npos || line == lines.front())
          << "a second line: " << line;
    }
    // The old reader goes, and a frame passes, before the next case creates its own.
    game_.world().Destroy(reader.gameObject());
    game_.game().Ok("advance 0.05");
  }
}

}  // namespace
