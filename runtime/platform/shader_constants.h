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

// The register of the named constant, or -1. Stored names carry a one-character prefix that the
// lookup skips ("$texture" answers "texture"); a stored name without even that is skipped.
int find_shader_constant(const std::vector<ShaderConstant>& table, const char* name);

// The table of the pixel shader loaded last; filled during a shader load.
std::vector<ShaderConstant>& shader_constants();
int find_shader_constant(const char* name);
