// The constant table ("CTAB") of pixel shader bytecode: which register each named input uses.
// The input is the bytecode.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "runtime/platform/shader_constants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_setup();
  std::vector<ShaderConstant> table;
  const bool parsed = parse_constant_table(data, size, table);
  fuzz_check(parsed || table.empty(), "a refused table leaves nothing behind");
  for (const char* name : {"texture", "background_texture", "backtex_offset", "texture_size", "fAmplitude", ""}) {
    find_shader_constant(table, name);
  }
  for (const ShaderConstant& c : table) find_shader_constant(table, c.name.c_str());
  return 0;
}
