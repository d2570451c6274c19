// Tokens the mutation loop splices into promo feeds: XML markup, the feed's own names, links of
// every scheme the reader must refuse or accept, and entity tricks.
#include <string>

#include "fuzz/FuzzDictionary.h"

namespace {

const std::string kTokens[] = {"<",
                               ">",
                               "</",
                               "/>",
                               "=\"",
                               "\"",
                               "<promo ",
                               "image=\"",
                               "link=\"",
                               "title=\"",
                               "&amp;",
                               "&#x0;",
                               "<![CDATA[",
                               "]]>",
                               "<!--",
                               "-->",
                               "<?xml ?>",
                               "iconpromo",
                               "landscapepromo",
                               "http://",
                               "https:",
                               "file:",
                               "javascript:",
                               "../",
                               "%00",
                               "\xff\xfe",
                               "<!DOCTYPE a [<!ENTITY b \"c\">]>",
                               "&b;"};

}  // namespace

const FuzzDictionary& TargetDictionary() {
  // Feeds that grow past a few kilobytes only test the size check again.
  static const FuzzDictionary dictionary{kTokens, {}, "<>/=\"&;#x![]-? \n", 16 * 1024};
  return dictionary;
}
