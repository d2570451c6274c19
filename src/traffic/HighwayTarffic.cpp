#include "traffic/HighwayTarffic.h"

#include "core/Tags.h"
#include "platform/scene/World.h"
#include "traffic/PlayerBus.h"

namespace {

constexpr double kPassableSeconds = 0.5;

engine::GameObject& RootOf(engine::GameObject& object) {
  engine::GameObject* at = &object;
  while (at->parent()) at = at->parent();
  return *at;
}

}  // namespace

engine::BoxCollider* HighwayTarffic::Body() const {
  // The solid box: a trigger box beside it on the same object is the hit volume.
  for (const auto& component : gameObject().components()) {
    auto* box = dynamic_cast<engine::BoxCollider*>(component.get());
    if (box && !box->isTrigger) return box;
  }
  return nullptr;
}

void HighwayTarffic::Start() {
  if (engine::BoxCollider* box = Body()) bodyCollider = {{box->gameObject().ref()}};
  PosY = RootOf(gameObject()).transform().position().y;
}

void HighwayTarffic::OnTriggerEnter(engine::GameObject& other) {
  if (!other.CompareTag(tags::Player)) return;
  thisOne = gameObject().ref();
  Pos = transform().position();
  if (engine::BoxCollider* box = Body()) box->SetEnabled(false);
  ShowExplosion(true);
  Invoke("IsTrigger", kPassableSeconds);
}

void HighwayTarffic::IsTrigger() {
  engine::GameObject* car = Resolve(thisOne);
  if (!car) return;
  car->transform().SetPosition(Pos);
  if (engine::BoxCollider* box = Body()) box->SetEnabled(true);
  engine::Transform& root = RootOf(*car).transform();
  const glm::vec3 at = root.position();
  root.SetPosition({at.x, PosY, at.z});
  ShowExplosion(false);
  // The bus's own traffic rule hides a car it hits; the highway's car is back in the traffic.
  car->SetActive(true);
}

void HighwayTarffic::ShowExplosion(bool shown) {
  if (!PlayerBus::current) return;
  if (engine::GameObject* explosion = PlayerBus::current->ExplosionObject()) {
    explosion->SetActive(shown);
  }
}
