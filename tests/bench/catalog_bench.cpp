// The treasure catalogue's cost: building its 708 cells (the popup must open in under 100 ms) and one frame of it
// while it scrolls (under 1/60 s for full frame rate). Run by hand: build-dev/catalog_bench.
#include <benchmark/benchmark.h>

#include "engine/app/director.h"
#include "engine/files/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_reader.h"
#include "game/collection/artifact_catalog.h"
#include "game/model/artifact_mgr.h"

namespace {

// A running scene and the package, once for the program.
engine::Scene* Stage() {
  static engine::RecordingRenderer renderer;
  static engine::Scene* scene = [] {
    engine::FileUtils::getInstance()->addSearchPath(TORVIKAN_PACKAGE_DIR);
    engine::Director::Reset();
    engine::Director::getInstance()->setRenderer(&renderer);
    // After the reset, which forgets the sprite frames, so that the cells draw the theme's frames as in the game.
    engine::LayoutReader::loadTheme();
    auto* made = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(made);
    engine::Director::getInstance()->Step();
    game::ArtifactMgr::GetInstance()->LoadIconSheets();
    return made;
  }();
  return scene;
}

void BM_CatalogueOpens(benchmark::State& state) {
  engine::Scene* scene = Stage();
  for (auto _ : state) {
    game::ArtifactCatalog* catalog = game::ArtifactCatalog::create();
    scene->addChild(catalog);
    engine::Director::getInstance()->Step();  // and its first frame
    state.PauseTiming();
    catalog->removeFromParent();
    engine::Director::getInstance()->Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CatalogueOpens)->Unit(benchmark::kMillisecond);

void BM_CatalogueScrollFrame(benchmark::State& state) {
  engine::Scene* scene = Stage();
  game::ArtifactCatalog* catalog = game::ArtifactCatalog::create();
  scene->addChild(catalog);
  engine::Director::getInstance()->Step();
  game::RScrollViewController* list = catalog->List();
  const float low = list->getMinContainerOffset().y;
  float y = low;
  float step = 37;
  for (auto _ : state) {
    y += step;
    if (y > 0 || y < low) step = -step;
    list->setScrollViewContainerOffset({0, y});
    engine::Director::getInstance()->Step();
  }
  catalog->removeFromParent();
}
BENCHMARK(BM_CatalogueScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
