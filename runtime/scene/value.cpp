#include "runtime/scene/value.h"

const Value& Value::shared_empty() {
  // Function-local so objects built before main (the default objects) can already use it.
  static const Value empty;
  return empty;
}
