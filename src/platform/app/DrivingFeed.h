#pragma once

namespace engine {

class DrivingInput;
class Input;

// Hands the held keys, controller buttons, stick and triggers to the vehicle kit's driving
// input, as its keyboard and gamepad sources. The app calls it before each frame.
void FeedDriving(const Input& input, DrivingInput& driving);

}  // namespace engine
