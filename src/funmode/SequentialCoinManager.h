#pragma once

#include <vector>

#include "platform/scene/Component.h"

// A run's pick-ups shown one at a time, in route order: a freshly shown group displays its first
// pick-up only, and each touch reveals the next, up to the last.
//
// The bus reveals through the one static instance. A group takes that slot each time it is shown,
// not only when it is first created, and gives it up when hidden: only the running level's group
// is shown, so the reveal always advances the group of the level being played, also when levels
// follow one another or one is played again.
class SequentialCoinManager : public engine::Component {
 public:
  static SequentialCoinManager* instance;

  std::vector<engine::ObjectRef> coins;  // the run's pick-ups, in route order
  int activeCoinIndex = 1;               // the next pick-up to reveal

  ~SequentialCoinManager() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  void Checker();  // reveal the next pick-up, if any is left
  void OnAgain();  // back to the first pick-up alone
};
