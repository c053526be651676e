// A shader entry of the pack: the two sizes and the two programs, read through the pack as the
// shader loader reads them; then the pixel program's constant table, and, when the renderer
// would compile them, both programs through MojoShader's parser, which is what compiles them
// for OpenGL (without needing a GL context).
#include <mojoshader.h>

#include <vector>

#include "fuzz/fuzz_support.h"
#include "runtime/platform/files.h"
#include "runtime/platform/pack.h"
#include "runtime/platform/shader.h"
#include "runtime/platform/shader_constants.h"

namespace {

void parse_program(const std::vector<uint8_t>& code) {
  const MOJOSHADER_parseData* parsed =
      MOJOSHADER_parse(MOJOSHADER_PROFILE_GLSL120, "main", code.data(), static_cast<unsigned>(code.size()), nullptr,
                       0, nullptr, 0, nullptr, nullptr, nullptr);
  if (parsed != nullptr) MOJOSHADER_freeParseData(parsed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_setup();
  FuzzPackTables tables;
  tables.shaders = {static_cast<uint32_t>(kPackHeaderEnd)};
  const MemoryFile file(build_fuzz_pack(tables, {data, size}));
  AssetPack pack(file.path());
  FileHandle handle;
  std::vector<uint8_t> vertex;
  std::vector<uint8_t> pixel;
  if (!read_shader_entry(pack, handle, 0, vertex, pixel)) return 0;
  std::vector<ShaderConstant> constants;
  parse_constant_table(pixel.data(), pixel.size(), constants);
  find_shader_constant(constants, "texture");
  // The renderer compiles only entries that have both programs, well-formed.
  if (vertex.empty() || pixel.empty() || !shader_bytecode_well_formed(vertex.data(), vertex.size()) ||
      !shader_bytecode_well_formed(pixel.data(), pixel.size())) {
    return 0;
  }
  parse_program(vertex);
  parse_program(pixel);
  return 0;
}
