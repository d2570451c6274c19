#pragma once

namespace engine {
class TypeRegistry;
}

// The city scene's behaviours: the controller and its sounds, the bus, stops and passengers,
// the finish, checkpoints, coins and the route line.
void RegisterDrivingTypes(engine::TypeRegistry& types);

// Each part registers its own classes.
void RegisterCityControllerTypes(engine::TypeRegistry& types);
void RegisterBusTypes(engine::TypeRegistry& types);
void RegisterStopTypes(engine::TypeRegistry& types);
// The goal guide and the race's standing, shared by the driving scenes' HUDs.
void RegisterGuideTypes(engine::TypeRegistry& types);
