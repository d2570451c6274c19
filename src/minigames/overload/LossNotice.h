#pragma once

#include <string>

#include "platform/scene/Component.h"

// Says why an overload level was lost before it starts again: the bus blew up with one passenger
// too many, passengers were left behind, or a car hit a passenger. The notice stays from the loss
// to the reload and for a moment after it, over the level's start.
class LossNotice : public engine::Component {
 public:
  static constexpr double kAfterReload = 2.0;   // real seconds the notice stays on the new start
  static constexpr double kReloadWithin = 6.0;  // real seconds from a loss to the reload, at most

  inline static const std::string kOverloaded = "TOO MANY ON BOARD! THE BUS BLEW UP";
  inline static const std::string kLeftBehind = "PASSENGERS LEFT BEHIND!";
  inline static const std::string kHitByCar = "A CAR HIT A PASSENGER!";
  inline static const std::string kTryAgain = "TRY AGAIN";

  engine::ObjectRef panel;  // the notice
  engine::ObjectRef label;  // its Text

  // The last loss, kept over the reload: the scene it was in, what it says, when (real time).
  struct Loss {
    int scene = -1;
    std::string why;
    double at = -1;
  };
  static Loss last;

  void Start() override;
  void Update() override;

  // The reason the level on show was lost, or "" while it is not.
  static std::string Reason();

 private:
  void Show(const std::string& why);

  bool shown_ = false;
  double hide_at_ = -1;  // real time the notice of the last loss goes; below 0: stays
};
