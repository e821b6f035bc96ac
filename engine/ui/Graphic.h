#pragma once
// Graphic: base of everything a canvas draws (Image, Text). A graphic fills a mesh
// builder with its vertices (local to its RectTransform's pivot); mesh modifiers on the
// same object may rewrite the mesh; the result is a triangle stream the renderer draws.
// The stream is rebuilt only when marked dirty (a property, the rectangle or a modifier
// changed), before drawing or when Vertices() is read.
//
//   auto& image = obj.AddComponent<Image>();
//   image.SetColor({1, 0, 0, 1});
//   const std::vector<UIVertex>& tris = image.Vertices();   // 6 vertices: one quad
//
// raycastTarget decides whether pointer events can land on it (and block those below).
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIMeshBuilder.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class RectTransform;
struct Texture;

class Graphic : public ComponentOf<Graphic> {
public:
    const glm::vec4& color() const { return _color; }
    void SetColor(const glm::vec4& color);
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    /// Colour multiplied in for a visual state (selectables tint their target graphic).
    void SetTintColor(const glm::vec4& tint);
    const glm::vec4& tintColor() const { return _tint; }

    RectTransform* rectTransform() const;

    void SetVerticesDirty() { _dirty = true; }
    bool verticesDirty() const { return _dirty; }
    /// The final triangle stream (three vertices per triangle), rebuilt first when dirty.
    const std::vector<UIVertex>& Vertices();
    void Rebuild();
    /// How many times the stream was rebuilt (a measure for tests and benchmarks).
    int rebuildCount() const { return _rebuildCount; }

    /// The texture the stream's uv0 refers to; null: plain colour.
    virtual const Texture* mainTexture() const { return nullptr; }
    /// True when the screen point lies inside this graphic's rectangle.
    virtual bool Raycast(const glm::vec2& screenPoint) const;

    /// Clip rectangle in screen pixels from the masks above (set before each draw).
    bool clipped() const { return _clipped; }
    const Rect& clipRect() const { return _clipRect; }
    void SetClip(bool clipped, const Rect& clip) {
        _clipped = clipped;
        _clipRect = clip;
    }

    void OnEnable() override { SetVerticesDirty(); }

protected:
    /// Fills `mesh` (already cleared) with this graphic's vertices; default: its rectangle.
    virtual void OnPopulateMesh(UIMeshBuilder& mesh);
    /// color() times the tint, as 8-bit RGBA.
    glm::u8vec4 VertexColor() const;
    /// One quad from `lo` to `hi` with uvs from `uvLo` (bottom-left) to `uvHi` (top-right).
    static void AddQuad(UIMeshBuilder& mesh, const glm::vec2& lo, const glm::vec2& hi, const glm::u8vec4& color,
                        const glm::vec2& uvLo, const glm::vec2& uvHi);

private:
    friend void RegisterUiTypes();

    glm::vec4 _color{1.0f};
    bool _raycastTarget = true;
    glm::vec4 _tint{1.0f};
    bool _dirty = true;
    int _rebuildCount = 0;
    std::vector<UIVertex> _vertices;
    bool _clipped = false;
    Rect _clipRect;
};

}  // namespace engine
