# Render sources of the platform library.
target_sources(platform PRIVATE
  platform/render/Camera.cpp
  platform/render/CameraOrbit.cpp
  platform/render/CameraShake.cpp
  platform/render/CameraView.cpp
  platform/render/FrameBuilder.cpp
  platform/render/GlMeshCache.cpp
  platform/render/GlProgram.cpp
  platform/render/GlRenderer.cpp
  platform/render/GlSceneTarget.cpp
  platform/render/ImageDecode.cpp
  platform/render/LayerMask.cpp
  platform/render/Light.cpp
  platform/render/MeshData.cpp
  platform/render/MeshRenderer.cpp
  platform/render/Minimap.cpp
  platform/render/Model.cpp
  platform/render/ModelLibrary.cpp
  platform/render/ModelParser.cpp
  platform/render/OpenRenderer.cpp
  platform/render/ParticleEmitter.cpp
  platform/render/ParticlePreset.cpp
  platform/render/PngWriter.cpp
  platform/render/Primitives.cpp
  platform/render/RenderCommands.cpp
  platform/render/RenderTypes.cpp
  platform/render/Renderer.cpp
  platform/render/RenderScale.cpp
  platform/render/SceneLighting.cpp
  platform/render/ShaderSource.cpp
  platform/render/Lightning.cpp
  platform/render/SkySettings.cpp
  platform/render/TerrainRenderer.cpp
  platform/render/TextureLibrary.cpp
)

# Picture decoding and the screenshot writer: stb_image and stb_image_write (libstb-dev).
target_link_libraries(platform PRIVATE PkgConfig::STB)
