#pragma once

namespace engine {
class TypeRegistry;
}

// Cross-promotion: the feed reader, the menu's promo panel and the in-level promo icon.
void RegisterPromoTypes(engine::TypeRegistry& types);
