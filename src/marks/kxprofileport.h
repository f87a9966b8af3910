// The few profile operations the stores and the notes document need, so they
// can run against the program's profile store or an in-memory one in tests.
#pragma once

#include <map>
#include <string>
#include <utility>

class KxProfilePort {
 public:
  virtual ~KxProfilePort() = default;
  virtual int GetInt(const std::string& section, const std::string& key, int fallback) const = 0;
  virtual void SetInt(const std::string& section, const std::string& key, int value) = 0;
  virtual std::string GetString(const std::string& section, const std::string& key,
                                const std::string& fallback) const = 0;
  virtual void SetString(const std::string& section, const std::string& key, const std::string& value) = 0;
};

// Keeps values for the run only; the default when no profile is given.
class KxMemoryProfile final : public KxProfilePort {
 public:
  int GetInt(const std::string& section, const std::string& key, int fallback) const override {
    auto it = ints_.find({section, key});
    return it == ints_.end() ? fallback : it->second;
  }
  void SetInt(const std::string& section, const std::string& key, int value) override {
    ints_[{section, key}] = value;
  }
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& fallback) const override {
    auto it = strings_.find({section, key});
    return it == strings_.end() ? fallback : it->second;
  }
  void SetString(const std::string& section, const std::string& key, const std::string& value) override {
    strings_[{section, key}] = value;
  }
  bool HasInt(const std::string& section, const std::string& key) const { return ints_.count({section, key}) != 0; }

 private:
  std::map<std::pair<std::string, std::string>, int> ints_;
  std::map<std::pair<std::string, std::string>, std::string> strings_;
};
