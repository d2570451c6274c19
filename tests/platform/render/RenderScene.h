#pragma once

#include <string>

#include "../TestWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/TextureLibrary.h"

// A small street for the render tests: a green ground, the yellow bus side-on at the origin
// and a camera 9 m to its right at bus-body height, looking at it.
struct RenderScene {
  TestWorld test;
  engine::ModelLibrary models{RENDER_TEST_CONTENT_DIR "/models"};
  engine::TextureLibrary textures;
  engine::FrameBuilder builder{models, textures};
  engine::RenderFrame frame;
  engine::Camera* camera = nullptr;

  RenderScene() {
    engine::GameObject& ground = test.world.CreateObject("Ground");
    ground.transform().SetLocalScale({200, 1, 200});
    Draw(ground, "plane", {0.25f, 0.55f, 0.2f, 1});
    Draw(test.world.CreateObject("Bus"), "bus");
    engine::GameObject& eye = test.world.CreateObject("MainCamera");
    eye.transform().SetLocalPosition({9, 1.3f, 0});
    eye.transform().SetLocalEulerAngles({0, -90, 0});
    camera = &eye.AddComponent<engine::Camera>();
    camera->clearFlags = "Color";
    camera->backgroundColor = {0.2f, 0.4f, 0.8f, 1};
  }

  engine::MeshRenderer& Draw(engine::GameObject& object, const std::string& model,
                             engine::Color color = {}) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.model = model;
    renderer.color = color;
    return renderer;
  }

  // A top-down orthographic camera in the top-right corner that sees only the "MiniMap" layer,
  // and a red marker on that layer next to the bus.
  engine::Camera& AddMinimap() {
    engine::GameObject& marker = test.world.CreateObject("Marker");
    marker.set_layer("MiniMap");
    marker.transform().SetLocalPosition({3, 0.5f, 0});
    marker.transform().SetLocalScale({3, 1, 3});
    Draw(marker, "box", {1, 0.1f, 0.1f, 1}).unlit = true;
    camera->excludeLayers = {"MiniMap"};
    engine::GameObject& top = test.world.CreateObject("MinimapCamera");
    top.transform().SetLocalPosition({0, 40, 0});
    top.transform().SetLocalEulerAngles({90, 0, 0});
    auto& map = top.AddComponent<engine::Camera>();
    map.orthographic = true;
    map.orthographicSize = 8;
    map.depth = 1;
    map.rect = {0.6f, 0.6f, 0.4f, 0.4f};
    map.cullingMask = {"MiniMap"};
    map.clearFlags = "Color";
    map.backgroundColor = {0, 0, 0, 1};
    return map;
  }

  void Build(int width, int height) { builder.Build(test.world, width, height, frame); }
};
