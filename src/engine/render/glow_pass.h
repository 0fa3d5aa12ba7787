// Glows held back to be drawn after the art around them: what a node adds on top of its own pictures with additive
// blending.
//
// Objects that each carry a glow over their art (pick-ups with sparkles, thrown things with tails) would otherwise
// switch blending object by object and break every batch. A parent that holds a pass for some of its children (see
// `Node::setGlowsLastAt`) hands it down in the draw context; a node draws the glows above all its own art into it
// and the rest as usual, and the parent draws what the pass holds once those children are done, one call for each
// texture. A node's own look is kept: a glow under its art stays in place. A glow may now shine over a neighbour
// that covered it, which light added on top can afford. Inside a clip there is no pass, since the clip would be gone
// by the time it is drawn.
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
  // Draws what is held, in the order it came, and forgets it.
  void Release(Renderer& renderer);
  bool empty() const { return held_.empty(); }

 private:
  // Consecutive glows of one texture, gathered into one batch.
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
