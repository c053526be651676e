/*
 * Turns shader assembly text into bytecode through MojoShader and packs a fixed vertex and pixel
 * pair as the demo's shader entry. Both fixed shaders go through the one assembling function,
 * which describes each input as a symbol for the constant table; the entry function then encodes
 * the pair once and hands out copies.
 */
#include "tools/content/shader_writer.h"

#include <mojoshader/mojoshader.h>

#include "runtime/platform/shader.h"
#include "tools/content/pack_writer.h"

std::vector<uint8_t> assemble_shader(const std::string& source,
                                     const std::vector<ShaderInput>& inputs, std::string* error) {
  // Each symbol keeps a bare pointer into its string here, so the reserve matters: a reallocation
  // could move short strings and leave earlier pointers dangling. An input "texture" is stored as
  // "$texture".
  std::vector<std::string> names;
  names.reserve(inputs.size());
  std::vector<MOJOSHADER_symbol> symbols(inputs.size());
  for (size_t i = 0; i < inputs.size(); ++i) {
    names.push_back(kShaderNamePrefix + inputs[i].name);
    MOJOSHADER_symbol& s = symbols[i];
    s.name = names.back().c_str();
    s.register_index = unsigned(inputs[i].register_index);
    s.register_count = 1;
    s.info.rows = 1;
    s.info.elements = 1;
    s.info.member_count = 0;
    s.info.members = nullptr;
    if (inputs[i].kind == ShaderInput::Kind::Sampler2D) {
      s.register_set = MOJOSHADER_SYMREGSET_SAMPLER;
      s.info.parameter_class = MOJOSHADER_SYMCLASS_OBJECT;
      s.info.parameter_type = MOJOSHADER_SYMTYPE_SAMPLER2D;
      s.info.columns = 1;
    } else {
      // One row of four columns fills exactly one float register, matching the count of 1 set
      // above.
      s.register_set = MOJOSHADER_SYMREGSET_FLOAT4;
      s.info.parameter_class = MOJOSHADER_SYMCLASS_VECTOR;
      s.info.parameter_type = MOJOSHADER_SYMTYPE_FLOAT;
      s.info.columns = 4;
    }
  }
  const MOJOSHADER_parseData* pd = MOJOSHADER_assemble(
      "", source.c_str(), unsigned(source.size()), nullptr, 0,
      symbols.empty() ? nullptr : symbols.data(), unsigned(symbols.size()), nullptr, 0, nullptr,
      nullptr, nullptr, nullptr, nullptr);
  std::vector<uint8_t> out;
  if (pd && pd->error_count == 0 && pd->output_len > 0) {
    // The bytes belong to the parse data, so they are copied before it is freed below.
    out.assign(pd->output, pd->output + pd->output_len);
  } else if (error) {
    error->clear();
    if (pd) {
      for (int i = 0; i < pd->error_count; ++i) {
        *error += pd->errors[i].error ? pd->errors[i].error : "?";
        *error += '\n';
      }
    } else {
      *error = "out of memory";
    }
  }
  if (pd) MOJOSHADER_freeParseData(pd);
  return out;
}

std::vector<uint8_t> passthrough_vertex_shader() { return assemble_shader(kFixedFunctionVertexSource, {}); }

std::vector<uint8_t> modulate_pixel_shader() {
  return assemble_shader(kFixedFunctionPixelSource, {{"texture", ShaderInput::Kind::Sampler2D, 0}});
}

std::vector<uint8_t> demo_shader_entry(int /*pack_index*/) {
  // Assembled on the first call only; later calls copy this entry whatever the index.
  static const std::vector<uint8_t> entry =
      encode_shader_entry(passthrough_vertex_shader(), modulate_pixel_shader());
  return entry;
}
