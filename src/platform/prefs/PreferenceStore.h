#pragma once

#include <optional>
#include <string>
#include <variant>

namespace engine {

// One stored value as the store holds it; the type is whatever was last written under the key.
using PreferenceValue = std::variant<int, float, std::string>;

// Persistent map from text keys to int, float or string values. Every read supplies the value to
// use when the key is absent (or holds another type). Writes take effect at once; Flush() asks the
// backend to make them durable now.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual int GetInt(const std::string& key, int absent) const = 0;
  virtual float GetFloat(const std::string& key, float absent) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& absent) const = 0;

  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;

  // The raw stored value, for tools and the automation console; nullopt when absent.
  virtual std::optional<PreferenceValue> Find(const std::string& key) const = 0;
  virtual bool HasKey(const std::string& key) const { return Find(key).has_value(); }
  virtual void DeleteKey(const std::string& key) = 0;

  virtual void Flush() = 0;

  // Why some writes are not on storage yet, naming the file, or nullopt while every write has
  // landed. Unsaved values still read back as written; the store keeps them and tries again.
  virtual std::optional<std::string> SavingProblem() const { return std::nullopt; }
  // One more attempt at saving what is still unsaved; cheap when nothing is.
  virtual void RetrySaving() {}
};

}  // namespace engine
