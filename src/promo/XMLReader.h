#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "platform/net/WebFetch.h"
#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

// A promotion ready to show: its picture is in the texture library under `texture`. Nothing
// is ever shown half-loaded: `loaded` turns true only once both the picture and the link are.
struct LoadedPromo {
  bool loaded = false;
  std::string title;
  std::string texture;
  std::string link;
};

// The promo feed reader: one per run, made by the menu scene and kept across scene loads. When
// its scene starts it fetches the feed, reads the first icon and landscape promotions and
// downloads their pictures into the texture library; the panel and the icon take them from
// here. Whatever fails (no network, a bad document, a picture that is not one) is written to
// the log in one line and leaves them their configured content.
//
// Its sequences take their arguments by reference: each is awaited by a sequence of this
// reader whose frame holds them until it ends.
class XMLReader : public engine::Component {
 public:
  static XMLReader* instance;
  // Outlive scene loads, like every static: what the feed gave this run.
  static LoadedPromo iconPromo;       // "iconpromo" promotion 0, for the in-level icon
  static LoadedPromo landscapePromo;  // "landscapepromo" promotion 0, for the menu panel
  // Replaces `feedAddress` when set (the command line, tests).

  // Settings: the feed's address (relative: a file under the content folder) and what a feed
  // and its pictures may be.
  std::string feedAddress = "promo/feed.xml";
  float timeoutSeconds = 8;       // each fetch, connecting included
  int maxFeedBytes = 256 * 1024;  // a longer document is refused
  int maxImageBytes = 2 * 1024 * 1024;
  int maxImageSide = 1024;  // pixels

  pugi::xml_node MainNode;       // root element of the feed
  pugi::xml_node MoreGamesNode;  // the "landscapepromo" element
  pugi::xml_node IconGameNode;   // the "iconpromo" element
  pugi::xml_node LandscapeNode;  // reserved for landscape promotions; not filled
  int NextMGIndex = 0;
  int NextIConIndex = 0;
  int NextLandIndex = 0;
  std::string state = "idle";  // "loading", then "done" (whatever the feed gave) for the console

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ReadAllCommonXmlDataCion();
  void ReadAllCommonXmlDataLandscape();
  void ReadAllCommonXmlDataPortrail();
  engine::Sequence Downloadportrait(const std::string& address, int index);
  engine::Sequence DownloadiConImg(const std::string& address, int index);
  engine::Sequence Downloadlandscape(const std::string& address, int index);
  int IsFoundMGLink(int index) const;
  int IsFoundicLink(int index) const;
  int IsFoundlaLink(int index) const;
  engine::Sequence RemoveCurrentApplink();

  engine::Sequence LoadAllCommonXML();
  // The address the feed is fetched from: the override, else `feedAddress`.
  std::string FeedAddress() const;

 private:
  // Fetches `address` within the reader's time limit and at most `max_bytes`.
  engine::Sequence Fetch(const std::string& address, int max_bytes, engine::WebResponse& answer);
  engine::Sequence DownloadInto(const std::string& address, int index, LoadedPromo& into,
                                const char* texture);
  // The first promotion of `group` downloaded into `into`, or a log line saying why not.
  engine::Sequence LoadFirstPromotion(pugi::xml_node group, const char* group_name, bool landscape);
  int FoundLink(const pugi::xml_node& group, int index) const;

  pugi::xml_document document_;
  std::string feed_address_;
};
