/*
 * Holds preferences in one map whose entries remember their type. The typed getters share Find()
 * and ValueOr(), and the setters replace value and type together, so after SetInt and then
 * SetFloat on one key, GetInt returns its `absent` argument.
 */
#include "platform/prefs/MemoryPreferenceStore.h"

namespace engine {
namespace {

// The stored value when it has type T; `absent` when the key is missing or holds another type.
template <typename T>
T ValueOr(const std::optional<PreferenceValue>& found, const T& absent) {
  if (!found) return absent;
  // No conversion between types: a stored int 3 read through GetFloat counts as absent.
  const T* value = std::get_if<T>(&*found);
  return value ? *value : absent;
}

}  // namespace

int MemoryPreferenceStore::GetInt(const std::string& key, int absent) const {
  return ValueOr(Find(key), absent);
}

float MemoryPreferenceStore::GetFloat(const std::string& key, float absent) const {
  return ValueOr(Find(key), absent);
}

std::string MemoryPreferenceStore::GetString(const std::string& key,
                                             const std::string& absent) const {
  return ValueOr(Find(key), absent);
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) { values_[key] = value; }

void MemoryPreferenceStore::SetFloat(const std::string& key, float value) { values_[key] = value; }

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
}

// Returns a copy, so later writes or deletes leave the result untouched.
std::optional<PreferenceValue> MemoryPreferenceStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// Erasing a missing key does nothing.
void MemoryPreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }

}  // namespace engine
