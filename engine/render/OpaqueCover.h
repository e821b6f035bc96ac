#pragma once
// OpaqueCover: whether a UI graphic hides the whole target, so nothing drawn before it
// shows. The cameras' passes under such a screen (a full-window menu over the arena) are
// then not drawn: the picture is the same and the frame costs far less under a software
// rasteriser.
//
//   if (OpaqueCover::Covers(vertices, count, texture, targetSize)) list.passes.clear();
//
// Only the plainest case counts: one quad (two triangles) at least as large as the target,
// axis-aligned, every vertex fully opaque, unclipped, untextured or textured by a sheet
// whose every texel is opaque (Texture::opaque). Anything else is drawn as before.
#include "engine/render/RenderList.h"

namespace engine {

struct Texture;

class OpaqueCover {
public:
    static bool Covers(const UiDrawVertex* vertices, std::size_t count, const Texture* texture, glm::ivec2 target);
};

}  // namespace engine
