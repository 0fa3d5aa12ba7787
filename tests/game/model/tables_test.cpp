// The compiled-in tables hold the values that the game's rules depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/model/tables/effects.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/meta.h"
#include "game/model/tables/play.h"
#include "game/model/tables/sounds.h"
#include "game/model/tables/texts.h"

namespace game {
namespace {

// Text ids are positions in the table, so one row put in or left out would shift the texts after
// it. The samples are spread over the table to catch that.
TEST(TextTable, HoldsTheFixedTexts) {
  struct Case {
    int id;
    std::string_view text;
  };
  const Case cases[] = {
      {0, "Access to device and external storage is required."},
      {text::kOk, "Ok"},
      {text::kCancel, "Cancel"},
      {3903, ""},
      {167, "Upgrade will succeed 100%."},
      {4032, "%.\nApplied automatically when checked"},
      {3549, "When attacking Boss "},
      {3550, "%.1f%% chance of inflicting 1.5x damage"},
      {text::kNotEnoughCoins, "You don't have enough Coins."},
      {4030, "Heal Potion"},
      {2893, "Queens Snake"},
      {49, "Friend Info"},
      {3328, "Eliminate 5 nearby enemies."},
  };
  for (const auto& c : cases) EXPECT_EQ(TextOf(c.id), c.text) << "text " << c.id;
  // Code refers to this text through the constant, so its value is checked as well as the wording
  // behind it.
  EXPECT_EQ(text::kOk, 706);
  // Empty rows such as 3903 are placeholders that keep later ids in place; a changed count shows
  // that a text was lost or filled in.
  EXPECT_EQ(std::count_if(std::begin(g_text_data), std::end(g_text_data), [](auto& t) { return t.eng.empty(); }), 69);
}

// Both ends are tried: -1 and the first id past the table. The result equals that of an empty row,
// so callers can't tell the two apart.
TEST(TextTable, OutsideIdsGiveTheEmptyText) {
  EXPECT_EQ(TextOf(-1), "");
  EXPECT_EQ(TextOf(kTextCount), "");
}

TEST(TextTable, MissionPiecesStandAtTheirIds) {
  for (int k = 0; k < kMissionTextCount; ++k) {
    // Each mission owns three texts in a row from 3903 on: mission 1 starts at 3906 and mission 3
    // at 3912.
    EXPECT_EQ(g_mission_text_data[k].text1, 3903 + 3 * k);
    EXPECT_EQ(g_mission_text_data[k].text3, 3905 + 3 * k);
  }
  EXPECT_EQ(TextOf(g_mission_text_data[1].text1), "Stage Clear");
  // This piece is a format: it takes a number, and its doubled percent sign prints as one.
  EXPECT_EQ(TextOf(g_mission_text_data[3].text2), "%d%% or more HP remaining");
  EXPECT_EQ(g_mission_text_data[17].kind2, MISSION_ARG_GRADE);
  EXPECT_EQ(g_mission_text_data[24].kind2, MISSION_ARG_WEAPON);
}

// Sounds, effects and map themes are found by position, so the tests sample rows near both ends
// and at places where the content changes.
TEST(SoundAndEffectTables, FilesStandAtTheirIds) {
  EXPECT_EQ(g_sound_data[0].file, "sound_music/vek_bgm_ti_01.mp3");
  EXPECT_EQ(g_sound_data[11].file, "sound_effect/vek_se_ui_03.mp3");
  // Two sound ids may share a file; they remain separate rows.
  EXPECT_EQ(g_sound_data[49].file, g_sound_data[32].file);
  EXPECT_EQ(g_sound_data[106].file, "sound_effect/cap_se_cv_176.mp3");
  // Music and effects meet between rows 8 and 9, so a shifted row would show up here.
  EXPECT_EQ(g_sound_data[8].kind, SOUND_MUSIC);
  EXPECT_EQ(g_sound_data[9].kind, SOUND_EFFECT);

  EXPECT_EQ(g_spine_effect_data[effect::kJumpPerfect].ani, "jump_perfect");
  EXPECT_EQ(g_spine_effect_data[131].json, "spine_creature/enemy_sword.json");
  EXPECT_EQ(g_spine_effect_data[344].ani, "dragon_07_a_jump");
  EXPECT_EQ(g_spine_effect_data[563].ani, "dragon_25_c_tap");
  EXPECT_TRUE(g_spine_effect_data[15].additive);
  // The look-up answers null on both sides of the table, so its result has to be tested before
  // use.
  EXPECT_EQ(FindSpineEffect(kSpineEffectCount), nullptr);
  EXPECT_EQ(FindSpineEffect(-1), nullptr);

  EXPECT_EQ(g_map_theme_data[1].layer_png[0], "maps/forest/bg_forest_01_n.png");
  EXPECT_EQ(g_map_theme_data[13].layer_png[2], "maps/desert/bg_desert_03_a.png");
  EXPECT_EQ(g_map_theme_data[9].reserved, 80);
  EXPECT_EQ(g_map_theme_data[10].enemy_effect[0], 152);
  EXPECT_EQ(g_map_theme_data[18].enemy_effect[11], 163);
}

TEST(StageTable, EveryStageHasItsShape) {
  // The codes 9, 18 and 21 are left out on purpose of the check: a stage that used one of them
  // would fail here.
  const std::set<int> used_codes = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 22, 23};
  int hidden = 0;
  for (const auto& s : g_stage_data) {
    SCOPED_TRACE(s.id);
    // The first mission has code 1 in both modes. Night mode is opened by the first mission flag
    // of a chapter's stages, so that slot must mean the same everywhere.
    EXPECT_EQ(s.missions[0].code, 1);
    EXPECT_EQ(s.master_missions[0].code, 1);
    for (const auto& m : s.missions) EXPECT_TRUE(used_codes.count(m.code));
    for (const auto& m : s.master_missions) EXPECT_TRUE(used_codes.count(m.code));
    if (s.stage_type == STAGE_TYPE_BOSS_BATTLE) {
      EXPECT_EQ(s.target, 1);
    }
    EXPECT_EQ(s.entry_cost, 0);
    EXPECT_EQ(s.chapter_open_kind, 1);
    EXPECT_EQ(s.jump_time, 700);
    // Chapter 1 is shorter, with 18 stages, and so has its boxes at 6, 12 and 16; the other
    // chapters have them at 8, 16 and 20.
    const bool box = s.chapter == 1 ? (s.stage == 6 || s.stage == 12 || s.stage == 16)
                                    : (s.stage == 8 || s.stage == 16 || s.stage == 20);
    EXPECT_EQ(s.box_flag, box ? 1 : 0);
    if (box) {
      // The chapter's last box pays 2 diamonds, the earlier ones 1: stage 16 pays 2 in chapter 1
      // but 1 in chapter 2.
      EXPECT_EQ(s.box_diamonds, s.stage == (s.chapter == 1 ? 16 : 20) ? 2 : 1);
    }
    if (s.hidden_kind != 0) {
      ++hidden;
      // Hidden stages lie behind the 20 regular ones, so they never meet a box stage.
      EXPECT_GE(s.stage, 21);
      EXPECT_GE(s.hidden_value, 800);
      EXPECT_LE(s.hidden_value, 2100);
    }
  }
  // A fixed total, so that a hidden stage which lost its kind would be noticed though it passes
  // the checks above.
  EXPECT_EQ(hidden, 12);
}

TEST(StageTable, FixedRowsAndLookups) {
  const auto& first = g_stage_data[0];
  EXPECT_EQ(first.stage_type, STAGE_TYPE_NORMAL);
  EXPECT_EQ(first.bg_speed, 600);
  EXPECT_EQ(first.stamina_drain, 270);
  EXPECT_EQ(first.master_stamina_drain, 200);
  EXPECT_EQ(first.map_file, "tiledmap/map_chapter1-1.tmx");
  EXPECT_EQ(first.master_map_file, "tiledmap/map_chapter1-1-master.tmx");
  EXPECT_EQ(g_stage_data[5].stage_type, STAGE_TYPE_BOSS_CHASE);
  EXPECT_EQ(g_stage_data[7].stage_type, STAGE_TYPE_JUMP_LIMIT);
  EXPECT_EQ(g_stage_data[7].target, 18);
  EXPECT_EQ(g_stage_data[7].master_target, 20);
  EXPECT_EQ(g_stage_data[8].stage_type, STAGE_TYPE_BOSS_BATTLE);
  EXPECT_EQ(g_stage_data[17].creature_id, 3);
  EXPECT_EQ(g_stage_data[17].boss_value_b, 700);
  EXPECT_EQ(g_stage_data[17].master_boss_value_b, 800);
  EXPECT_EQ(g_stage_data[38].hidden_kind, 2);
  EXPECT_EQ(g_stage_data[38].hidden_value, 800);

  // Stage ids count from 1 and rows from 0, so id 150 is row 149 and 151 is the first without a
  // row.
  EXPECT_EQ(FindStageRow(1), 0);
  EXPECT_EQ(FindStageRow(150), 149);
  EXPECT_EQ(FindStageRow(151), -1);
  // Endless rows lie three to a chapter: (6 - 1) x 3 + (3 - 1) = 17. Chapter 7 has none and gives
  // -1.
  EXPECT_EQ(EndlessStageRow(6, 3), 17);
  EXPECT_EQ(EndlessStageRow(7, 1), -1);
  EXPECT_EQ(g_endless_stage_data[17].map_file, "tiledmap/map_endless6-3.tmx");
  EXPECT_EQ(g_endless_stage_data[17].stage_type, STAGE_TYPE_ENDLESS);
  // The event dungeon depends on this 0, which leads to row 0 of the creature table.
  EXPECT_EQ(g_event_stage_data[0].creature_id, 0);
}

TEST(AbilityTable, CategoriesAndCaps) {
  struct Case {
    int id;
    int category;
  };
  const Case cases[] = {{1, 34},   {3, 28},  {9, 26},   {10, 1},   {20, 2},   {33, 4},  {81, 19},  {104, 6},
                        {113, 25}, {119, 5}, {132, 18}, {136, 32}, {142, 22}, {28, 31}, {112, 20}, {147, 28}};
  // Abilities are indexed by id, without a search, so a missing row would give later ids the wrong
  // category.
  for (const auto& c : cases) EXPECT_EQ(g_ability_data[c.id].category, c.category) << "ability " << c.id;
  // This maximum is the cap at which abilities of the same id stop adding up during a run.
  for (const auto& a : g_ability_data) EXPECT_EQ(a.maximum, 100.0f);
  // Prefix and suffix are neighbouring texts that are joined into one sentence, with the value
  // filled into the second.
  EXPECT_EQ(g_ability_data[1].prefix_text, 3549);
  EXPECT_EQ(g_ability_data[1].suffix_text, 3550);
  EXPECT_EQ(FindAbility(kAbilityCount), nullptr);
}

TEST(HeroTable, EveryHeroCanBeObtained) {
  EXPECT_EQ(g_hespin_data[0].attack_base, 100);
  EXPECT_EQ(g_hespin_data[0].attack_growth, 20);
  // Ten levels mean nine rises: 100 + 9 x 20 = 280 at the top.
  EXPECT_EQ(g_hespin_data[0].attack_base + 9 * g_hespin_data[0].attack_growth, 280);
  EXPECT_EQ(g_hespin_data[0].bonus_ability_id, 18);
  EXPECT_EQ(g_hespin_data[1].condition_type, 12);
  // Pairs of hero row and required value; the three rows share condition type 10 and differ in the
  // distance asked.
  const int distances[][2] = {{5, 1300}, {13, 3500}, {15, 4500}};
  for (const auto& [index, metres] : distances) {
    EXPECT_EQ(g_hespin_data[index].condition_type, 10);
    EXPECT_EQ(g_hespin_data[index].condition_value, metres);
  }
  EXPECT_EQ(g_hespin_data[15].rarity, 4);
  EXPECT_EQ(g_hespin_data[15].condition2_type, 8);

  // Condition types that no hero's first condition may use, or the hero could not be obtained.
  const std::set<int> never = {4, 8, 9, 14, 15};
  bool reaches_hidden = false;
  for (const auto& h : g_hespin_data) {
    SCOPED_TRACE(h.id);
    EXPECT_FALSE(never.count(h.condition_type));
    // A hero also needs an offer in the dragon tab, tied to it by sub_id.
    const auto* row = std::find_if(std::begin(g_shop_data), std::end(g_shop_data),
                                   [&](auto& s) { return s.tab_type == SHOP_TAP_DRAGON && s.sub_id == h.id; });
    EXPECT_NE(row, std::end(g_shop_data));
    if (h.rarity > 0) {
      // Rarities must have no gap: a hero of rarity 3 calls for one of rarity 2, and so on down to
      // 0.
      EXPECT_TRUE(std::any_of(std::begin(g_hespin_data), std::end(g_hespin_data),
                              [&](auto& other) { return other.rarity == h.rarity - 1; }));
    }
    // 2100 is the highest value a hidden stage may ask for. At least one hero without a second
    // condition has to reach it in both health and attack at the top level, so the results are
    // gathered with |= over the loop.
    if (h.condition2_type == 0)
      reaches_hidden |= h.hp_base + 9 * h.hp_growth >= 2100 && h.attack_base + 9 * h.attack_growth >= 2100;
  }
  EXPECT_TRUE(reaches_hidden);
}

TEST(ArtifactTable, FormsAndReferences) {
  EXPECT_EQ(FindArtifactRow(10000), 0);
  EXPECT_EQ(FindArtifactRow(30000), 1);
  EXPECT_EQ(FindArtifactRow(40000), 2);
  EXPECT_EQ(FindArtifactRow(10001), 3);
  EXPECT_EQ(FindArtifactRow(99999), -1);
  // Rows come in threes: base, evolved and great form. 10000 is followed by 30000 and 40000, so
  // the evolve step is 20000 and the great step 30000.
  for (int row = 0; row < kArtifactCount; row += 3) {
    const auto& base = g_artifact_data[row];
    EXPECT_EQ(base.evolve_id, base.id + kArtifactEvolveStep);
    EXPECT_EQ(g_artifact_data[row + 1].id, base.evolve_id);
    EXPECT_EQ(g_artifact_data[row + 2].id, base.id + kArtifactGreatStep);
    EXPECT_EQ(base.evolvable, 1);
    for (int id : base.material_ids) {
      // A material id of 0 marks an unused slot and has no row to look up.
      if (id != 0) {
        EXPECT_NE(FindMaterialRow(id), -1) << id;
      }
    }
  }
  for (const auto& family : g_stage_skip_artifact_data) {
    EXPECT_NE(FindArtifactRow(family[0]), -1);
    // The skip list names the evolved form next to the base, so evolving an artifact doesn't take
    // it off the list.
    EXPECT_EQ(family[1], family[0] + kArtifactEvolveStep);
  }
  for (const auto* table : {g_endless_gacha_content_data, g_gacha_content_data}) {
    // The tables have decayed to pointers in the loop above, so their length is no longer known
    // and the bound must be given; both have the same number of rows.
    for (int k = 0; k < kGachaContentCount; ++k) {
      const auto& c = table[k];
      // The goods type decides which table item_id refers to: 203 leads to artifacts and 6 to
      // materials. A dangling id would be a prize that can't be handed out.
      if (c.goods_type == 203) {
        EXPECT_NE(FindArtifactRow(c.item_id), -1) << c.item_id;
      }
      if (c.goods_type == 6) {
        EXPECT_NE(FindMaterialRow(c.item_id), -1) << c.item_id;
      }
    }
  }
  EXPECT_EQ(FindMaterialRow(20000), 0);
  EXPECT_EQ(FindMaterialRow(24028), kMaterialCount - 1);
}

TEST(ArtifactPrices, LevelAndRarityRows) {
  // Level 9 is the top, so there is no price for a further step, though the artifact can still be
  // sold.
  EXPECT_EQ(FindArtifactLevel(3, 9)->coin_price, 0);
  EXPECT_EQ(FindArtifactLevel(3, 9)->sell_price, 860);
  EXPECT_EQ(FindArtifactLevel(1, 4)->diamond_price, 8);
  EXPECT_EQ(FindArtifactLevel(2, 8)->decompose_yield, 162);
  EXPECT_EQ(FindArtifactLevel(4, 0), nullptr);
  EXPECT_EQ(FindMaterialRarity(6)->craft_cost, 8000);
  // Material rarities are not consecutive, as 6 exists and 4 doesn't, so they are searched by
  // value and can't serve as row numbers.
  EXPECT_EQ(FindMaterialRarity(4), nullptr);
  EXPECT_EQ(g_artifact_evolution_data[3].coin_price, 20000);
}

// Goods types are codes, not positions: type 100 stands in row 7 and type 7 in row 45. Indexing
// the table by type would pick the wrong goods.
TEST(GoodsTable, TypesFindTheirRows) {
  EXPECT_EQ(FindGoodsRow(7), 45);
  EXPECT_EQ(FindGoodsRow(100), 7);
  // Type 0 has a real row named "None", so a miss must be told by -1 and not by row 0.
  EXPECT_EQ(FindGoodsRow(0), 0);
  EXPECT_EQ(FindGoodsRow(12345), -1);
  EXPECT_EQ(g_goods_data[FindGoodsRow(3006)].icon, g_goods_data[FindGoodsRow(3010)].icon);
  EXPECT_EQ(TextOf(g_goods_data[FindGoodsRow(3008)].name_text), "Open Slot");
  EXPECT_EQ(TextOf(g_goods_data[0].name_text), "None");
}

TEST(AchievementTable, TypesStepsAndFixedRows) {
  const int fixed[][2] = {{1, 0}, {187, 39}, {251, 50}, {320, 64}};
  for (const auto& [id, type] : fixed) EXPECT_EQ(FindAchieve(id)->type, type) << id;
  EXPECT_EQ(FindAchieve(1)->target, 5);
  EXPECT_EQ(FindAchieve(187)->reward_amount, 200);
  EXPECT_EQ(TextOf(FindAchieve(320)->name_text), "Explorer");
  EXPECT_EQ(FindAchieve(325), nullptr);
  // The steps of a type form a chain, which needs exactly one start and one end. With no end or
  // two of them, the point where the type is finished would be unclear.
  for (int type = 0; type < kAchieveTypeCount; ++type) {
    int firsts = 0, lasts = 0;
    for (const auto& a : g_achieve_data) {
      if (a.type != type) continue;
      // The comparison adds 1 when true and 0 otherwise.
      firsts += a.step == 1;
      lasts += a.last_step;
    }
    EXPECT_EQ(firsts, 1) << type;
    EXPECT_EQ(lasts, 1) << type;
  }
}

TEST(ShopTable, FixedOffers) {
  struct Case {
    int id;
    int shop_type;
    int tab_type;
    int reward_type;
  };
  const Case cases[] = {{1, SHOP_TYPE_PLAY, SHOP_TAP_TICKET, 3001},
                        {13, SHOP_TYPE_PLAY, SHOP_TAP_DIAMOND, 1000},
                        {46, SHOP_TYPE_PLAY, SHOP_TAP_FAIRY_GACHA, 501},
                        {49, SHOP_TYPE_PLAY, SHOP_TAP_ARMOR_GACHA, 502},
                        {52, SHOP_TYPE_PLAY, SHOP_TAP_TREASURE_BOX, 503},
                        {63, SHOP_TYPE_ENDLESS, 0, 504},
                        {73, SHOP_TYPE_GEM, 0, 505},
                        {87, SHOP_TYPE_PLAY, SHOP_TAP_DIAMOND, 4001},
                        {88, SHOP_TYPE_PLAY, SHOP_TAP_TICKET, 3005},
                        {89, SHOP_TYPE_SALE_SLOT, 0, 3007},
                        {93, SHOP_TYPE_SALE_SLOT, 0, 3010},
                        {101, SHOP_TYPE_PLAY, SHOP_TAP_TREASURE_BOX, 503}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const auto* s = FindShop(c.id);
    // This one is fatal, because the lines below read through the pointer.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->id, c.id);
    EXPECT_EQ(s->shop_type, c.shop_type);
    EXPECT_EQ(s->tab_type, c.tab_type);
    EXPECT_EQ(s->reward_type, c.reward_type);
  }
  EXPECT_EQ(FindShop(85)->sub_id, 21);
  EXPECT_EQ(FindShop(52)->price, 1500);
  // Offers 52 and 101 give the same reward type in the same tab at different prices, so an offer
  // has to be identified by its id.
  EXPECT_EQ(FindShop(101)->price, 105);
  const int slot_prices[][2] = {{89, 10}, {91, 20}, {92, 30}, {93, 50}};
  for (const auto& [id, price] : slot_prices) EXPECT_EQ(FindShop(id)->price, price);
  for (const auto& [type, price] : {std::pair{SHOP_TYPE_REVIVE_DAY, 2}, std::pair{SHOP_TYPE_REVIVE_NIGHT, 5}}) {
    // The revive offers are found by their type, as their ids aren't fixed here. The capture is
    // written out because C++17 lambdas can't capture a structured binding by name alone.
    const auto* s = std::find_if(std::begin(g_shop_data), std::end(g_shop_data),
                                 [type = type](auto& r) { return r.shop_type == type; });
    ASSERT_NE(s, std::end(g_shop_data));
    EXPECT_EQ(s->price_type, PRICE_DIAMOND);
    EXPECT_EQ(s->price, price);
  }
  // Ids run from 1 to 101, so both neighbours of that range must give null.
  EXPECT_EQ(FindShop(0), nullptr);
  EXPECT_EQ(FindShop(102), nullptr);
}

// The bosses' lines (2857-2892) and the UI kit's own texts (49, 3328) are not the names of table rows.
TEST(TextTable, RowsKeepOffTheTextsOthersOwn) {
  // Ids whose wording belongs to someone else: a table row pointing at one of them would show a
  // boss's line or a UI label as its name.
  auto owned = [](int id) { return id == 49 || id == 3328 || (id >= 2857 && id <= 2892); };
  for (const auto& w : g_weapon_data) {
    EXPECT_FALSE(owned(w.name_text) || owned(w.desc_text)) << "weapon " << w.id;
    // Weapons carry their wording in the row as well as a text id, and the two copies must agree.
    EXPECT_EQ(TextOf(w.name_text), w.name) << "weapon " << w.id;
    EXPECT_EQ(TextOf(w.desc_text), w.desc) << "weapon " << w.id;
  }
  for (const auto& s : g_shop_data) EXPECT_FALSE(owned(s.name_text)) << "shop " << s.id;
  for (const auto& a : g_achieve_data) EXPECT_FALSE(owned(a.name_text) || owned(a.desc_text)) << "achievement " << a.id;
  EXPECT_EQ(TextOf(FindShop(6)->name_text), "80 Eggs");
  EXPECT_EQ(TextOf(FindAchieve(215)->desc_text), "Achieve Got'em 1000 times.");
  // A sample from the bosses' range shows that their lines still stand there and were not replaced
  // by a name.
  EXPECT_NE(TextOf(2857).find("dragon"), std::string_view::npos);
}

TEST(MetaTables, FixedRows) {
  EXPECT_EQ(g_user_level_data[0].exp_next, 110);
  EXPECT_EQ(g_user_level_data[0].exp_total, 110);
  EXPECT_EQ(g_user_level_data[1].exp_total, 340);
  // Starts at the second row because it reads the one before. The totals are running sums: 110 +
  // 230 = 340 for level 2.
  for (int row = 1; row < kUserLevelCount; ++row) {
    const auto& level = g_user_level_data[row];
    EXPECT_EQ(level.level, row + 1);
    // A lower bound keeps a level from costing nothing, which would let totals stand still.
    EXPECT_GE(level.exp_next, 20);
    EXPECT_EQ(level.exp_total, g_user_level_data[row - 1].exp_total + level.exp_next);
  }
  // Rewards lie two rows to a level, so level 12 starts at row (12 - 1) x 2 = 22 and its second
  // reward is in row 23.
  EXPECT_EQ(g_level_reward_data[22].amount, 1200);  // level 12 pays 1200 coins and a diamond
  EXPECT_EQ(g_level_reward_data[23].goods_type, 1);
  EXPECT_EQ(g_attendance_data[0].goods_type, 303);
  EXPECT_EQ(g_attendance_data[24].goods_type, 200);
  EXPECT_EQ(g_attendance_data[24].sub_id, 15);
  EXPECT_EQ(g_start_item_data[0].goods_type, 302);
  // The same 20 that the start item sum expects when the last item alone is chosen; the two must
  // change together.
  EXPECT_EQ(g_start_item_data[3].price, 20);
  EXPECT_EQ(g_explore_level_data[8].diamond_price, 500);
  EXPECT_EQ(g_explore_area_data[4].minutes, 720);
  EXPECT_EQ(g_endless_rank_reward_data[15].reward, 20);
  EXPECT_EQ(g_package_content_data[13].item_id, 12050);
  EXPECT_EQ(g_pop_tuto_data[7].stage, 16);
  EXPECT_EQ(g_pop_tuto_data[20].chapter, 0);
}

}  // namespace
}  // namespace game
