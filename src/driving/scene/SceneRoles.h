#pragma once

#include <string>
#include <vector>

#include "driving/DrivingScene.h"

namespace driving_scene {

// Each role of the driving-scene seam as an object of its own that answers by asking the
// controller `C` (the city's, the offroad's or a test's stand-in). A controller owns them as
// members; it implements none of the roles itself.
template <class C>
class BusRole final : public SceneBus {
 public:
  explicit BusRole(C& c) : c_(c) {}
  engine::GameObject* SpawnedBus() const override { return c_.SpawnedBus(); }
  engine::GameObject* RespawnPoint() const override { return c_.RespawnPoint(); }
  int CurrentLevel() const override { return c_.CurrentLevel(); }
  bool HasSpeedZones() const override { return c_.HasSpeedZones(); }

 private:
  C& c_;
};

template <class C>
class PassengersRole final : public ScenePassengers {
 public:
  explicit PassengersRole(C& c) : c_(c) {}
  const std::vector<engine::ObjectRef>& DropOffPassengers() const override {
    return c_.DropOffPassengers();
  }
  const std::vector<std::string>& ScreamClips() const override { return c_.ScreamClips(); }
  engine::AudioSource* ScreamSource() const override { return c_.ScreamSource(); }

 private:
  C& c_;
};

template <class C>
class CutSceneRole final : public CutSceneHost {
 public:
  explicit CutSceneRole(C& c) : c_(c) {}
  void PlayOverlay(const char* state) override { c_.PlayOverlay(state); }
  void ShowHud(bool shown) override { c_.ShowHud(shown); }
  void ShowMaps(bool shown) override { c_.ShowMaps(shown); }
  void EnableHorn() override { c_.EnableHorn(); }
  void DisableHorn() override { c_.DisableHorn(); }
  void ShowStoryLine(const std::string& line) override { c_.ShowStoryLine(line); }

 private:
  C& c_;
};

template <class C>
class ResultsRole final : public ResultMenus {
 public:
  explicit ResultsRole(C& c) : c_(c) {}
  void LevelComplete(int coins, const CashTexts& cash) override { c_.LevelComplete(coins, cash); }
  void LevelWon() override { c_.LevelWon(); }
  void ShowCash(const CashTexts& cash) override { c_.ShowCash(cash); }
  void LevelFailed() override { c_.LevelFailed(); }

 private:
  C& c_;
};

// An effect the controller has no operation for does nothing.
template <class C>
class EffectsRole final : public SceneEffects {
 public:
  explicit EffectsRole(C& c) : c_(c) {}
  void ShowHudThrough(const engine::ObjectRef& camera) override {
    if constexpr (requires { c_.ShowHudThrough(camera); }) c_.ShowHudThrough(camera);
  }
  void UnMuteInGame() override {
    if constexpr (requires { c_.UnMuteInGame(); }) c_.UnMuteInGame();
  }
  void ShowCoinConfetti(const glm::vec3& at) override {
    if constexpr (requires { c_.ShowCoinConfetti(at); }) c_.ShowCoinConfetti(at);
  }
  void HideCoinConfetti() override {
    if constexpr (requires { c_.HideCoinConfetti(); }) c_.HideCoinConfetti();
  }
  void ShowHitEmoji(bool shown) override {
    if constexpr (requires { c_.ShowHitEmoji(shown); }) c_.ShowHitEmoji(shown);
  }
  void ShowTrafficPrize(bool shown) override {
    if constexpr (requires { c_.ShowTrafficPrize(shown); }) c_.ShowTrafficPrize(shown);
  }
  void SetOpponentsStopped(bool stopped) override {
    if constexpr (requires { c_.SetOpponentsStopped(stopped); }) c_.SetOpponentsStopped(stopped);
  }

 private:
  C& c_;
};

// A controller's five roles and its place in its driving-scene slot: published when its scene
// wakes and starts it, withdrawn when it is destroyed or its scene unloads, and by its
// destruction in any case, so the slot never names a controller that is gone. A withdraw after
// another controller took the slot leaves that one published.
template <class C>
class SceneRoles {
 public:
  SceneRoles(DrivingScene::Slot slot, C& c)
      : slot_(slot), bus_(c), passengers_(c), cutScenes_(c), results_(c), effects_(c) {}
  ~SceneRoles() { Withdraw(); }
  SceneRoles(const SceneRoles&) = delete;
  SceneRoles& operator=(const SceneRoles&) = delete;

  void Publish() { PublishDrivingScene(slot_, &roles_); }
  void Withdraw() { WithdrawDrivingScene(slot_, &roles_); }
  DrivingScene& Roles() { return roles_; }

 private:
  DrivingScene::Slot slot_;
  BusRole<C> bus_;
  PassengersRole<C> passengers_;
  CutSceneRole<C> cutScenes_;
  ResultsRole<C> results_;
  EffectsRole<C> effects_;
  DrivingScene roles_{bus_, passengers_, cutScenes_, results_, effects_};
};

}  // namespace driving_scene
