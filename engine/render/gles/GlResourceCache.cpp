/*
 * Keeps the GL copies of meshes and textures, keyed by the address of the source object. A mesh is
 * uploaded on first use and again when its storage or counts change; a texture is uploaded once.
 * Mesh entries do not keep their mesh alive: Sweep frees the GL objects of those that are gone,
 * and the destructor frees whatever is left. These calls need the GL context current.
 */
#include "engine/render/gles/GlResourceCache.h"

#include "engine/render/gles/GlBufferOffset.h"

#include <vector>

namespace engine {

GlResourceCache::~GlResourceCache() {
    for (auto& [mesh, entry] : _meshes) Free(entry.gpu);
    for (auto& [texture, id] : _textures) Gl().DeleteTextures(1, &id);
}

void GlResourceCache::Free(GlMesh& gpu) {
    if (gpu.vao) Gl().DeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertexBuffer) Gl().DeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) Gl().DeleteBuffers(1, &gpu.indexBuffer);
    gpu = {};
}

void GlResourceCache::Upload(const Mesh& mesh, GlMesh& gpu) {
    // Interleaved position and normal. A mesh built without normals gets them here from
    // its triangles, so it is still lit.
    const std::vector<glm::vec3>* normals = &mesh.normals();
    // The source mesh is const, so normals are computed on a copy. It is declared at this level
    // because `normals` may point into it until the loop below is done.
    Mesh withNormals;
    if (normals->size() != mesh.vertexCount()) {
        withNormals.SetVertices(mesh.vertices());
        withNormals.SetTriangles(mesh.triangles());
        withNormals.RecalculateNormals();
        normals = &withNormals.normals();
    }
    std::vector<float> interleaved;
    // Six floats a vertex: a stride of 24 bytes with the normal at byte 12, so 4 vertices take 96
    // bytes.
    interleaved.reserve(mesh.vertexCount() * 6);
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        const glm::vec3& p = mesh.vertices()[i];
        const glm::vec3& n = (*normals)[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    // A repeated upload keeps the same GL names; BufferData replaces the whole contents, so the
    // size may change.
    if (!gpu.vao) {
        Gl().GenVertexArrays(1, &gpu.vao);
        Gl().GenBuffers(1, &gpu.vertexBuffer);
        Gl().GenBuffers(1, &gpu.indexBuffer);
    }
    // The vertex array records the attribute layout and the index buffer binding. It must be bound
    // before them, and unbound at the end so that later index buffer binds do not change it.
    Gl().BindVertexArray(gpu.vao);
    Gl().BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    Gl().BufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved.size() * sizeof(float)), interleaved.data(),
                    GL_STATIC_DRAW);
    Gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    // Indices go up as 32-bit ints, and the draw call has to read them at that size.
    Gl().BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.triangles().size() * sizeof(int)), mesh.triangles().data(),
                    GL_STATIC_DRAW);
    Gl().EnableVertexAttribArray(0);
    Gl().VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    Gl().EnableVertexAttribArray(1);
    Gl().VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), GlBufferOffset(3 * sizeof(float)));
    Gl().BindVertexArray(0);
    gpu.indexCount = GLsizei(mesh.triangles().size());
}

const GlMesh& GlResourceCache::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
    // A first lookup makes an entry whose source counts as expired, so new and stale meshes take
    // the same upload path.
    MeshEntry& entry = _meshes[mesh.get()];
    // A new mesh at a freed one's address must not reuse the old upload.
    const bool stale = entry.source.expired() || entry.source.lock() != mesh;
    // Compares storage addresses and counts, not contents, which keeps the check cheap for a mesh
    // drawn every frame.
    if (stale || entry.vertexData != mesh->vertices().data() || entry.indexData != mesh->triangles().data() ||
        entry.vertexCount != mesh->vertexCount() || entry.indexCount != mesh->triangles().size()) {
        Upload(*mesh, entry.gpu);
        entry.source = mesh;
        entry.vertexData = mesh->vertices().data();
        entry.indexData = mesh->triangles().data();
        entry.vertexCount = mesh->vertexCount();
        entry.indexCount = mesh->triangles().size();
        ++_meshUploads;
    }
    return entry.gpu;
}

GLuint GlResourceCache::TextureFor(const Texture& texture) {
    auto [it, added] = _textures.try_emplace(&texture, 0);
    if (!added) return it->second;
    Gl().GenTextures(1, &it->second);
    Gl().BindTexture(GL_TEXTURE_2D, it->second);
    // Rows are tightly packed: a one-channel row of 5 texels is 5 bytes, but GL's default
    // alignment of 4 would step 8.
    Gl().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool coverage = texture.channels == 1;
    // TexImage2D reads the full size from the pointer, so a shorter buffer would be read past its
    // end. A 16 by 16 image needs 256 bytes with one channel; any other channel count is taken as
    // four and needs 1024.
    const bool complete = texture.width > 0 && texture.height > 0 &&
                          texture.pixels.size() >=
                              std::size_t(texture.width) * std::size_t(texture.height) * (coverage ? 1u : 4u);
    if (complete)
        Gl().TexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, texture.width, texture.height, 0,
                        coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels.data());
    else {
        // An unreadable texture draws as its vertex colour (one white texel).
        const std::uint8_t white[4] = {255, 255, 255, 255};
        Gl().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
    // Only level 0 exists, and GL's default minifying filter expects mipmaps, without which the
    // texture would be incomplete.
    Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ++_textureUploads;
    return it->second;
}

void GlResourceCache::Sweep() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.source.expired()) {
            // Freed before the erase, which drops the only record of these GL names; erase then
            // returns the next entry.
            Free(it->second.gpu);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
