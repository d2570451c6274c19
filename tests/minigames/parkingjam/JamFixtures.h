#pragma once

#include "minigames/parkingjam/JamBoard.h"

// A parked bus for hand-made lots: its lowest cell, its axis and whether its forward end points
// toward +x (horizontal) or +y (vertical).
inline jam::JamBus ParkedBus(int x, int y, bool horizontal, bool forward_positive, int length = 2) {
  jam::JamBus bus;
  bus.cell = {x, y};
  bus.length = length;
  bus.Horizontal = horizontal;
  bus.right = horizontal ? forward_positive : true;
  bus.up = horizontal ? true : forward_positive;
  return bus;
}
