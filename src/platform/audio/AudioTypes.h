#pragma once

namespace engine {

class TypeRegistry;

// Registers the sound components for scene files.
void RegisterAudioTypes(TypeRegistry& types);

}  // namespace engine
