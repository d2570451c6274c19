// The promo feed parser on arbitrary bytes: it must answer a fault or promotions, never crash,
// hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "promo/PromoFeed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char* feed :
       {"https://promo.example.com/feeds/feed.xml", "file:///game/promo/feed.xml"}) {
    pugi::xml_document document;
    if (LoadPromoFeed(document, text, feed, 64 * 1024)) continue;
    const pugi::xml_node root = document.document_element();
    for (const char* group : {promo_feed::IconPromo, promo_feed::LandscapePromo}) {
      for (int index = 0; index < 3; ++index) (void)ReadPromotion(root.child(group), index, feed);
    }
  }
  return 0;
}
