#pragma once
// Writes hashtable files ("MAP1.0") for demo content and tests, byte for byte in the layout the
// game loads and saves (see runtime/scene/hashtable.h). Unlike the game's own save, it can write
// every stored type, including the 32-bit integer records that only older files hold, keys in any
// case, and entries in a chosen order.

#include <cstdint>
#include <string>
#include <vector>

class HashtableFileWriter {
 public:
  void add_integer(const std::string& key, int32_t value);
  void add_number(const std::string& key, double value);
  void add_text(const std::string& key, const std::string& text);
  // A record with a type the game does not know; it carries no payload.
  void add_unknown_type(const std::string& key, uint32_t type);

  // The file image: magic, entry count, the entries in the order they were added.
  std::string bytes() const;
  // Writes the file (path as the game names files) through a temporary file; false on failure.
  bool write(const std::string& path) const;

 private:
  enum class Kind { integer, number, text, unknown };
  struct Entry {
    std::string key;
    Kind kind;
    int32_t integer = 0;
    double number = 0.0;
    std::string text;
    uint32_t type = 0;
  };
  std::vector<Entry> entries_;
};
