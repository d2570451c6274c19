#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace engine {

class World;

// A line told to the player in a strip across the top of the screen, over every scene, for a few
// seconds of real time; a new notice of the same name replaces the one still up.
class NoticeBanner : public Component {
 public:
  static constexpr double kShownSeconds = 4.0;

  // Shows `message` on an object named `name` (kept across scene loads until it goes).
  static NoticeBanner& Show(World& world, const std::string& name, const std::string& message);
  // Takes the notice of that name down before its time (what it said no longer holds).
  static void Hide(World& world, const std::string& name);

  double shownFor = 0.0;  // real seconds it has been up

  void Update() override;
};

}  // namespace engine
