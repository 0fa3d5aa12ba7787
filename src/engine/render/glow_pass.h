// Glows held back to be drawn apart from the art around them: what a node adds over or under its own pictures with
// additive blending.
//
// Objects that each carry a glow over or under their art (pick-ups with halos and sparkles, thrown things with tails,
// enemies with a warning light) would otherwise switch blending object by object and break every batch. A parent
// that holds passes for some of its children (see `Node::setGlowsLastAt`) first walks those children to gather the
// glows under all their art and draws them, then draws the children with a pass in the draw context: a node draws the
// glows above all its own art into it and the rest as usual, skipping those under, and the parent draws what the
// pass holds once those children are done. Each pass takes one call for each texture. A node's own look is kept: a
// glow under its art stays under it, one above stays above, one between its pictures stays in place. A glow may now
// shine over a neighbour that covered it, or lie under one that it shone over, which light can afford. Inside a clip
// there are no passes, since the clip would be gone by the time they are drawn.
#pragma once

#include <span>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class GlowPass final {
 public:
  // Holds triangles to be drawn additively with `texture`; `indices` index `vertices` in threes.
  void Add(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
  // Draws what is held, a call for each texture, and forgets it.
  void Release(Renderer& renderer);
  bool empty() const { return held_.empty(); }

 private:
  // The glows of one texture, gathered into one batch.
  struct Batch {
    const Texture* texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
  };

  std::vector<Batch> held_;
};

// Draws a node's triangles at once, or, when they are additive and the context has a pass, leaves them to it; for
// nodes whose whole drawing is one batch, which a glow then tops.
void DrawOrHold(const DrawContext& context, const Texture* texture, std::span<const Vertex> vertices,
                std::span<const int> indices, BlendMode blend);

}  // namespace engine
