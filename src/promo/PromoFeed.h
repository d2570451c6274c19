#pragma once

#include <cstddef>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <variant>

// Element and attribute names of the promo feed, spelled once. A feed reads:
//   <promofeed>
//     <iconpromo>      <promo title="..." image="icon.png" link="https://..."/> ... </iconpromo>
//     <landscapepromo> <promo title="..." image="land.png" link="https://..."/> ...
//     </landscapepromo>
//   </promofeed>
// Image addresses may be relative to the feed's own address.
namespace promo_feed {
inline constexpr const char* IconPromo = "iconpromo";
inline constexpr const char* LandscapePromo = "landscapepromo";
inline constexpr const char* Promo = "promo";
inline constexpr const char* Title = "title";
inline constexpr const char* Image = "image";
inline constexpr const char* Link = "link";
}  // namespace promo_feed

// One promoted game: its name, its picture's address and its store page, both absolute.
struct Promotion {
  std::string title;
  std::string image;
  std::string link;
};

// Parses `text` into `document`. The fault (naming `feed_address`) when it is longer than
// `max_bytes` or not well-formed XML; `document` is left empty then.
std::optional<std::string> LoadPromoFeed(pugi::xml_document& document, std::string_view text,
                                         const std::string& feed_address, size_t max_bytes);

// The promotion at `index` among the "promo" children of `group`, its picture resolved against
// `feed_address`, or why it cannot be shown: no such promotion, no picture, a picture address
// of a scheme the feed may not use (a web feed only names web pictures), or a store address
// that is not http or https.
std::variant<Promotion, std::string> ReadPromotion(const pugi::xml_node& group, int index,
                                                   const std::string& feed_address);
