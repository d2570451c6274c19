#pragma once

// Object tags: the type markers triggers and collisions test for. Code names a tag only through
// these constants.
namespace tags {

inline constexpr const char* Untagged = "Untagged";  // every object before it is tagged
inline constexpr const char* Player = "Player";      // the player's bus; in the mini-games also a
                                                     // boarded passenger and every parking-jam bus
inline constexpr const char* Opponent = "Opponent";  // the racing opponent bus
inline constexpr const char* Traffic = "Traffic";
inline constexpr const char* MyPlayer = "MyPlayer";
inline constexpr const char* Coin = "coin";
inline constexpr const char* Door = "Door";  // the bus's door marker
inline constexpr const char* DropOffPoint = "Drop Off Point";
inline constexpr const char* ResetPoint = "Reset Point";  // the respawn transform
inline constexpr const char* Path = "path";
inline constexpr const char* FastZone = "150";             // offroad speed zone: fast tune
inline constexpr const char* NormalSpeed = "normalSpeed";  // offroad speed zone: normal tune
inline constexpr const char* Pickup = "pickup";
inline constexpr const char* Toll = "toll";
inline constexpr const char* Obstacle = "Obstacle";
inline constexpr const char* Check = "Check";
inline constexpr const char* Gift = "gift";
inline constexpr const char* Stunt = "stunt";
inline constexpr const char* Stop = "Stop";
inline constexpr const char* PopUp = "popUp";
inline constexpr const char* Collider = "collider";
inline constexpr const char* Parent = "parent";
inline constexpr const char* Car = "car";
inline constexpr const char* ChangeRot = "changerot";
inline constexpr const char* ChangeRot1 = "changerot1";
inline constexpr const char* StartSound = "startsound";  // a drop level's sound pad

}  // namespace tags
