/*
 * Loads models by name and builds their meshes on demand. Find and MeshOf both go through Load,
 * which fills one cache entry per name from a primitive or a JSON file. MeshOf then adds the whole
 * mesh or single part meshes to that entry the first time they are asked for. LoadAll stands
 * apart: it parses the folder's files to collect faults and leaves the cache alone.
 */
#include "platform/render/ModelLibrary.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "platform/file/TextFile.h"
#include "platform/log/Log.h"
#include "platform/render/ModelParser.h"

namespace engine {
namespace {

std::unique_ptr<Mesh> Drawable(MeshData data) {
  return std::make_unique<Mesh>(MakeMesh(std::move(data)));
}

}  // namespace

ModelLibrary::ModelLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::string ModelLibrary::ReadFile(const std::string& name, std::string& fault) const {
  const std::filesystem::path path = folder_ / (name + ".json");
  std::string text;
  if (auto read_fault = ReadTextFile(path, text)) {
    fault = fmt::format("model \"{}\": {}", name, *read_fault);
    return {};
  }
  return text;
}

// Gets the entry for `name`, creating it on first use. The entry is stored before the file is
// read, so a failure stays cached as a null model and is neither read nor logged again. References
// stay valid as the map grows.
ModelLibrary::Entry& ModelLibrary::Load(const std::string& name) {
  if (auto found = entries_.find(name); found != entries_.end()) return found->second;
  Entry& entry = entries_[name];
  if (const auto shape = PrimitiveFromName(name)) {
    // A bare primitive becomes a model of one part with the same name and default placement.
    // Primitive names are tried first, so they win over a file of that name.
    entry.model = std::make_unique<Model>(Model{name, {ModelPart{name, *shape}}});
    return entry;
  }
  std::string fault;
  const std::string text = ReadFile(name, fault);
  if (fault.empty()) {
    auto parsed = ParseModel(text, "models/" + name + ".json");
    if (auto* model = std::get_if<Model>(&parsed)) {
      model->name = name;
      entry.model = std::make_unique<Model>(std::move(*model));
    } else {
      fault = std::get<std::string>(parsed);
    }
  }
  if (!fault.empty()) log::Error(fault);
  return entry;
}

const Model* ModelLibrary::Find(const std::string& name) { return Load(name).model.get(); }

const Mesh* ModelLibrary::MeshOf(const std::string& name, const std::string& part) {
  Entry& entry = Load(name);
  if (!entry.model) return nullptr;
  if (part.empty()) {
    if (!entry.whole) entry.whole = Drawable(BuildModelMesh(*entry.model));
    return entry.whole.get();
  }
  if (auto found = entry.parts.find(part); found != entry.parts.end()) return found->second.get();
  const ModelPart* found = entry.model->FindPart(part);
  if (!found) log::Error(fmt::format("model \"{}\" has no part \"{}\"", name, part));
  // The slot is made even for an unknown part: its null is found next time, so the error is logged
  // once.
  auto& slot = entry.parts[part];
  if (found) slot = Drawable(BuildPartMesh(*found));
  return slot.get();
}

std::vector<std::string> ModelLibrary::LoadAll() {
  std::vector<std::string> faults;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty loop and is reported after
  // it instead of throwing.
  for (const auto& file : std::filesystem::directory_iterator(folder_, error)) {
    if (file.path().extension() != ".json") continue;
    std::string fault;
    const std::string text = ReadFile(file.path().stem().string(), fault);
    if (fault.empty()) {
      auto parsed = ParseModel(text, "models/" + file.path().filename().string());
      if (auto* bad = std::get_if<std::string>(&parsed)) fault = *bad;
    }
    if (!fault.empty()) faults.push_back(fault);
  }
  if (error) faults.push_back(fmt::format("models: cannot list {}", folder_.string()));
  return faults;
}

}  // namespace engine
