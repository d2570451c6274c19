#pragma once

#include <optional>
#include <string>

#include "platform/render/MeshData.h"

namespace engine {

// The shapes models are built from, all of unit size and centred on the origin: a 1 m cube, a
// cylinder and a cone 1 m tall along +Y with a 0.5 m radius (the cone's tip up), a sphere of
// 0.5 m radius, and a 1 m square plane facing +Y.
enum class PrimitiveShape { Box, Cylinder, Sphere, Cone, Plane };

std::optional<PrimitiveShape> PrimitiveFromName(const std::string& name);
const char* PrimitiveNames();  // "box, cylinder, sphere, cone, plane", for error messages

MeshData MakePrimitive(PrimitiveShape shape);
MeshData MakeBox();
MeshData MakeCylinder(int segments = 16);
MeshData MakeSphere(int rings = 8, int segments = 12);
MeshData MakeCone(int segments = 16);
MeshData MakePlane();

}  // namespace engine
