// What a skeleton node shows and measures: skins, boxes, blending and tint, and what it does with faulty content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/clipping_node.h"
#include "engine/render/glow_pass.h"
#include "engine/skeleton/skeleton_animation.h"
#include "skeleton_fixture.h"

namespace {

using engine::BlendMode;
using engine::Rect;
using engine::SkeletonAnimation;

// Keeps every draw call, so that blending, batching and colours can be read back.
class CapturingRenderer final : public engine::Renderer {
 public:
  struct Call {
    BlendMode blend;
    std::vector<engine::Vertex> vertices;
    size_t quads;
    const engine::Texture* texture;
  };
  std::shared_ptr<engine::Texture> CreateTexture(int w, int h, std::span<const uint8_t>) override {
    return std::make_shared<engine::Texture>(w, h);
  }
  void BeginFrame(engine::Color4B) override {}
  void DrawTriangles(const engine::Texture* texture, std::span<const engine::Vertex> vertices,
                     std::span<const int> indices, BlendMode blend) override {
    calls.push_back({blend, {vertices.begin(), vertices.end()}, indices.size() / 6, texture});
  }
  void PushClip(const Rect&) override {}
  void PopClip() override {}
  int EndFrame() override { return static_cast<int>(calls.size()); }

  std::vector<Call> calls;
};

class SkeletonNodeTest : public test::SkeletonTest {
 protected:
  std::vector<CapturingRenderer::Call> Draw(engine::Node* node) {
    CapturingRenderer capture;
    node->visit(engine::DrawContext{capture, engine::AffineTransform::Identity()});
    return capture.calls;
  }
};

void ExpectBox(const Rect& box, float x0, float y0, float x1, float y1) {
  EXPECT_NEAR(box.getMinX(), x0, 0.01f);
  EXPECT_NEAR(box.getMinY(), y0, 0.01f);
  EXPECT_NEAR(box.getMaxX(), x1, 0.01f);
  EXPECT_NEAR(box.getMaxY(), y1, 0.01f);
}

TEST_F(SkeletonNodeTest, TheBoxIsThePoseInParentSpaceFreshHiddenOrMirrored) {
  auto* hero = SkeletonAnimation::create("fixture/hero.json", "fixture/parts.atlas");
  hero->setPosition(200, 100);
  ExpectBox(hero->getBoundingBox(), 170, 100, 230, 200);  // just made, never stepped: the setup pose

  hero->setAnimation(0, "wave", false);  // shows the arm, reaching right
  ExpectBox(hero->getBoundingBox(), 170, 100, 280, 200);
  hero->setVisible(false);
  ExpectBox(hero->getBoundingBox(), 170, 100, 280, 200);
  hero->setScaleX(-1);
  ExpectBox(hero->getBoundingBox(), 120, 100, 230, 200);

  // Not in a scene, so it is stepped by hand; the arm has turned a quarter counter-clockwise and points up.
  hero->setScaleX(1);
  hero->update(1);
  ExpectBox(hero->getBoundingBox(), 170, 100, 230, 230);
}

TEST_F(SkeletonNodeTest, AnEffectShowsNothingBeforeItsFirstAnimation) {
  auto* effect = SkeletonAnimation::create("fixture/effect.json", "fixture/parts.atlas");
  effect->setPosition(50, 60);
  EXPECT_TRUE(effect->isEffect());
  EXPECT_TRUE(Draw(effect).empty());
  EXPECT_EQ(effect->getBoundingBox(), Rect(50, 60, 0, 0));
  effect->setAnimation(0, "turn", false);
  EXPECT_FALSE(Draw(effect).empty());
  ExpectBox(effect->getBoundingBox(), 0, 80, 100, 140);  // the body lies on its side
  effect->clearTracks();
  EXPECT_TRUE(Draw(effect).empty());
}

TEST_F(SkeletonNodeTest, ASkinReplacesItsAttachmentsAndTheDefaultSkinFillsIn) {
  auto* hero = SkeletonAnimation::create("fixture/hero.json", "fixture/parts.atlas");
  EXPECT_TRUE(hero->setSkin("red"));
  EXPECT_EQ(hero->getSkinName(), "red");
  ExpectBox(hero->getBoundingBox(), -40, 0, 40, 100);  // the red body is wider
  EXPECT_EQ(Draw(hero).size(), 2u) << "the glow still comes from the default skin";

  EXPECT_FALSE(hero->setSkin("blue"));
  EXPECT_EQ(hero->getSkinName(), "red");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "fixture/hero.json: no skin \"blue\"");

  EXPECT_TRUE(hero->setSkin(""));
  ExpectBox(hero->getBoundingBox(), -30, 0, 30, 100);
}

TEST_F(SkeletonNodeTest, SlotsBlendTheirOwnWayUnlessTheNodeIsAdditive) {
  auto* hero = SkeletonAnimation::create("fixture/hero.json", "fixture/parts.atlas");
  hero->setAnimation(0, "wave", false);
  auto calls = Draw(hero);
  ASSERT_EQ(calls.size(), 3u);  // body, glow, arm: the blending changes twice
  EXPECT_EQ(calls[0].blend, BlendMode::kNormal);
  EXPECT_EQ(calls[1].blend, BlendMode::kAdditive);
  EXPECT_EQ(calls[2].blend, BlendMode::kNormal);

  hero->setBlendMode(BlendMode::kAdditive);
  calls = Draw(hero);
  ASSERT_EQ(calls.size(), 1u) << "one texture, one blending: one batch";
  EXPECT_EQ(calls[0].blend, BlendMode::kAdditive);
  EXPECT_EQ(calls[0].quads, 3u);
}

// A parent that draws the glows of its children of z 1 last: the glows over each skeleton's art wait for all the art
// of that z and go out as one batch; a glow under art, one inside a clip and those of another z stay in place.
TEST_F(SkeletonNodeTest, GlowsOverTheArtOfOneZWaitForAllItsArt) {
  auto* layer = engine::Node::create();
  layer->setGlowsLastAt(1);
  auto add = [&](engine::Node* parent, int z) {
    auto* hero = SkeletonAnimation::create("fixture/hero.json", "fixture/parts.atlas");
    parent->addChild(hero, z);
    return hero;
  };
  add(layer, 2);  // drawn last whatever its insertion: z orders first
  for (int i = 0; i < 3; ++i) add(layer, 1);
  add(layer, 1)->setAnimation(0, "wave", false);  // its arm covers its glow
  auto* clip = engine::ClippingNode::create();
  clip->setClippingRect({-100, -100, 200, 200});
  layer->addChild(clip, 1);
  add(clip, 0);

  struct Step {
    BlendMode blend;
    size_t quads;
    bool operator==(const Step&) const = default;
  };
  std::vector<Step> steps;
  for (const auto& call : Draw(layer)) steps.push_back({call.blend, call.quads});
  constexpr BlendMode N = BlendMode::kNormal, A = BlendMode::kAdditive;
  const std::vector<Step> expected = {{N, 1}, {N, 1}, {N, 1},  // three bodies
                                      {N, 1}, {A, 1}, {N, 1},  // the waving one: body, glow, arm
                                      {N, 1}, {A, 1},          // in the clip
                                      {A, 3},                  // the three glows together, before the next z
                                      {N, 1}, {A, 1}};         // z 2 draws as usual
  EXPECT_EQ(steps, expected);

  layer->clearGlowsLast();
  EXPECT_EQ(Draw(layer).size(), 13u) << "each glow in place again";
}

// Pick-ups with a halo under their art and a sparkle over it: with the parent's passes, all the halos of that z go
// first, then all the art, then all the sparkles, where each pick-up alone would switch blending three times. One
// inside a clip keeps its own order.
TEST_F(SkeletonNodeTest, GlowsUnderTheArtOfOneZGoBeforeAllItsArt) {
  Write("fixture/pickup.json", R"({"bones": [{"name": "root"}],
    "slots": [{"name": "halo", "bone": "root", "attachment": "glow", "blend": "additive"},
              {"name": "body", "bone": "root", "attachment": "body"},
              {"name": "sparkle", "bone": "root", "attachment": "glow", "blend": "additive"}],
    "skins": {"default": {"halo": {"glow": {"width": 60, "height": 60}}, "body": {"body": {"width": 40, "height": 40}},
                          "sparkle": {"glow": {"width": 20, "height": 20}}}}})");
  auto* layer = engine::Node::create();
  layer->setGlowsLastAt(1);
  for (int i = 0; i < 3; ++i)
    layer->addChild(SkeletonAnimation::create("fixture/pickup.json", "fixture/parts.atlas"), 1);
  auto* clip = engine::ClippingNode::create();
  clip->setClippingRect({-100, -100, 200, 200});
  clip->addChild(SkeletonAnimation::create("fixture/pickup.json", "fixture/parts.atlas"));
  layer->addChild(clip, 1);

  struct Step {
    BlendMode blend;
    size_t quads;
    bool operator==(const Step&) const = default;
  };
  auto steps = [&] {
    std::vector<Step> out;
    for (const auto& call : Draw(layer)) out.push_back({call.blend, call.quads});
    return out;
  };
  constexpr BlendMode N = BlendMode::kNormal, A = BlendMode::kAdditive;
  // The bodies come one call each here, but in a row of one texture and blending: one batch for a renderer.
  EXPECT_EQ(steps(), (std::vector<Step>{{A, 3}, {N, 1}, {N, 1}, {N, 1}, {A, 1}, {N, 1}, {A, 1}, {A, 3}}));
  // The halo comes before the body it lies under, and the sparkle after it.
  const auto calls = Draw(layer);
  EXPECT_FLOAT_EQ(calls[0].vertices[0].position.x, -30);
  EXPECT_FLOAT_EQ(calls.back().vertices[0].position.x, -10);

  layer->clearGlowsLast();
  EXPECT_EQ(steps().size(), 12u) << "each glow in place again";
}

TEST_F(SkeletonNodeTest, AGlowPassDrawsOneCallForEachTextureWhateverTheOrder) {
  const engine::Texture first(4, 4), second(4, 4);
  const std::vector<engine::Vertex> quad(4);
  const std::vector<int> indices = {0, 1, 2, 2, 3, 0};
  engine::GlowPass pass;
  for (const engine::Texture* texture : {&first, &second, &first, &first, &second}) pass.Add(texture, quad, indices);
  CapturingRenderer capture;
  pass.Release(capture);
  ASSERT_EQ(capture.calls.size(), 2u);
  EXPECT_EQ(capture.calls[0].texture, &first);
  EXPECT_EQ(capture.calls[0].quads, 3u);
  EXPECT_EQ(capture.calls[1].quads, 2u);
  EXPECT_TRUE(pass.empty());
}

TEST_F(SkeletonNodeTest, TintAndOpacityReachTheSkeletonButNotItsChildren) {
  auto* hero = SkeletonAnimation::create("fixture/hero.json", "fixture/parts.atlas");
  auto* child = SkeletonAnimation::create("fixture/hero.json", "fixture/parts.atlas");
  hero->addChild(child);
  hero->setColor({255, 0, 0});
  hero->setOpacity(128);
  const auto calls = Draw(hero);
  ASSERT_EQ(calls.size(), 4u);
  const engine::Color4B body = calls[0].vertices[0].color, glow = calls[1].vertices[0].color;
  EXPECT_EQ(body, (engine::Color4B{255, 0, 0, 128}));
  EXPECT_EQ(glow.a, 64);  // the slot's own half alpha times the node's
  EXPECT_EQ(calls[2].vertices[0].color, (engine::Color4B{255, 255, 255, 255}));

  // A colour key tints the slot.
  child->setAnimation(0, "dim", false);
  EXPECT_EQ(Draw(child)[0].vertices[0].color, (engine::Color4B{255, 0, 0, 64}));
}

TEST_F(SkeletonNodeTest, EachFileIsReadOnceAndShared) {
  auto* first = SkeletonAnimation::create("fixture/hero.json", "fixture/parts.atlas");
  Remove("fixture/hero.json");
  auto* second = SkeletonAnimation::create("fixture/hero.json", "fixture/parts.atlas");
  ASSERT_NE(first->getSkeletonData(), nullptr);
  EXPECT_EQ(first->getSkeletonData(), second->getSkeletonData());
  EXPECT_TRUE(faults.empty());
}

TEST_F(SkeletonNodeTest, MissingAnimationsAreReportedByFileAndName) {
  auto* hero = SkeletonAnimation::create("fixture/hero.json", "fixture/parts.atlas");
  EXPECT_EQ(hero->setAnimation(0, "fly", true), nullptr);
  EXPECT_EQ(hero->addAnimation(1, "swim", true, 0), nullptr);
  EXPECT_EQ(hero->setAnimation(0, "", true), nullptr);  // some effects name none: nothing to report
  EXPECT_EQ(hero->getCurrent(0), nullptr);
  EXPECT_EQ(faults, (std::vector<std::string>{"fixture/hero.json: no animation \"fly\"",
                                              "fixture/hero.json: no animation \"swim\""}));
  EXPECT_EQ(hero->findAnimation("walk")->duration, 1);
  EXPECT_EQ(hero->findAnimation("fly"), nullptr);
}

TEST_F(SkeletonNodeTest, FaultyFilesAreReportedAndGiveANodeThatShowsNothing) {
  struct Case {
    const char* what;
    std::string skeleton;  // written as fixture/bad.json, or absent when empty
    const char* fault;     // the start of the report
  };
  const std::vector<Case> cases = {
      {"missing", "", "fixture/bad.json: no such skeleton"},
      {"not JSON", "{\"bones\": [", "fixture/bad.json: not JSON"},
      {"no bones", R"({"slots": []})", "fixture/bad.json: no bones"},
      {"slot on an unknown bone", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "hip"}]})",
       "fixture/bad.json: slot s is on an unknown bone \"hip\""},
      {"parent listed later", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
       "fixture/bad.json: bone a comes before its parent b"},
      {"bad colour", R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "color": "red"}]})",
       "fixture/bad.json: colour \"red\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SkeletonData::ClearCache();
    faults.clear();
    Remove("fixture/bad.json");
    if (!c.skeleton.empty()) Write("fixture/bad.json", c.skeleton);
    auto* node = SkeletonAnimation::create("fixture/bad.json", "fixture/parts.atlas");
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
    EXPECT_EQ(node->setAnimation(0, "walk", true), nullptr);
    EXPECT_FALSE(node->setSkin("red"));
    node->update(1);
    EXPECT_TRUE(Draw(node).empty());
    EXPECT_EQ(node->getBoundingBox().size, engine::Size());
    EXPECT_EQ(faults.size(), 1u) << "the file is reported once, not every call";
  }
}

TEST_F(SkeletonNodeTest, AMissingAtlasStillLeavesTheBoxes) {
  auto* hero = SkeletonAnimation::create("fixture/hero.json", "fixture/none.atlas");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "fixture/none.atlas: no such sprite sheet");
  EXPECT_TRUE(Draw(hero).empty());
  ExpectBox(hero->getBoundingBox(), -30, 0, 30, 100);
}

}  // namespace
