/*
 * Guards the constant tables against drifting away from the engine. Animator hashes, layer indices
 * and shader property ids are recomputed from their names through the engine's own lookups and
 * compared with the stored constants. The colour list has no engine counterpart, so its size and
 * two of its positions are pinned instead.
 */
#include <cstdint>
#include <set>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/Layers.h"
#include "engine/animation/Animator.h"
#include "engine/render/Shader.h"
#include "game/AnimC.h"
#include "game/LayerC.h"
#include "game/ObjectiveType.h"
#include "game/ShaderC.h"

namespace {

// One row pairs a stored hash and a stored name with the path written out as a literal, so a
// mistake in the table cannot confirm itself.
struct StateCase {
    std::int32_t hash;
    std::string_view name;
    std::string_view path;
};

TEST(TablesTest, AnimatorStateEntriesHashTheirFullPath) {
    using H = AnimC::StateHash;
    using N = AnimC::StateName;
    const StateCase cases[] = {
        {H::Base_Layer_ArrowIdle, N::Base_Layer_ArrowIdle, "Base Layer.ArrowIdle"},
        {H::Base_Layer_ArrowBegin, N::Base_Layer_ArrowBegin, "Base Layer.ArrowBegin"},
        {H::Base_Layer_ArrowTest, N::Base_Layer_ArrowTest, "Base Layer.ArrowTest"},
        {H::Base_Layer_ArrowGetBack, N::Base_Layer_ArrowGetBack, "Base Layer.ArrowGetBack"},
        {H::Base_Layer_New_State, N::Base_Layer_New_State, "Base Layer.New State"},
        {H::Base_Layer_CollectedCube, N::Base_Layer_CollectedCube, "Base Layer.CollectedCube"},
        {H::Base_Layer_SelectCube, N::Base_Layer_SelectCube, "Base Layer.SelectCube"},
        {H::Base_Layer_New_Animation, N::Base_Layer_New_Animation, "Base Layer.New Animation"},
        {H::Base_Layer_CubeDestroy, N::Base_Layer_CubeDestroy, "Base Layer.CubeDestroy"},
        {H::Base_Layer_LevelComplete, N::Base_Layer_LevelComplete, "Base Layer.LevelComplete"},
        {H::Base_Layer_LevelFailedReveal, N::Base_Layer_LevelFailedReveal, "Base Layer.LevelFailedReveal"},
        {H::Base_Layer_SettingsReveal, N::Base_Layer_SettingsReveal, "Base Layer.SettingsReveal"},
        {H::Base_Layer_Empty, N::Base_Layer_Empty, "Base Layer.Empty"},
        {H::Base_Layer_SettingsHide, N::Base_Layer_SettingsHide, "Base Layer.SettingsHide"},
        {H::Base_Layer_Idle_02, N::Base_Layer_Idle_02, "Base Layer.Idle_02"},
        {H::Base_Layer_Idle_01, N::Base_Layer_Idle_01, "Base Layer.Idle_01"},
        {H::Base_Layer_Running, N::Base_Layer_Running, "Base Layer.Running"},
        {H::Base_Layer_Attack, N::Base_Layer_Attack, "Base Layer.Attack"},
    };
    for (const StateCase& c : cases) {
        EXPECT_EQ(c.name, c.path);
        // The hash is taken from the literal path and not from the table's name, which keeps the
        // two checks independent.
        EXPECT_EQ(c.hash, Engine::Animator::Hash(c.path)) << c.path;
    }
    // Hashing the state name without its layer gives another number, so callers have to use the
    // full path.
    EXPECT_NE(H::Base_Layer_SettingsHide, Engine::Animator::Hash("SettingsHide"));
}

TEST(TablesTest, LayerEntriesAreTheEngineIndicesOfTheirNames) {
    const std::pair<int, std::string_view> cases[] = {
        {LayerC::DefaultLayer, LayerC::Default},
        {LayerC::TransparentFXLayer, LayerC::TransparentFX},
        {LayerC::Ignore_RaycastLayer, LayerC::Ignore_Raycast},
        {LayerC::PlayerLayer, LayerC::Player},
        {LayerC::WaterLayer, LayerC::Water},
        {LayerC::UILayer, LayerC::UI},
        {LayerC::PlayerListenerLayer, LayerC::PlayerListener},
        {LayerC::ItemLayer, LayerC::Item},
        {LayerC::CubeLayer, LayerC::Cube},
    };
    for (const auto& [index, name] : cases) {
        // Checked on its own, because the equality below would also hold if both sides were the
        // same negative number.
        EXPECT_GE(index, 0) << name;
        EXPECT_EQ(index, Engine::Layers::IndexOf(name)) << name;
    }
    // The identifier has an underscore where the layer name has a space. A lookup by name needs
    // the spelling with the space.
    EXPECT_EQ(std::string_view(LayerC::Ignore_Raycast), "Ignore Raycast");
}

TEST(TablesTest, ShaderEntriesAreThePropertyIdsOfTheUnderscoredNames) {
    EXPECT_EQ(ShaderC::MainTex_Texture, Engine::Shader::PropertyId("_MainTex"));
    // The last part of the constant's name is not part of the property: Color_Outside_Color stands
    // for "_Color_Outside".
    EXPECT_EQ(ShaderC::Color_Outside_Color, Engine::Shader::PropertyId("_Color_Outside"));
    EXPECT_EQ(ShaderC::UseUIAlphaClip_Float, Engine::Shader::PropertyId("_UseUIAlphaClip"));
    // A set drops duplicates, so a size of 3 means that the three ids differ.
    const std::set<int> distinct{ShaderC::MainTex_Texture, ShaderC::Color_Color, ShaderC::Cube_Texture};
    EXPECT_EQ(distinct.size(), 3u);
}

TEST(TablesTest, ColourVocabulary) {
    // An ASSERT, so that the indexing below cannot run past the end of a shorter list.
    ASSERT_EQ(ObjectiveType::Values.size(), 7u);
    EXPECT_EQ(ObjectiveType::Values[3], "Purple");
    EXPECT_EQ(ObjectiveType::Values[6], ObjectiveType::Pink);
}

}  // namespace
