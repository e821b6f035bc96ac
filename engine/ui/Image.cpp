/*
 * Builds an image's mesh from its active sprite, type and fill settings. The setters mark the
 * vertices dirty only on a real change, and the next rebuild calls OnPopulateMesh, which emits one
 * quad, a shortened quad for a partial fill, or a nine-part grid through AddSliced. Sprite and
 * plain-colour images share this path and differ only in their uvs.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<const Sprite> sprite) {
    if (sprite == _overrideSprite) return;
    _overrideSprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetType(Type type) {
    if (type == _type) return;
    _type = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (method == _fillMethod) return;
    _fillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (origin == _fillOrigin) return;
    _fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so setting 1.5 on a full image changes nothing and causes no
    // rebuild.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    SetVerticesDirty();
}

const Texture* Image::mainTexture() const {
    const Sprite* s = activeSprite();
    return s ? s->texture.get() : nullptr;
}

void Image::OnPopulateMesh(UIMeshBuilder& mesh) {
    const RectTransform* rt = rectTransform();
    const Sprite* sprite = activeSprite();
    // A sprite that is missing or has no texture leaves the mesh empty, while a null sprite goes
    // on and draws plain colour.
    if (!rt || (sprite && (sprite->missing || !sprite->texture))) return;
    const Rect& r = rt->rect();
    const glm::u8vec4 color = VertexColor();
    // Texture v grows downwards, so the rectangle's bottom edge takes uvMax.y.
    glm::vec2 uvLo(0.0f), uvHi(1.0f);
    if (sprite) {
        uvLo = {sprite->uvMin.x, sprite->uvMax.y};
        uvHi = {sprite->uvMax.x, sprite->uvMin.y};
    }
    switch (_type) {
        case Type::Sliced:
            // Without a border there is nothing to slice, so the image falls through to the plain
            // quad at the end.
            if (sprite && sprite->HasBorder()) {
                AddSliced(mesh, r, *sprite, color);
                return;
            }
            break;
        case Type::Filled: {
            if (_fillAmount <= 0.0f) return;
            glm::vec2 lo = r.min(), hi = r.max();
            const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
            // Position and uv are cut by the same fraction, so the sprite is cropped, not
            // squeezed. A 200 wide image at 0.25 from origin 0 keeps its left 50 units and the
            // first quarter of its u range.
            const float extent = (hi[axis] - lo[axis]) * _fillAmount;
            // Signed on purpose: with a sprite, v falls from bottom to top. For v from 0.6 to 0.2
            // at amount 0.5 this is -0.2, and the top edge gets 0.4.
            const float uvExtent = (uvHi[axis] - uvLo[axis]) * _fillAmount;
            if (_fillOrigin == 0) {
                hi[axis] = lo[axis] + extent;
                uvHi[axis] = uvLo[axis] + uvExtent;
            } else {
                lo[axis] = hi[axis] - extent;
                uvLo[axis] = uvHi[axis] - uvExtent;
            }
            AddQuad(mesh, lo, hi, color, uvLo, uvHi);
            return;
        }
        case Type::Simple: break;
    }
    AddQuad(mesh, r.min(), r.max(), color, uvLo, uvHi);
}

void Image::AddSliced(UIMeshBuilder& mesh, const Rect& r, const Sprite& sprite, const glm::u8vec4& color) const {
    // Borders shrink in proportion when the rectangle is smaller than they are.
    glm::vec4 b = sprite.border;  // left, bottom, right, top
    // Borders of 30 and 30 in a width of 40 scale by 40/60 to 20 each, leaving a middle column of
    // zero width. The test for a positive sum keeps the division away from zero.
    const float fitX = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.0f;
    const float fitY = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.0f;
    // Uv per sprite pixel. The uv cuts below use the unscaled border, so a shrunken border still
    // shows all of its art.
    const glm::vec2 texel = (sprite.uvMax - sprite.uvMin) / sprite.size();
    const float xs[4] = {r.x, r.x + b.x * fitX, r.xMax() - b.z * fitX, r.xMax()};
    const float ys[4] = {r.y, r.y + b.y * fitY, r.yMax() - b.w * fitY, r.yMax()};
    const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + b.x * texel.x, sprite.uvMax.x - b.z * texel.x,
                         sprite.uvMax.x};
    const float vs[4] = {sprite.uvMax.y, sprite.uvMax.y - b.y * texel.y, sprite.uvMin.y + b.w * texel.y,
                         sprite.uvMin.y};
    const int first = mesh.VertexCount();
    // Sixteen shared vertices, row by row from the bottom, so one step right adds 1 to the index
    // and one step up adds 4.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) mesh.AddVert({xs[x], ys[y], 0.0f}, color, {us[x], vs[y]});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Bottom-left corner of the cell: y 1, x 2 gives first + 6, and the quad takes offsets
            // 6, 10, 11, 7, the same winding as Graphic::AddQuad.
            const int bl = first + y * 4 + x;
            mesh.AddQuad(bl, bl + 4, bl + 5, bl + 1);
        }
}

}  // namespace engine
