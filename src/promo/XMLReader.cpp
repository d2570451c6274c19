/*
 * Runs a chain of sequences that turns the feed document into two static promotions.
 * LoadAllCommonXML fetches and parses the document, stores its group elements, then awaits the
 * icon and after it the landscape promotion. Each goes through LoadFirstPromotion, one of the
 * download wrappers and DownloadInto, which fetches the picture, has it decoded on another thread
 * and puts it in the texture library. Failures surface as log lines and an early co_return, and
 * callers learn the outcome from `loaded`, not from a return value. The node handles point into
 * document_, so they are good only as long as this component keeps it.
 */
#include "promo/XMLReader.h"

#include <fmt/format.h>

#include <chrono>
#include <future>
#include <variant>

#include "ads/GameServices.h"
#include "platform/log/Log.h"
#include "platform/net/WebAddress.h"
#include "platform/render/ImageDecode.h"
#include "platform/render/TextureLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "promo/PromoFeed.h"

XMLReader* XMLReader::instance = nullptr;
LoadedPromo XMLReader::iconPromo;
LoadedPromo XMLReader::landscapePromo;

namespace {

constexpr const char* kReadingLine = "---------- ReadingXmlData ------------";
constexpr const char* kIconTexture = "promo/icon/0";
constexpr const char* kLandscapeTexture = "promo/landscape/0";

using AnswerBox = std::shared_ptr<std::optional<engine::WebResponse>>;

// The fetch's callbacks are made here, outside any coroutine: lambdas with captures built
// inside a coroutine body are miscompiled by GCC 12 (the captured shared_ptr is released twice).
engine::WebFetch::Done FillBox(AnswerBox box) {
  // Writing through the shared pointer keeps the box alive even when the waiting sequence has
  // ended, so a late answer still has somewhere to land.
  return [box = std::move(box)](engine::WebResponse response) { *box = std::move(response); };
}

// A failed response fills the box as well, so this ends the wait either way; the caller tells the
// two apart by `ok`.
std::function<bool()> BoxFilled(AnswerBox box) {
  return [box = std::move(box)] { return box->has_value(); };
}

// A picture is decoded on a thread of its own, so a large one never holds up a frame.
using DecodeJob = std::shared_ptr<std::future<std::variant<engine::Image, std::string>>>;

DecodeJob DecodeAside(std::string bytes, int max_side, std::string source) {
  // The async policy must be given: a deferred job would start only at get(), and the zero-length
  // poll in Decoded would never see it ready. The bytes and the source name move into the job, so
  // the thread depends on nothing in the sequence's frame.
  return std::make_shared<std::future<std::variant<engine::Image, std::string>>>(std::async(
      std::launch::async, [bytes = std::move(bytes), max_side, source = std::move(source)] {
        return engine::DecodeImage(bytes, engine::ImageLimits{max_side}, source);
      }));
}

std::function<bool()> Decoded(DecodeJob job) {
  return [job = std::move(job)] {
    return job->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  };
}

}  // namespace

void XMLReader::Awake() {
  // A later reader leaves `instance` alone, which is how Start and OnDestroy recognise it and do
  // nothing.
  if (instance && instance != this) {
    // The menu made again: the first reader, and what it loaded, stays the only one.
    world().Destroy(gameObject());
    return;
  }
  instance = this;
  world().DontDestroyOnLoad(gameObject());
}

void XMLReader::Start() {
  // The state test keeps the load to one run per reader, as nothing sets it back to "idle".
  if (instance != this || state != "idle") return;
  StartSequence(LoadAllCommonXML());
}

void XMLReader::OnDestroy() {
  // Without the comparison, destroying a duplicate would clear the pointer to the reader that
  // stays.
  if (instance == this) instance = nullptr;
}

std::string XMLReader::FeedAddress() const {
  const std::string& feedOverride = GameServicesOf(*this).promoFeed;
  const std::string address = feedOverride.empty() ? feedAddress : feedOverride;
  // An address with a scheme is used as it stands. The default "promo/feed.xml" has none, so it is
  // joined to the content folder, made absolute and turned into a file address; the same fetch
  // then serves both kinds.
  if (!engine::AddressScheme(address).empty()) return address;
  const auto path = std::filesystem::absolute(services().scenes->content_dir() / address);
  return engine::FileAddress(path.lexically_normal().string());
}

engine::Sequence XMLReader::Fetch(const std::string& address, int max_bytes,
                                  engine::WebResponse& answer) {
  engine::WebRequest request(address);
  request.timeoutSeconds = timeoutSeconds;
  // max_bytes must not be negative: the cast would turn -1 into the largest size and lift the
  // limit.
  request.maxBytes = static_cast<size_t>(max_bytes);
  // The answer lands in a box the fetch shares: this sequence may be gone by then.
  AnswerBox box = std::make_shared<std::optional<engine::WebResponse>>();
  services().web->Fetch(request, FillBox(box));
  co_await engine::WaitUntil(BoxFilled(box));
  // The first star reaches the optional, the second its value, which exists only because the wait
  // above has ended.
  answer = std::move(**box);
}

engine::Sequence XMLReader::LoadAllCommonXML() {
  state = "loading";
  // Kept in a member because the log lines and ReadPromotion use it long after this step.
  feed_address_ = FeedAddress();
  engine::WebResponse answer;
  co_await Fetch(feed_address_, maxFeedBytes, answer);
  if (!answer.ok) {
    engine::log::Warn(fmt::format("promo feed: {}; the promo panel and icon keep their own content",
                                  answer.error));
    state = "done";
    co_return;
  }
  // A returned value is the fault's text; an empty one means document_ is ready to read.
  if (auto fault =
          LoadPromoFeed(document_, answer.body, feed_address_, static_cast<size_t>(maxFeedBytes))) {
    engine::log::Warn(*fault + "; the promo panel and icon keep their own content");
    state = "done";
    co_return;
  }
  MainNode = document_.document_element();
  // The groups must be looked up before the two loads below, which get the node handles by value.
  ReadAllCommonXmlDataCion();
  ReadAllCommonXmlDataLandscape();
  ReadAllCommonXmlDataPortrail();
  co_await LoadFirstPromotion(IconGameNode, promo_feed::IconPromo, false);
  co_await LoadFirstPromotion(MoreGamesNode, promo_feed::LandscapePromo, true);
  state = "done";
}

engine::Sequence XMLReader::LoadFirstPromotion(pugi::xml_node group, const char* group_name,
                                               bool landscape) {
  const char* keeps = landscape ? "the promo panel keeps its own content"
                                : "the in-level icon keeps its own content";
  if (!group) {
    engine::log::Warn(
        fmt::format("promo feed {}: no \"{}\" element; {}", feed_address_, group_name, keeps));
    co_return;
  }
  auto promotion = ReadPromotion(group, 0, feed_address_);
  if (auto* fault = std::get_if<std::string>(&promotion)) {
    engine::log::Warn(*fault + "; " + keeps);
    co_return;
  }
  // This refers into `promotion`, which lives in this sequence's frame, so the image address
  // passed by reference below stays valid through the whole download.
  const Promotion& promo = std::get<Promotion>(promotion);
  LoadedPromo& into = landscape ? landscapePromo : iconPromo;
  // The title is stored before the download and remains there if the picture fails, so `loaded` is
  // what tells whether the promotion can be shown.
  into.title = promo.title;
  if (landscape) {
    co_await Downloadlandscape(promo.image, 0);
  } else {
    co_await DownloadiConImg(promo.image, 0);
  }
  // The link goes with the picture or not at all.
  if (into.loaded) into.link = promo.link;
}

void XMLReader::ReadAllCommonXmlDataCion() {
  engine::log::Info(kReadingLine);
  // A missing element gives a null node and leaves IconGameNode as it was, null on a first read;
  // LoadFirstPromotion then logs it.
  if (pugi::xml_node icon = MainNode.child(promo_feed::IconPromo)) IconGameNode = icon;
}

void XMLReader::ReadAllCommonXmlDataLandscape() {
  engine::log::Error(kReadingLine);
  if (pugi::xml_node land = MainNode.child(promo_feed::LandscapePromo)) MoreGamesNode = land;
}

void XMLReader::ReadAllCommonXmlDataPortrail() { engine::log::Info(kReadingLine); }

engine::Sequence XMLReader::Downloadportrait(const std::string& address, int index) {
  NextMGIndex = index + 1;
  // Portrait pictures have no element in the feed: the picture goes to the landscape slot.
  co_await DownloadInto(address, index, landscapePromo, kLandscapeTexture);
}

engine::Sequence XMLReader::DownloadiConImg(const std::string& address, int index) {
  // Moves on before the download starts, so index 0 leaves 1 here even when the picture fails.
  NextIConIndex = index + 1;
  co_await DownloadInto(address, index, iconPromo, kIconTexture);
}

engine::Sequence XMLReader::Downloadlandscape(const std::string& address, int index) {
  NextLandIndex = index + 1;
  co_await DownloadInto(address, index, landscapePromo, kLandscapeTexture);
}

engine::Sequence XMLReader::DownloadInto(const std::string& address, int /*index*/,
                                         LoadedPromo& into, const char* texture) {
  engine::WebResponse answer;
  co_await Fetch(address, maxImageBytes, answer);
  if (!answer.ok) {
    engine::log::Warn(fmt::format("promo picture: {}; its promotion is not shown", answer.error));
    co_return;
  }
  const DecodeJob job =
      DecodeAside(std::move(answer.body), maxImageSide, "promo picture " + address);
  // Polls once the thread is running, so get() below returns without blocking the frame. It may be
  // called only once, since it empties the future.
  co_await engine::WaitUntil(Decoded(job));
  auto decoded = job->get();
  if (auto* fault = std::get_if<std::string>(&decoded)) {
    engine::log::Warn(*fault + "; its promotion is not shown");
    co_return;
  }
  // The texture is added here in the sequence, not on the decoding thread, and before `loaded` is
  // set, so whoever sees the flag finds the picture under its name.
  services().textures->Add(texture, std::move(std::get<engine::Image>(decoded)));
  into.texture = texture;
  into.loaded = true;
}

// Gives the index back when a promotion can be read there, else -1. Index 0 is a valid hit, so
// callers must compare with -1 rather than test for zero.
int XMLReader::FoundLink(const pugi::xml_node& group, int index) const {
  if (!group) return -1;
  return std::holds_alternative<Promotion>(ReadPromotion(group, index, feed_address_)) ? index : -1;
}

int XMLReader::IsFoundMGLink(int index) const { return FoundLink(MoreGamesNode, index); }
int XMLReader::IsFoundicLink(int index) const { return FoundLink(IconGameNode, index); }
int XMLReader::IsFoundlaLink(int index) const { return FoundLink(LandscapeNode, index); }

engine::Sequence XMLReader::RemoveCurrentApplink() { co_await engine::Wait(5.0); }
