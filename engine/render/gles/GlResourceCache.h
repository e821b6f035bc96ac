#pragma once
// GlResourceCache: GPU copies of meshes and textures, uploaded on first draw and kept
// while their source lives. A mesh is uploaded again when its vertex or index storage
// changed (Mesh::SetVertices and SetTriangles replace the storage); a mesh whose last
// owner let go is freed at the next Sweep.
//
//   const GlMesh& gpu = cache.MeshFor(draw.mesh);
//   Gl().BindVertexArray(gpu.vao); Gl().DrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
//   Gl().BindTexture(GL_TEXTURE_2D, cache.TextureFor(*graphic.mainTexture()));
// Needs a current GL context throughout.
#include "engine/render/gles/GlesLibrary.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Texture.h"

#include <memory>
#include <unordered_map>

namespace engine {

struct GlMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
};

class GlResourceCache {
public:
    GlResourceCache() = default;
    ~GlResourceCache();
    GlResourceCache(const GlResourceCache&) = delete;
    GlResourceCache& operator=(const GlResourceCache&) = delete;

    const GlMesh& MeshFor(const std::shared_ptr<const Mesh>& mesh);
    /// Channels 4: RGBA; 1: coverage (read as .r by the UI shader).
    GLuint TextureFor(const Texture& texture);
    /// Frees the GPU copies of meshes nobody holds any more.
    void Sweep();

    std::size_t meshUploads() const { return _meshUploads; }
    std::size_t textureUploads() const { return _textureUploads; }

private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> source;
        const void* vertexData = nullptr;
        const void* indexData = nullptr;
        std::size_t vertexCount = 0, indexCount = 0;
        GlMesh gpu;
    };
    static void Upload(const Mesh& mesh, GlMesh& gpu);
    static void Free(GlMesh& gpu);

    std::unordered_map<const Mesh*, MeshEntry> _meshes;
    std::unordered_map<const Texture*, GLuint> _textures;
    std::size_t _meshUploads = 0;
    std::size_t _textureUploads = 0;
};

}  // namespace engine
