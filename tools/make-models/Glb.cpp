/*
 * Packs a Model into one in-memory binary glTF: a JSON chunk that describes nodes, meshes and
 * materials, and a binary chunk with the pictures, vertices and indices it points to. glbBytes
 * fills both side by side: BinaryChunk appends bytes and records a buffer view, whose index goes
 * into the accessor or image written next. The two are joined at the end because the JSON has to
 * state the binary chunk's final length.
 */
#include "tools/make-models/Glb.h"

#include <nlohmann/json.hpp>

#include <cstring>

namespace models {

using nlohmann::json;

namespace {

// Grows the binary chunk and keeps the views in step with it. The views array belongs to the
// caller and must be the same one for the whole model, since a returned index is a position in it.
class BinaryChunk {
 public:
  // Appends raw values, 4-byte aligned, and returns the new buffer view's index.
  template <typename T>
  size_t add(const std::vector<T>& values, int target, json& views) {
    // Padding goes in before the offset is taken, so it lies between views and is in neither's
    // length: after a 5-byte picture the next view starts at 8.
    while (bytes_.size() % 4 != 0)
      bytes_.push_back('\0');
    const size_t offset = bytes_.size();
    bytes_.resize(offset + values.size() * sizeof(T));
    std::memcpy(bytes_.data() + offset, values.data(), values.size() * sizeof(T));
    views.push_back({{"buffer", 0},
                     {"byteOffset", offset},
                     {"byteLength", values.size() * sizeof(T)},
                     {"target", target}});
    return views.size() - 1;
  }
  // A picture's bytes: a view with no target.
  size_t add(const std::string& picture, json& views) {
    while (bytes_.size() % 4 != 0)
      bytes_.push_back('\0');
    const size_t offset = bytes_.size();
    bytes_ += picture;
    views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", picture.size()}});
    return views.size() - 1;
  }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

constexpr int kArrayBuffer = 34962, kElementBuffer = 34963, kFloat = 5126, kUint16 = 5123,
              kUint32 = 5125;

void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

std::string glbBytes(const Model& model, const std::string& name) {
  json doc;
  doc["asset"] = {{"version", "2.0"}, {"generator", "route62 make-models"}};
  json materials = json::array(), images = json::array(), textures = json::array();
  json nodes = json::array(), meshes = json::array(), accessors = json::array(),
       views = json::array();
  BinaryChunk bin;
  // The pictures lead the binary chunk, in the order of the materials that have them.
  for (const Material& m : model.materials) {
    json pbr = {{"baseColorFactor", {m.color.r, m.color.g, m.color.b, m.color.a}},
                {"metallicFactor", 0.0},
                {"roughnessFactor", 0.8}};
    if (!m.picture.empty()) {
      images.push_back(
          {{"name", m.name}, {"mimeType", "image/png"}, {"bufferView", bin.add(m.picture, views)}});
      textures.push_back({{"source", images.size() - 1}});
      pbr["baseColorTexture"] = {{"index", textures.size() - 1}};
    }
    // One entry per model material, in order, so the material numbers in Node::meshes serve as
    // glTF indices unchanged.
    materials.push_back({{"name", m.name}, {"pbrMetallicRoughness", pbr}});
  }
  // Children are gathered by parent and attached after the loop, since a parent's JSON is finished
  // before its later children are met.
  std::vector<json> children(model.nodes.size(), json::array());
  json roots = json::array();
  for (size_t n = 0; n < model.nodes.size(); ++n) {
    const Node& node = model.nodes[n];
    json out = {{"name", node.name}};
    if (node.at != engine::Vec3(0, 0, 0)) out["translation"] = {node.at.x, node.at.y, node.at.z};
    if (!node.meshes.empty()) {
      json primitives = json::array();
      for (const auto& [material, mesh] : node.meshes) {
        std::vector<float> positions, normals, uvs;
        engine::Vec3 lo = mesh.vertices.front().position, hi = lo;
        for (const Vertex& v : mesh.vertices) {
          positions.insert(positions.end(), {v.position.x, v.position.y, v.position.z});
          normals.insert(normals.end(), {v.normal.x, v.normal.y, v.normal.z});
          uvs.insert(uvs.end(), {v.uv.x, v.uv.y});
          lo = glm::min(lo, v.position);
          hi = glm::max(hi, v.position);
        }
        const auto vertices = mesh.vertices.size();
        // glTF requires min and max on the position accessor; the other attributes go without.
        accessors.push_back({{"bufferView", bin.add(positions, kArrayBuffer, views)},
                             {"componentType", kFloat},
                             {"count", vertices},
                             {"type", "VEC3"},
                             {"min", {lo.x, lo.y, lo.z}},
                             {"max", {hi.x, hi.y, hi.z}}});
        accessors.push_back({{"bufferView", bin.add(normals, kArrayBuffer, views)},
                             {"componentType", kFloat},
                             {"count", vertices},
                             {"type", "VEC3"}});
        accessors.push_back({{"bufferView", bin.add(uvs, kArrayBuffer, views)},
                             {"componentType", kFloat},
                             {"count", vertices},
                             {"type", "VEC2"}});
        size_t indexView = 0;
        int indexType = kUint32;
        // At 65535 vertices the highest index is 65534, which leaves 65535 unused: glTF keeps the
        // top value of an index type out of use. One vertex more needs 32 bits.
        if (vertices <= 0xffff) {
          indexView = bin.add(std::vector<uint16_t>(mesh.indices.begin(), mesh.indices.end()),
                              kElementBuffer, views);
          indexType = kUint16;
        } else {
          indexView = bin.add(mesh.indices, kElementBuffer, views);
        }
        accessors.push_back({{"bufferView", indexView},
                             {"componentType", indexType},
                             {"count", mesh.indices.size()},
                             {"type", "SCALAR"}});
        // The four accessors just added are position, normal, uv and indices, in that order;
        // moving a push above breaks these offsets.
        const size_t first = accessors.size() - 4;
        primitives.push_back(
            {{"attributes",
              {{"POSITION", first}, {"NORMAL", first + 1}, {"TEXCOORD_0", first + 2}}},
             {"indices", first + 3},
             {"material", material}});
      }
      meshes.push_back({{"name", node.name}, {"primitives", primitives}});
      out["mesh"] = meshes.size() - 1;
    }
    nodes.push_back(out);
    if (node.parent >= 0)
      children[static_cast<size_t>(node.parent)].push_back(n);
    else
      roots.push_back(n);
  }
  for (size_t n = 0; n < nodes.size(); ++n)
    if (!children[n].empty()) nodes[n]["children"] = children[n];
  // Padded before byteLength is read below, so the buffer and the chunk header state the same
  // size.
  while (bin.bytes().size() % 4 != 0)
    bin.bytes().push_back('\0');
  doc["scene"] = 0;
  doc["scenes"] = {{{"name", name}, {"nodes", roots}}};
  doc["nodes"] = nodes;
  doc["meshes"] = meshes;
  doc["materials"] = materials;
  if (!images.empty()) {
    doc["images"] = images;
    doc["textures"] = textures;
  }
  doc["accessors"] = accessors;
  doc["bufferViews"] = views;
  doc["buffers"] = {{{"byteLength", bin.bytes().size()}}};
  std::string text = doc.dump();
  // Spaces, not zeros: the padding counts as part of the JSON text, where trailing spaces change
  // nothing.
  while (text.size() % 4 != 0)
    text.push_back(' ');
  std::string out = "glTF";
  put32(out, 2);
  // The whole file: a 12-byte header and two 8-byte chunk headers besides the contents. 400 bytes
  // of JSON and 1200 of binary give 1628.
  put32(out, static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.bytes().size()));
  put32(out, static_cast<uint32_t>(text.size()));
  out += "JSON";
  out += text;
  put32(out, static_cast<uint32_t>(bin.bytes().size()));
  // The length is given because the fourth byte is a zero, at which a plain string append would
  // stop.
  out.append("BIN\0", 4);
  out += bin.bytes();
  return out;
}

}  // namespace models
