/*
 * Resolves an address by walking the world's object trees from their roots, building each object's
 * path on the way down and collecting the matches. Find does that walk for both lookups: ObjectsAt
 * returns whatever matched, while ObjectAt accepts exactly one match and otherwise explains the
 * failure. TakeAddress works on text alone, splitting an address from what follows it.
 */
#include "platform/console/ObjectAddress.h"

#include <fmt/format.h>

#include "platform/console/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

// Whether `path` ends with `address` at a name boundary (or is it).
bool EndsWithAddress(const std::string& path, const std::string& address) {
  if (path.size() < address.size()) return false;
  const size_t at = path.size() - address.size();
  // For "Canvas/Panel/Button" and "Button", at is 13 and path[12] is '/', so it matches;
  // "anel/Button" gives at 8 after a 'P' and fails. Testing at == 0 first keeps at - 1 in range.
  return path.compare(at, address.size(), address) == 0 && (at == 0 || path[at - 1] == '/');
}

struct Found {
  GameObject* object;
  std::string path;  // from its root, "@" first in a template
};

struct Walk {
  const std::string& address;
  std::vector<Found> tails;  // paths ending with the address
  std::vector<Found> full;   // the path that is the address

  void Visit(GameObject& object, const std::string& path) {
    // Returning here skips the children as well.
    if (object.destroy_pending()) return;
    // Siblings with equal names would share one path, so full can hold several objects.
    if (path == address) full.push_back({&object, path});
    if (EndsWithAddress(path, address)) tails.push_back({&object, path});
    for (GameObject* child : object.children()) Visit(*child, path + "/" + child->name());
  }
};

std::vector<Found> Find(const World& world, const std::string& address) {
  if (address.empty()) return {};
  Walk walk{address, {}, {}};
  const bool templates = address.front() == '@';  // only an address that says so
  for (GameObject* root : world.roots()) {
    if (root->is_template() != templates) continue;
    walk.Visit(*root, (templates ? "@" : "") + root->name());
  }
  // With roots "Bus" and "Depot/Bus", the address "Bus" yields only the root.
  return walk.full.empty() ? walk.tails : walk.full;
}

}  // namespace

std::vector<GameObject*> ObjectsAt(const World& world, const std::string& address) {
  std::vector<GameObject*> objects;
  for (const Found& found : Find(world, address)) objects.push_back(found.object);
  return objects;
}

AddressedObject ObjectAt(const World& world, const std::string& address) {
  const std::vector<Found> found = Find(world, address);
  if (found.empty()) return {nullptr, fmt::format("no object at \"{}\"", address)};
  if (found.size() == 1) return {found.front().object, {}};
  std::string list;
  for (const Found& f : found) list += (list.empty() ? "" : ", ") + f.path;
  return {nullptr, fmt::format("\"{}\" names {} objects: {}", address, found.size(), list)};
}

std::string TakeAddress(std::string& text) {
  const std::string trimmed = Trim(text);
  if (!trimmed.empty() && trimmed.front() == '"') {
    const size_t close = trimmed.find('"', 1);
    // An unclosed quote leaves text untouched.
    if (close == std::string::npos) return {};
    text = Trim(trimmed.substr(close + 1));
    return trimmed.substr(1, close - 1);
  }
  auto [word, rest] = SplitWord(trimmed);
  text = rest;
  return word;
}

}  // namespace engine
