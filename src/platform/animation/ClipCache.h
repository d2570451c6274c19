#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "platform/animation/AnimationClip.h"

namespace engine {

class TypeRegistry;

// Clip files read once and shared: a crowd of pedestrians plays one walk clip, and a scene loaded
// again finds its clips parsed. An entry is used again only while the file keeps its size and
// modification time, so a clip edited between loads is read afresh. A fault is not kept: it is
// reported again by the next animator that asks. Main thread only.
std::variant<std::shared_ptr<const AnimationClip>, std::string> SharedClip(
    const std::filesystem::path& content_dir, const std::string& file, const TypeRegistry& types);

}  // namespace engine
