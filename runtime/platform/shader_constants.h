#pragma once
// The constant table ("CTAB") that a Direct3D 9 compiler stores in a comment of the pixel shader
// bytecode: which register each named input uses. The table comes from the asset pack, so every
// offset in it is checked against the comment it lives in.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ShaderConstant {
  std::string name;
  uint32_t type_class = 0;  // scalar, vector, matrix, object (samplers) or structure
  uint32_t register_set = 0;
  uint32_t register_index = 0;
  uint32_t register_count = 0;
  uint32_t rows = 0;
  uint32_t columns = 0;
  uint32_t elements = 0;
  uint32_t struct_members = 0;
  uint32_t bytes = 0;  // rows * columns * elements * 4
};

// Refills `out` from shader bytecode. False when there is no table or it is malformed; `out` is
// then empty, so every lookup gives -1.
bool parse_constant_table(const uint8_t* code, size_t size, std::vector<ShaderConstant>& out);

// Whether shader bytecode from the pack may be handed to the shader compiler (MojoShader), which
// trusts it: the version token of a vertex or pixel shader, every comment inside the code, an
// end token, and constant tables that parse and declare no structure. The compiler follows a
// structure's members through offsets the table gives, recursively and without a bound on the
// work, so a damaged one can exhaust the stack; the game's shaders take only scalars, vectors,
// matrices and samplers.
bool shader_bytecode_well_formed(const uint8_t* code, size_t size);

// The register of the named constant, or -1. Stored names carry a one-character prefix that the
// lookup skips ("$texture" answers "texture"); a stored name without even that is skipped.
int find_shader_constant(const std::vector<ShaderConstant>& table, const char* name);

// The table of the pixel shader loaded last; filled during a shader load.
std::vector<ShaderConstant>& shader_constants();
int find_shader_constant(const char* name);
