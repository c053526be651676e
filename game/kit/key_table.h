#pragma once
// A fight's or a room's keys in one of the game-state tables, by key built at run time: an absent
// table or key reads 0 and false, and a set or an add on an absent key does nothing, as everywhere.

#include <string_view>

#include "runtime/scene/hashtable.h"

struct KeyTable {
  Hashtable* table;
  double get(std::string_view k) const { return table != nullptr ? table->get_number(k) : 0; }
  bool has(std::string_view k) const { return table != nullptr && table->has(k); }
  void set(std::string_view k, double v) const {
    if (table != nullptr) table->set_double(k, v);
  }
  void add(std::string_view k, double v) const {
    if (table != nullptr) table->add_double(k, v);
  }
  void insert(std::string_view k, double v) const {
    if (table != nullptr) table->set_double_if_absent(k, v);
  }
  void remove(std::string_view k) const {
    if (table != nullptr) table->remove(k);
  }
};
