/*
 * Keeps a static pointer to the pick-up zone that woke last.
 */
#include "driving/StopCollider.h"

StopCollider* StopCollider::instance = nullptr;

void StopCollider::Awake() { instance = this; }

void StopCollider::OnDestroy() {
  if (instance == this) instance = nullptr;
}
