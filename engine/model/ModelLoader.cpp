// The one place tinygltf is compiled. Images are kept encoded (ModelImages.h): the renderer
// decodes what it draws, so headless runs never spend time on pixels.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <optional>

#include "engine/model/Model.h"
#include "engine/model/ModelImages.h"

namespace engine {
namespace {

// tinygltf hands over a data URI's bytes here; a buffer view's are read by imageOf, which
// checks the view against its buffer first (tinygltf does not). Files beside a .gltf are left
// to imageOf as well.
bool keepImageEncoded(tinygltf::Image* image, const int index, std::string* err, std::string*, int,
                      int, const unsigned char* bytes, int size, void*) {
  // Returning true lets the load go on. image->image stays empty here, and imageOf looks at
  // bufferView before it looks there.
  if (image->bufferView >= 0) return true;
  // Checked before the copy, so an oversized picture is never duplicated. The cast turns a
  // negative size into a huge one, which is refused too. Returning false makes tinygltf fail the
  // whole load, and the text in err ends up in parseModel's ModelError.
  if (static_cast<size_t>(size) > engine::kModelImageByteLimit) {
    *err += "image " + std::to_string(index) + ": the picture is larger than " +
            std::to_string(engine::kModelImageByteLimit >> 20) + " MiB";
    return false;
  }
  // These are the picture's encoded bytes, not pixels, although tinygltf's field normally holds
  // pixels.
  image->image.assign(bytes, bytes + size);
  return true;
}

// Turns accessors into typed vectors and throws on data it can't use. It keeps references to the
// model and the name, so both must outlive it. span leaves its result in base_ for the loop that
// follows, so one Reader must not be used by two threads at once.
class Reader {
 public:
  Reader(const tinygltf::Model& g, const std::string& name) : g_(g), name_(name) {}

  // Being noreturn, it lets callers go straight on after a failed check without a return of their
  // own.
  [[noreturn]] void fail(const std::string& problem) const { throw ModelError(name_, problem); }

  // The bytes of accessor `index` as `count` elements of `components` values each.
  template <typename Out>
  std::vector<Out> floats(int index, int components, const std::string& what) const {
    const tinygltf::Accessor& a = accessor(index, what);
    // The type must match exactly. Texture coordinates stored as normalised bytes or shorts are
    // refused, not converted.
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
        tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != components)
      fail(what + " is not " + std::to_string(components) + " floats per element");
    std::vector<Out> out(a.count);
    // span must run before the loop because it also sets base_. For three components a tightly
    // packed element is 12 bytes.
    const auto stride = span(a, sizeof(float) * static_cast<size_t>(components), what);
    // Copied with memcpy because the address in the byte buffer need not be aligned for floats.
    // With a stride of 32, element 2 starts 64 bytes after base_. Out must be exactly `components`
    // floats wide, or the copy would read beyond the element.
    for (size_t i = 0; i < a.count; ++i)
      std::memcpy(glm::value_ptr(out[i]), base_ + i * stride, sizeof(Out));
    return out;
  }

  // Widens 8, 16 or 32 bit indices to 32 bits and checks each against vertexCount, so primitiveOf
  // can index its vertices with the result without checking again.
  std::vector<uint32_t> indices(int index, size_t vertexCount, const std::string& what) const {
    const tinygltf::Accessor& a = accessor(index, what);
    if (a.type != TINYGLTF_TYPE_SCALAR) fail(what + " is not a list of numbers");
    size_t size = 0;
    switch (a.componentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        size = 1;
        break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        size = 2;
        break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        size = 4;
        break;
      default:
        // fail does not return, so size is 1, 2 or 4 once the switch is over.
        fail(what + " are not unsigned integers");
    }
    const auto stride = span(a, size, what);
    std::vector<uint32_t> out(a.count);
    for (size_t i = 0; i < a.count; ++i) {
      const unsigned char* p = base_ + i * stride;
      uint32_t v = 0;
      if (size == 1) v = p[0];
      if (size == 2) {
        uint16_t s = 0;
        std::memcpy(&s, p, 2);
        v = s;
      }
      if (size == 4) std::memcpy(&v, p, 4);
      // With 24 vertices, index 23 is the last one accepted.
      if (v >= vertexCount)
        fail(what + " name vertex " + std::to_string(v) + " of " + std::to_string(vertexCount));
      out[i] = v;
    }
    return out;
  }

 private:
  const tinygltf::Accessor& accessor(int index, const std::string& what) const {
    // A negative index is tested first, as the cast to size_t would otherwise hide it.
    if (index < 0 || static_cast<size_t>(index) >= g_.accessors.size())
      fail(what + " names accessor " + std::to_string(index) + ", which does not exist");
    const tinygltf::Accessor& a = g_.accessors[static_cast<size_t>(index)];
    // A sparse accessor keeps replacement values outside its buffer view, so reading the view
    // alone would give wrong elements.
    if (a.sparse.isSparse) fail(what + " is a sparse accessor, which is not supported");
    return a;
  }

  // Checks the accessor's elements lie inside its buffer; sets base_ and returns the stride.
  size_t span(const tinygltf::Accessor& a, size_t element, const std::string& what) const {
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= g_.bufferViews.size())
      fail(what + " has no buffer view");
    const tinygltf::BufferView& view = g_.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= g_.buffers.size())
      fail(what + "'s buffer view has no buffer");
    const std::vector<unsigned char>& data = g_.buffers[static_cast<size_t>(view.buffer)].data;
    // A byteStride of 0 means the elements are packed with no gap, so the element size is the
    // step.
    const size_t stride = view.byteStride != 0 ? view.byteStride : element;
    if (stride < element) fail(what + "'s stride is shorter than an element");
    const size_t begin = view.byteOffset + a.byteOffset;
    // The last element needs only its own size, not a full stride: 3 elements of 12 bytes at a
    // stride of 32 end at 2 * 32 + 12 = 76 bytes, not 96. An empty accessor is handled apart
    // because count - 1 would wrap around.
    const size_t end = a.count == 0 ? begin : begin + (a.count - 1) * stride + element;
    if (view.byteOffset + view.byteLength > data.size() || end > view.byteOffset + view.byteLength)
      fail(what + " reaches past the end of its buffer");
    // Points into the model's own buffer and holds until the next call of span replaces it.
    base_ = data.data() + begin;
    return stride;
  }

  const tinygltf::Model& g_;
  const std::string& name_;
  // Mutable because the const methods floats and indices set it through span.
  mutable const unsigned char* base_ = nullptr;
};

Color colorOf(const std::vector<double>& c) {
  // Anything but four numbers counts as no factor and gives opaque white, which leaves a texture's
  // colours unchanged when multiplied.
  if (c.size() != 4) return {1, 1, 1, 1};
  return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
          static_cast<float>(c[3])};
}

Mat4 localOf(const tinygltf::Node& n) {
  // A full matrix wins over translation, rotation and scale. Both glTF and glm store matrices
  // column by column, so the 16 numbers are copied in order.
  if (n.matrix.size() == 16) {
    Mat4 m;
    for (int i = 0; i < 16; ++i)
      glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
    return m;
  }
  // Built as translation * rotation * scale, so a point is scaled first and moved last: with scale
  // 2 and translation (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0). A part the node lacks
  // leaves the matrix as it is.
  Mat4 m(1);
  if (n.translation.size() == 3)
    m = glm::translate(m, Vec3(n.translation[0], n.translation[1], n.translation[2]));
  // glTF stores a quaternion as x, y, z, w while the constructor takes w first, hence index 3 in
  // front.
  if (n.rotation.size() == 4)
    m *= glm::mat4_cast(Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                             static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
  if (n.scale.size() == 3) m = glm::scale(m, Vec3(n.scale[0], n.scale[1], n.scale[2]));
  return m;
}

// Positions are read first because their count is the measure for texture coordinates, normals and
// indices. Normals come after the indices, since deriving them needs the finished triangles.
ModelPrimitive primitiveOf(const Reader& r, const tinygltf::Primitive& p, const std::string& where,
                           size_t materials) {
  // A mode of -1 is tinygltf's unset value, and glTF's default is triangles.
  if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
    r.fail(where + " is not made of triangles");
  // Gives -1 for an attribute the primitive lacks, so the caller decides whether that is an error
  // (POSITION) or just an option not used.
  const auto attribute = [&](const char* name) {
    const auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
  };
  const int position = attribute("POSITION");
  if (position < 0) r.fail(where + " has no POSITION");
  const auto positions = r.floats<Vec3>(position, 3, where + " POSITION");
  ModelPrimitive out;
  out.vertices.resize(positions.size());
  // Normals start at zero because the face normals further down are summed into them.
  for (size_t i = 0; i < positions.size(); ++i)
    out.vertices[i] = {positions[i], {0, 0, 0}, {0, 0}};
  if (const int uv = attribute("TEXCOORD_0"); uv >= 0) {
    const auto uvs = r.floats<Vec2>(uv, 2, where + " TEXCOORD_0");
    // More coordinates than positions would write past the end of out.vertices.
    if (uvs.size() != positions.size()) r.fail(where + " TEXCOORD_0 count differs from POSITION");
    for (size_t i = 0; i < uvs.size(); ++i)
      out.vertices[i].uv = uvs[i];
  }
  if (p.indices >= 0) {
    out.indices = r.indices(p.indices, positions.size(), where + " indices");
  } else {
    // Without indices, every three vertices in a row form a triangle, which is the list 0, 1, 2, 3
    // and so on.
    for (size_t i = 0; i < positions.size(); ++i)
      out.indices.push_back(static_cast<uint32_t>(i));
  }
  // Checked for both kinds of list, so whoever walks the indices can rely on whole triangles.
  if (out.indices.size() % 3 != 0) r.fail(where + " has a vertex count not a multiple of 3");
  if (const int normal = attribute("NORMAL"); normal >= 0) {
    const auto normals = r.floats<Vec3>(normal, 3, where + " NORMAL");
    if (normals.size() != positions.size()) r.fail(where + " NORMAL count differs from POSITION");
    for (size_t i = 0; i < normals.size(); ++i)
      out.vertices[i].normal = normals[i];
  } else {
    // Without normals each vertex takes the faces it belongs to.
    for (size_t t = 0; t + 2 < out.indices.size(); t += 3) {
      ModelVertex* v[3] = {&out.vertices[out.indices[t]], &out.vertices[out.indices[t + 1]],
                           &out.vertices[out.indices[t + 2]]};
      // The cross product is left unnormalised. Its length is twice the triangle's area, so large
      // faces weigh more in a shared vertex: (0,0,0), (2,0,0), (0,2,0) gives (0,0,4) for an area
      // of 2. A triangle without area adds nothing.
      const Vec3 n = glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
      for (ModelVertex* x : v)
        x->normal += n;
    }
  }
  // Runs for normals from the file as well. A zero normal, as on a vertex no triangle uses,
  // becomes straight up, since normalising it would divide by zero.
  for (ModelVertex& v : out.vertices)
    v.normal = glm::length(v.normal) > 0 ? glm::normalize(v.normal) : Vec3(0, 1, 0);
  // Compared as signed numbers so that a negative index, meaning no material, passes and is stored
  // as it is.
  if (p.material >= static_cast<int>(materials))
    r.fail(where + " names material " + std::to_string(p.material) + ", which does not exist");
  out.material = p.material;
  // The bounds start from a real vertex, so the origin is not pulled into them. A primitive
  // without vertices keeps its default bounds.
  if (!out.vertices.empty()) out.min = out.max = out.vertices[0].position;
  for (const ModelVertex& v : out.vertices) {
    out.min = glm::min(out.min, v.position);
    out.max = glm::max(out.max, v.position);
  }
  return out;
}

// Image `index` of the file, checked; empty when it names a picture the file does not carry
// (a .gltf's uri with no file beside it: its stem names one of the renderer's textures).
std::optional<ModelImage> imageOf(const Reader& r, const tinygltf::Model& g, size_t index,
                                  const std::string& name, const std::filesystem::path& baseDir) {
  const tinygltf::Image& img = g.images[index];
  const std::string what = "image " + std::to_string(index);
  // Three sources are tried in order: a buffer view, the bytes keepImageEncoded stored, then the
  // uri. Damaged references throw; only a picture that isn't carried may come back empty.
  if (img.bufferView >= 0) {
    if (static_cast<size_t>(img.bufferView) >= g.bufferViews.size())
      r.fail(what + " names buffer view " + std::to_string(img.bufferView) +
             ", which does not exist");
    const tinygltf::BufferView& view = g.bufferViews[static_cast<size_t>(img.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= g.buffers.size())
      r.fail(what + "'s buffer view has no buffer");
    const std::vector<unsigned char>& data = g.buffers[static_cast<size_t>(view.buffer)].data;
    // Subtracting instead of adding offset and length keeps the test from wrapping around. At
    // offset 60 in a buffer of 100 bytes, a view may be at most 40 long.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
      r.fail(what + " reaches past the end of its buffer");
    const auto* begin = reinterpret_cast<const char*>(data.data()) + view.byteOffset;
    // The length is passed explicitly because encoded pictures contain zero bytes.
    return checkedModelImage(std::string(begin, view.byteLength), name, what);
  }
  if (!img.image.empty())
    return checkedModelImage(std::string(img.image.begin(), img.image.end()), name, what);
  if (img.uri.empty()) return std::nullopt;
  return modelImageBeside(baseDir, img.uri, name, what);
}

}  // namespace

// The order of the steps matters: images fill imageIndex for the materials, the material count is
// needed to check primitives, and the parent links must be complete before global transforms are
// worked out. Bad input ends in a ModelError, so no half-filled model is returned.
Model parseModel(const std::string& bytes, const std::string& name,
                 const std::filesystem::path& baseDir) {
  tinygltf::TinyGLTF loader;
  // Must be set before loading, because tinygltf is compiled here without its own image decoder.
  loader.SetImageLoader(keepImageEncoded, nullptr);
  tinygltf::Model g;
  std::string err, warn;
  // A binary glTF starts with these four bytes. Anything else, including input shorter than four
  // bytes, goes to the JSON parser, which reports what is wrong.
  const bool binary = bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0;
  const auto length = static_cast<unsigned int>(bytes.size());
  const bool ok =
      binary ? loader.LoadBinaryFromMemory(&g, &err, &warn,
                                           reinterpret_cast<const unsigned char*>(bytes.data()),
                                           length, baseDir.string())
             : loader.LoadASCIIFromString(&g, &err, &warn, bytes.data(), length, baseDir.string());
  if (!ok) {
    // Trailing line ends and spaces are cut so the message fits on one line's end. If nothing
    // remains, a general text stands in.
    while (!err.empty() && (err.back() == '\n' || err.back() == ' '))
      err.pop_back();
    throw ModelError(name, err.empty() ? "not a glTF 2.0 file" : err);
  }
  const Reader r(g, name);
  Model m;
  m.file = name;
  // Each picture once, however many materials use it; one the file does not carry is -1.
  std::vector<int> imageIndex(g.images.size(), -1);
  for (size_t i = 0; i < g.images.size(); ++i)
    if (auto image = imageOf(r, g, i, name, baseDir)) {
      // Taken before the push, so it is the position the picture is about to get. If the second of
      // three pictures is not carried, imageIndex becomes 0, -1, 1.
      imageIndex[i] = static_cast<int>(m.images.size());
      m.images.push_back(std::move(*image));
    }
  for (const tinygltf::Material& mat : g.materials) {
    ModelMaterial out{mat.name, colorOf(mat.pbrMetallicRoughness.baseColorFactor), -1, {}};
    const int t = mat.pbrMetallicRoughness.baseColorTexture.index;
    // A texture or image index out of range leaves the material without a picture and does not
    // fail the load, unlike a bad mesh or child index.
    if (t >= 0 && static_cast<size_t>(t) < g.textures.size()) {
      const int image = g.textures[static_cast<size_t>(t)].source;
      if (image >= 0 && static_cast<size_t>(image) < g.images.size()) {
        const tinygltf::Image& img = g.images[static_cast<size_t>(image)];
        out.image = imageIndex[static_cast<size_t>(image)];
        // Only a picture the file does not carry leaves a name behind: the uri "textures/road.png"
        // gives "road".
        if (out.image < 0)
          out.texture = std::filesystem::path(img.uri.empty() ? img.name : img.uri).stem().string();
      }
    }
    m.materials.push_back(std::move(out));
  }
  // Sized in one go, because a node writes the parent of children that may come later in the list,
  // and `out` must stay valid meanwhile.
  m.nodes.resize(g.nodes.size());
  for (size_t i = 0; i < g.nodes.size(); ++i) {
    const tinygltf::Node& n = g.nodes[i];
    ModelNode& out = m.nodes[i];
    out.name = n.name;
    out.local = localOf(n);
    for (const int c : n.children) {
      if (c < 0 || static_cast<size_t>(c) >= g.nodes.size())
        r.fail("node " + std::to_string(i) + " has child " + std::to_string(c) +
               ", which does not exist");
      // Refuses a second parent, a child listed twice and a node that is its own child. Longer
      // loops are caught in the walk further down.
      if (m.nodes[static_cast<size_t>(c)].parent >= 0 || static_cast<size_t>(c) == i)
        r.fail("node " + std::to_string(c) + " has more than one parent");
      m.nodes[static_cast<size_t>(c)].parent = static_cast<int>(i);
    }
    // Comes after the children, so a node without a mesh still links its own.
    if (n.mesh < 0) continue;
    if (static_cast<size_t>(n.mesh) >= g.meshes.size())
      r.fail("node " + std::to_string(i) + " names mesh " + std::to_string(n.mesh) +
             ", which does not exist");
    const tinygltf::Mesh& mesh = g.meshes[static_cast<size_t>(n.mesh)];
    // Each node that uses a mesh gets its own copy of the primitives.
    for (size_t p = 0; p < mesh.primitives.size(); ++p)
      out.primitives.push_back(
          primitiveOf(r, mesh.primitives[p],
                      "mesh " + std::to_string(n.mesh) + " primitive " + std::to_string(p),
                      m.materials.size()));
  }
  // Parents before children is not promised, so each node walks up its own chain; a loop of
  // parents would never end.
  for (size_t i = 0; i < m.nodes.size(); ++i) {
    Mat4 global = m.nodes[i].local;
    // A chain without a loop has fewer parents than there are nodes, so passing that count proves
    // a loop.
    size_t steps = 0;
    for (int p = m.nodes[i].parent; p >= 0; p = m.nodes[static_cast<size_t>(p)].parent) {
      if (++steps > m.nodes.size()) r.fail("node " + std::to_string(i) + " is its own ancestor");
      // The parent goes on the left: for a node 2 under 1 under 0 the result is local0 * local1 *
      // local2. The walk uses local, not global, because a parent's global may not be worked out
      // yet.
      global = m.nodes[static_cast<size_t>(p)].local * global;
    }
    m.nodes[i].global = global;
  }
  // Comes last, once every node has its primitives and global transform.
  m.measure();
  return m;
}

}  // namespace engine
