#include "game/frames/environment_numbers.h"

#include <cerrno>
#include <cstdlib>

EnvironmentNumber read_environment_number(const char* name) {
  EnvironmentNumber number;
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return number;
  number.given = true;
  number.text = text;
  // Digits only: strtol would also take a sign, leading blanks and a number cut short by junk.
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return number;
  }
  errno = 0;
  const long value = std::strtol(text, nullptr, 10);
  if (errno == ERANGE) return number;
  number.valid = true;
  number.value = value;
  return number;
}

std::string bad_environment_number_text(const char* name, const EnvironmentNumber& number) {
  return std::string(name) + "=" + number.text + " is not a whole number from 0";
}
