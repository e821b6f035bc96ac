#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/RectTransform.h"

namespace engine {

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

const std::vector<UIVertex>& Graphic::Vertices() {
    if (_dirty) Rebuild();
    return _vertices;
}

void Graphic::Rebuild() {
    // One builder serves every graphic so its buffers stay warm. A modifier that reads
    // another graphic's vertices nests a rebuild; that one gets a builder of its own.
    static UIMeshBuilder shared;
    static bool inUse = false;
    UIMeshBuilder nested;
    UIMeshBuilder& builder = inUse ? nested : shared;
    const bool outermost = !inUse;
    inUse = true;
    builder.Clear();
    OnPopulateMesh(builder);
    SceneObject& owner = sceneObject();
    for (std::size_t i = 0; i < owner.ComponentCount(); ++i)
        if (auto* modifier = ComponentCast<MeshModifier>(&owner.ComponentAt(i)); modifier && modifier->IsActiveAndEnabled())
            modifier->ModifyMesh(builder);
    builder.GetTriangleStream(_vertices);
    if (outermost) inUse = false;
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
    const int first = mesh.VertexCount();
    mesh.AddVert({lo.x, lo.y, 0.0f}, color, {uvLo.x, uvLo.y});
    mesh.AddVert({lo.x, hi.y, 0.0f}, color, {uvLo.x, uvHi.y});
    mesh.AddVert({hi.x, hi.y, 0.0f}, color, {uvHi.x, uvHi.y});
    mesh.AddVert({hi.x, lo.y, 0.0f}, color, {uvHi.x, uvLo.y});
    mesh.AddQuad(first, first + 1, first + 2, first + 3);
}

}  // namespace engine
