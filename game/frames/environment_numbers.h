#pragma once
// Whole numbers from the environment variables of scripted and headless runs
// (QUORVANE_QUIT_AFTER_PASSES, QUORVANE_DRAW_EVERY): a value that is not one is said in one log
// line by its reader, which then picks a sane behaviour, never a silent one.

#include <string>

struct EnvironmentNumber {
  bool given = false;  // the variable is set and not empty
  bool valid = false;  // it is a whole number from 0 (digits only) that fits a long
  long value = 0;
  std::string text;    // what the variable holds
};

EnvironmentNumber read_environment_number(const char* name);
// "NAME=text is not a whole number from 0" (the reader adds what it does instead).
std::string bad_environment_number_text(const char* name, const EnvironmentNumber& number);
