#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Service.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// One builder per runtime serves every rebuild, so its buffers stay warm.
struct SharedMeshBuilder {
    explicit SharedMeshBuilder(Runtime&) {}
    UIMeshBuilder builder;
    bool lent = false;
};

// Lends the runtime's builder to one rebuild and takes it back when the rebuild ends,
// even by an exception. A rebuild nested in another (a modifier that reads another
// graphic's vertices), or one without a runtime, gets a builder of its own.
class MeshBuilderLease {
public:
    // When the builder is already lent, _shared becomes null, so the destructor of this nested
    // lease leaves the outer loan's flag alone.
    explicit MeshBuilderLease(SharedMeshBuilder* shared) : _shared(shared && !shared->lent ? shared : nullptr) {
        if (_shared) _shared->lent = true;
    }
    ~MeshBuilderLease() {
        if (_shared) _shared->lent = false;
    }
    // A copy would clear the flag on destruction while the other lease still used the builder.
    MeshBuilderLease(const MeshBuilderLease&) = delete;
    MeshBuilderLease& operator=(const MeshBuilderLease&) = delete;

    UIMeshBuilder& builder() { return _shared ? _shared->builder : _own; }

private:
    SharedMeshBuilder* _shared;
    UIMeshBuilder _own;
};

}  // namespace

void Graphic::SetColor(const glm::vec4& color) {
    if (color == _color) return;
    _color = color;
    SetVerticesDirty();
}

void Graphic::SetTintColor(const glm::vec4& tint) {
    if (tint == _tint) return;
    _tint = tint;
    SetVerticesDirty();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

// The reference is to the member that Rebuild refills, so its contents change with the next
// rebuild.
const std::vector<UIVertex>& Graphic::Vertices() {
    if (_dirty) Rebuild();
    return _vertices;
}

void Graphic::Rebuild() {
    MeshBuilderLease lease(CurrentService<SharedMeshBuilder>());
    UIMeshBuilder& builder = lease.builder();
    builder.Clear();
    OnPopulateMesh(builder);
    SceneObject& owner = sceneObject();
    for (std::size_t i = 0; i < owner.ComponentCount(); ++i)
        if (auto* modifier = ComponentCast<MeshModifier>(&owner.ComponentAt(i));
            modifier && modifier->IsActiveAndEnabled())
            modifier->ModifyMesh(builder);
    builder.GetTriangleStream(_vertices);
    _dirty = false;
    ++_rebuildCount;
}

bool Graphic::Raycast(const glm::vec2& screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

void Graphic::OnPopulateMesh(UIMeshBuilder& mesh) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect& r = rt->rect();
    AddQuad(mesh, r.min(), r.max(), VertexColor(), {0, 0}, {1, 1});
}

glm::u8vec4 Graphic::VertexColor() const { return ToColor32(_color * _tint); }

void Graphic::AddQuad(UIMeshBuilder& mesh, const glm::vec2& lo, const glm::vec2& hi, const glm::u8vec4& color,
                      const glm::vec2& uvLo, const glm::vec2& uvHi) {
    // Indices count from the vertices already present, so quads can be appended: with 4 in the
    // mesh, the new quad uses 4, 5, 6 and 7.
    const int first = mesh.VertexCount();
    mesh.AddVert({lo.x, lo.y, 0.0f}, color, {uvLo.x, uvLo.y});
    mesh.AddVert({lo.x, hi.y, 0.0f}, color, {uvLo.x, uvHi.y});
    mesh.AddVert({hi.x, hi.y, 0.0f}, color, {uvHi.x, uvHi.y});
    mesh.AddVert({hi.x, lo.y, 0.0f}, color, {uvHi.x, uvLo.y});
    mesh.AddQuad(first, first + 1, first + 2, first + 3);
}

}  // namespace engine
