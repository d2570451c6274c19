#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {
class Text;
}

// The fun scene's short levels: the level buttons start a checkpoint run, a gift-box run or a
// stunt level (a fade, the bus moved to the level's start, the level shown), and a finished level
// plays the celebration, the interstitial and the complete panel before free driving resumes
// where the bus stands.
class ShortLevels : public engine::Component {
 public:
  static ShortLevels* instance;

  // By level 1..3 at index 0..2; all hidden while no level runs.
  std::vector<engine::ObjectRef> Ch_Lvl, GiftBox_Lvl, Stunt_Lvl;
  std::vector<engine::ObjectRef> Ch_Pos, GiftBox_Pos, Stunt_Pos;  // start transforms
  engine::ObjectRef FadePanel, CheckPoints, Completepanel, CounterBar;
  engine::ObjectRef GreenBoarder, BlueBoader;  // border flashes (an Animator each)
  engine::ObjectRef Truck;                     // the driven bus
  int LvlCount = 0;                            // goal tier of the running run, 1..3
  int chCount = 0;                             // pick-ups touched in the running run
  engine::Ref<engine::Text> TotalText, OutOffText;

  // Level button presses that named no level; the last one (for the log and tests).
  std::string lastUnknownLevel;

  ~ShortLevels() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LvlStart(const std::string& name);
  void GetLvlValue(int num);
  void OffAllLevels();  // the finish sequence

  // The counter's collected count.
  void ShowCount();
  void FlashGreen();
  void FlashBlue();

 private:
  static constexpr int kLevelsAKind = 3;  // CH, GIFT and STUNT 1..3

  // The first level list without an object for each level, naming the scene file and the field.
  std::optional<std::string> ListFault() const;
  void StartRun(const engine::ObjectRef& level, int number, const engine::ObjectRef& start);
  engine::Sequence MoveToStart(engine::ObjectRef start);
  engine::Sequence FinishSequence();
  void HoldBus(bool held);
};
