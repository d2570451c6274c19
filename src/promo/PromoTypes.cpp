/*
 * Ties the promo components' fields and methods to the names by which the type registry knows
 * them. RegisterPromoTypes is the single entry point and hands the feed reader to a helper, since
 * that type also exposes static data and a reset callback. The names are plain strings, so the
 * compiler does not notice when one no longer matches its user.
 */
#include "promo/PromoTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "promo/MenuAdPage.h"
#include "promo/ShowInGameIcon.h"
#include "promo/XMLReader.h"

namespace {

void RegisterReader(engine::TypeRegistry& types) {
  types.Register<XMLReader>("XMLReader")
      .Optional("feedAddress", &XMLReader::feedAddress)
      .Optional("timeoutSeconds", &XMLReader::timeoutSeconds)
      .Optional("maxFeedBytes", &XMLReader::maxFeedBytes)
      .Optional("maxImageBytes", &XMLReader::maxImageBytes)
      .Optional("maxImageSide", &XMLReader::maxImageSide)
      .State("NextMGIndex", &XMLReader::NextMGIndex)
      .State("NextIConIndex", &XMLReader::NextIConIndex)
      .State("NextLandIndex", &XMLReader::NextLandIndex)
      .State("state", &XMLReader::state)
      .Instance("instance", &XMLReader::instance)
      .Static("iconLoaded", &XMLReader::iconPromo.loaded)
      .Static("iconLink", &XMLReader::iconPromo.link)
      .Static("landscapeLoaded", &XMLReader::landscapePromo.loaded)
      .Static("landscapeLink", &XMLReader::landscapePromo.link)
      .OnProcessStart([] {
        // Both promotions are static and outlive any one component. Assigning in place restores
        // their defaults while keeping the addresses of the link and loaded fields registered
        // above valid.
        XMLReader::iconPromo = {};
        XMLReader::landscapePromo = {};
      });
}

}  // namespace

void RegisterPromoTypes(engine::TypeRegistry& types) {
  RegisterReader(types);
  // The configured fields are optional, and MenuAdPage resolves its picture, title and fallback
  // content before use, skipping those that are absent. ShowPanel is also named by string in the
  // page's delayed calls, so keep both spellings alike.
  types.Register<MenuAdPage>("MenuAdPage")
      .Optional("MenuAdImg", &MenuAdPage::MenuAdImg)
      .Optional("CloseBtn", &MenuAdPage::CloseBtn)
      .Optional("titleText", &MenuAdPage::titleText)
      .Optional("fallbackContent", &MenuAdPage::fallbackContent)
      .Optional("url", &MenuAdPage::url)
      .State("portraitloaded", &MenuAdPage::portraitloaded)
      .State("iconLoaded", &MenuAdPage::iconLoaded)
      .State("LandscapeLoaded", &MenuAdPage::LandscapeLoaded)
      .Instance("instance", &MenuAdPage::instance)
      .Operation("Openad", &MenuAdPage::Openad)
      .Operation("Close", &MenuAdPage::Close)
      .Operation("LoadImg", &MenuAdPage::LoadImg)
      .Operation("Loadland", &MenuAdPage::Loadland)
      .Operation("ShowAdInGamea", &MenuAdPage::ShowAdInGamea)
      .Operation("ShowPanel", &MenuAdPage::ShowPanel);
  types.Register<ShowInGameIcon>("ShowInGameIcon")
      .Optional("loadedsprite", &ShowInGameIcon::loadedsprite)
      .Optional("loadedlink", &ShowInGameIcon::loadedlink)
      .Optional("fallbackContent", &ShowInGameIcon::fallbackContent)
      .Operation("OnButtonClick", &ShowInGameIcon::OnButtonClick);
}
