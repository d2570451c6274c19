#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/MeshData.h"
#include "platform/render/Model.h"

namespace engine {

// The models of content/models, read on first use and kept for the run. A model is found by its
// file name without ".json" ("bus"); the bare primitives ("box", "sphere"...) need no file. A
// missing or bad model is logged once and then draws nothing.
class ModelLibrary {
 public:
  explicit ModelLibrary(std::filesystem::path folder);

  const Model* Find(const std::string& name);
  // The whole model as one mesh, or one named part of it; nullptr when there is none.
  const Mesh* MeshOf(const std::string& name, const std::string& part = {});
  // Reads every model file of the folder; returns one fault per bad file.
  std::vector<std::string> LoadAll();
  const std::filesystem::path& folder() const { return folder_; }

 private:
  struct Entry {
    std::unique_ptr<Model> model;  // null: missing or bad
    std::unique_ptr<Mesh> whole;
    std::map<std::string, std::unique_ptr<Mesh>, std::less<>> parts;
  };
  Entry& Load(const std::string& name);
  std::string ReadFile(const std::string& name, std::string& fault) const;

  std::filesystem::path folder_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
