/*
 * Parses a downloaded promotion feed and picks single promotions out of it. LoadPromoFeed fills
 * the caller's document, then ReadPromotion takes a group node from it and an index. Neither
 * throws for a bad feed: the first returns an error text or nothing, the second a promotion or an
 * error text. Feed text passes through Shown before it is quoted in those messages.
 */
#include "promo/PromoFeed.h"

#include <fmt/format.h>

#include "platform/device/SystemDevice.h"
#include "platform/net/WebAddress.h"

namespace {

// Feed text as a log line may show it: printable ASCII, at most 120 characters.
std::string Shown(const std::string& text) {
  std::string shown;
  for (const char c : text.substr(0, 120)) {
    const auto byte = static_cast<unsigned char>(c);
    shown += (byte < 0x20 || byte >= 0x7F) ? '?' : c;
  }
  return text.size() > 120 ? shown + "..." : shown;
}

bool IsWebScheme(const std::string& scheme) { return scheme == "http" || scheme == "https"; }

// Counts from zero over the matching children only, so other elements do not shift the index. An
// index past the end, a negative one or an empty group gives an empty node, which tests false.
pugi::xml_node NthPromotion(const pugi::xml_node& group, int index) {
  int at = 0;
  for (pugi::xml_node promo : group.children(promo_feed::Promo)) {
    if (at++ == index) return promo;
  }
  return {};
}

}  // namespace

std::optional<std::string> LoadPromoFeed(pugi::xml_document& document, std::string_view text,
                                         const std::string& feed_address, size_t max_bytes) {
  // Cleared first, so a refused feed does not leave the previous one's promotions in place.
  document.reset();
  // Checked before parsing, so an oversized feed costs no parse; exactly max_bytes is still
  // accepted.
  if (text.size() > max_bytes) {
    return fmt::format("promo feed {}: refused, {} bytes is over the limit of {}", feed_address,
                       text.size(), max_bytes);
  }
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    // pugixml keeps the nodes it read before the error; drop them so that nobody reads half a
    // feed.
    document.reset();
    return fmt::format("promo feed {}: not XML ({} at byte {})", feed_address, parsed.description(),
                       parsed.offset);
  }
  if (!document.document_element()) {
    return fmt::format("promo feed {}: not XML (no root element)", feed_address);
  }
  return std::nullopt;
}

std::variant<Promotion, std::string> ReadPromotion(const pugi::xml_node& group, int index,
                                                   const std::string& feed_address) {
  const pugi::xml_node promo = NthPromotion(group, index);
  const std::string where =
      fmt::format("promo feed {}: \"{}\" promotion {}", feed_address, Shown(group.name()), index);
  if (!promo) return where + ": not in the feed";
  Promotion promotion;
  promotion.title = promo.attribute(promo_feed::Title).as_string();
  const std::string image = promo.attribute(promo_feed::Image).as_string();
  // Tested before resolving, because by URL rules an empty reference means the base address, here
  // the feed itself.
  if (image.empty()) return where + ": no \"image\" address";
  const std::optional<std::string> resolved = engine::ResolveAddress(feed_address, image);
  if (!resolved) return fmt::format("{}: image \"{}\" is not an address", where, Shown(image));
  // Taken from the resolved address, since a relative image has no scheme of its own.
  const std::string image_scheme = engine::AddressScheme(*resolved);
  const std::string feed_scheme = engine::AddressScheme(feed_address);
  // A feed from the web names pictures on the web only: never a file of this device.
  const bool allowed =
      IsWebScheme(image_scheme) || (image_scheme == "file" && feed_scheme == "file");
  // A feed read from a file may name file or web pictures; other schemes fail for both kinds of
  // feed.
  if (!allowed) {
    return fmt::format("{}: image \"{}\" is not an http or https address", where, Shown(image));
  }
  promotion.image = *resolved;
  // Unlike the image, the link is used as written and not resolved against the feed address.
  promotion.link = promo.attribute(promo_feed::Link).as_string();
  if (!engine::IsOpenableUrl(promotion.link)) {
    return fmt::format("{}: store address \"{}\" is not an http or https address", where,
                       Shown(promotion.link));
  }
  return promotion;
}
