/*
 * Checks the path from model text to mesh. ParseModel turns JSON into a Model or a fault message,
 * ModelLibrary finds models by name and hands out meshes for a whole model or one part, and
 * MakePrimitive supplies the shapes they are made of. The library tests read the real content
 * directory, so a broken or renamed part in a model file fails here.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/ModelLibrary.h"
#include "platform/render/ModelParser.h"
#include "platform/render/Primitives.h"

namespace engine {
namespace {

struct BadModel {
  const char* text;
  const char* expected;  // part of the fault message
};

TEST(ModelParserTest, BadFilesNameTheKeyAndWhatWasExpected) {
  // The last two cases are valid JSON numbers, but 1e308 and -1e39 lie beyond what a float can
  // hold, about 3.4e38, so they must be refused and not turned into infinity.
  const BadModel cases[] = {
      {"{\"parts\": [", "not valid JSON"},
      {"[]", "model: expected an object"},
      {"{}", "parts: expected a list of parts"},
      {"{\"parts\": []}", "parts: expected a non-empty list"},
      {"{\"parts\": [3]}", "parts[0]: expected an object"},
      {"{\"parts\": [{\"name\": \"body\"}]}", "parts[0].shape: expected a shape"},
      {"{\"parts\": [{\"shape\": \"cube\"}]}", "parts[0].shape: expected one of box, cylinder"},
      {"{\"parts\": [{\"shape\": \"box\", \"position\": [1, 2]}]}",
       "parts[0].position: expected an array of 3 numbers"},
      {"{\"parts\": [{\"shape\": \"box\"}, {\"shape\": \"box\", \"rotation\": \"up\"}]}",
       "parts[1].rotation: expected an array of 3 numbers"},
      {"{\"parts\": [{\"shape\": \"box\", \"size\": [1, 0, 1]}]}",
       "parts[0].size: expected 3 sizes"},
      {"{\"parts\": [{\"shape\": \"box\", \"color\": \"#12345\"}]}", "parts[0].color: expected"},
      {"{\"parts\": [{\"shape\": \"box\", \"color\": \"#12345g\"}]}", "parts[0].color: expected"},
      {"{\"parts\": [{\"shape\": \"box\", \"color\": [1, 2, 0]}]}", "channels 0..1"},
      {"{\"parts\": [{\"shape\": \"box\", \"name\": 7}]}", "parts[0].name: expected a string"},
      {"{\"parts\": [{\"shape\": \"box\", \"size\": [1e308, 1, 1]}]}",
       "parts[0].size: expected 3 numbers of at most 1e+06 either way"},
      {"{\"parts\": [{\"shape\": \"box\", \"position\": [0, -1e39, 0]}]}",
       "parts[0].position: expected 3 numbers of at most"},
  };
  for (const BadModel& bad : cases) {
    const auto parsed = ParseModel(bad.text, "models/bad.json");
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << bad.text;
    const std::string& fault = std::get<std::string>(parsed);
    // The message has to begin with the path given to ParseModel, so a fault can be traced to its
    // file.
    EXPECT_EQ(fault.rfind("models/bad.json: ", 0), 0u) << fault;
    // Searched for anywhere after that, since some expected texts, such as the one on channels,
    // come from the middle of the message.
    EXPECT_NE(fault.find(bad.expected), std::string::npos) << bad.text << " -> " << fault;
  }
}

TEST(ModelParserTest, ReadsPartsWithDefaultsAndBothColourForms) {
  const auto parsed = ParseModel(R"({"name": "cart", "parts": [
      {"name": "bed", "shape": "box", "position": [0, 1, 0], "size": [2, 0.5, 3], "color": "#ff8000"},
      {"shape": "sphere", "color": [0, 0.5, 1, 0.5]}]})",
                                 "models/cart.json");
  ASSERT_TRUE(std::holds_alternative<Model>(parsed)) << std::get<std::string>(parsed);
  const Model& model = std::get<Model>(parsed);
  EXPECT_EQ(model.name, "cart");
  ASSERT_EQ(model.parts.size(), 2u);
  EXPECT_EQ(model.parts[0].size, glm::vec3(2, 0.5f, 3));
  // The green byte of #ff8000 is hex 80, which is 128, or about 0.502 once divided by 255.
  EXPECT_NEAR(model.parts[0].color.g, 128 / 255.0f, 1e-6);
  EXPECT_EQ(model.parts[1].shape, PrimitiveShape::Sphere);
  // The second part gives just a shape and a colour, so its position falls back to the origin and
  // its size to 1 on each axis. Its colour list has a fourth number, which becomes the alpha.
  EXPECT_EQ(model.parts[1].position, glm::vec3(0));
  EXPECT_EQ(model.parts[1].size, glm::vec3(1));
  EXPECT_EQ(model.parts[1].color, glm::vec4(0, 0.5f, 1, 0.5f));
}

TEST(ModelLibraryTest, EveryContentModelLoads) {
  // The macro is a string literal that the compiler joins to "/models".
  ModelLibrary library(RENDER_TEST_CONTENT_DIR "/models");
  // LoadAll returns the faults it met. Comparing with an empty list, and not just asking for its
  // size, prints them when the test fails.
  EXPECT_EQ(library.LoadAll(), std::vector<std::string>{});
  for (const char* name :
       {"bus", "car", "building", "tree", "bus_stop", "gas_station", "toll_plaza", "person", "coin",
        "checkpoint_ring", "gift_box", "ramp", "road_tile", "traffic_cone"}) {
    const Mesh* mesh = library.MeshOf(name);
    ASSERT_NE(mesh, nullptr) << name;
    // A model can load without a fault and still have nothing to draw, so the triangles are
    // checked too.
    EXPECT_GT(mesh->data.triangleCount(), 0u) << name;
  }
}

TEST(ModelLibraryTest, BusHasThePartsGameCodeLooksFor) {
  ModelLibrary library(RENDER_TEST_CONTENT_DIR "/models");
  const Model* bus = library.Find("bus");
  ASSERT_NE(bus, nullptr);
  // Parts are found by the start of their name, so extra wheels or indicators are allowed, while
  // headlights and brake lights must be exactly two.
  EXPECT_GE(bus->PartsStartingWith("wheel").size(), 4u);
  EXPECT_GE(bus->PartsStartingWith("indicator").size(), 2u);
  EXPECT_EQ(bus->PartsStartingWith("headlight").size(), 2u);
  EXPECT_EQ(bus->PartsStartingWith("brake_light").size(), 2u);
  for (const char* part : {"body", "door", "windshield"}) {
    EXPECT_NE(bus->FindPart(part), nullptr) << part;
  }
  // One part as its own mesh: the door alone is a single box.
  const Mesh* door = library.MeshOf("bus", "door");
  ASSERT_NE(door, nullptr);
  // Six faces of two triangles each. A larger count would mean that other parts had been merged
  // in.
  EXPECT_EQ(door->data.triangleCount(), 12u);
}

TEST(ModelLibraryTest, MissingModelsAndPartsDrawNothing) {
  ModelLibrary library(RENDER_TEST_CONTENT_DIR "/models");
  // A missing model or part gives a null pointer, so callers must test the result before using the
  // mesh.
  EXPECT_EQ(library.MeshOf("no_such_model"), nullptr);
  EXPECT_EQ(library.MeshOf("bus", "no_such_part"), nullptr);
  EXPECT_NE(library.MeshOf("sphere"), nullptr) << "primitives need no file";
}

// Every triangle winds counter-clockwise seen from outside, and its normals point outwards: the
// renderer culls back faces, so a wrong winding makes a face vanish.
TEST(PrimitivesTest, TrianglesFaceOutwards) {
  for (const char* name : {"box", "cylinder", "sphere", "cone", "plane"}) {
    // The dereference relies on the names in the list being known shapes.
    const MeshData mesh = MakePrimitive(*PrimitiveFromName(name));
    ASSERT_FALSE(mesh.indices.empty()) << name;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      const Vertex& a = mesh.vertices[mesh.indices[i]];
      const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
      const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
      // The cross product points at a viewer who sees a, b, c run counter-clockwise: (0,0,0),
      // (1,0,0), (0,1,0) gives (0,0,1).
      const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      // Triangles there shrink to no area, so their cross product has no direction to check.
      if (glm::length(face) < 1e-7f) continue;  // the sphere's poles
      // The sum is not scaled to length 1 because just the sign of the dot product matters.
      const glm::vec3 normal = a.normal + b.normal + c.normal;
      EXPECT_GT(glm::dot(face, normal), 0) << name << " triangle " << i / 3;
      EXPECT_NEAR(glm::length(a.normal), 1, 1e-4) << name;
      // Comparing with the normals would miss a shape whose winding and normals were both
      // inverted. The closed shapes surround the origin, so their faces must also point away from
      // it. The plane is flat and has no inside.
      if (std::string(name) != "plane") {
        const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
        EXPECT_GT(glm::dot(face, centre), 0) << name << " triangle " << i / 3 << " faces in";
      }
    }
  }
}

}  // namespace
}  // namespace engine
