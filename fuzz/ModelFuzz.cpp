#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/model/Model.h"

// A model file (binary or text glTF): any bytes give a model whose every index names one of its
// vertices, or a ModelError.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    const engine::Model m =
        engine::parseModel(bytes, "fuzz.glb", std::filesystem::temp_directory_path());
    for (const engine::ModelNode& n : m.nodes)
      for (const engine::ModelPrimitive& p : n.primitives) {
        if (p.indices.size() % 3 != 0) __builtin_trap();
        for (uint32_t i : p.indices)
          if (i >= p.vertices.size()) __builtin_trap();
        if (p.material >= static_cast<int>(m.materials.size())) __builtin_trap();
      }
    for (const engine::ModelMaterial& mat : m.materials)
      if (mat.image >= static_cast<int>(m.images.size())) __builtin_trap();
  } catch (const engine::ModelError&) {
  }
  return 0;
}
