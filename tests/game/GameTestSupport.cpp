/*
 * Registers the component types in one joined list and collects error lines from the engine log.
 * Registration runs once however often it is requested, so fixtures may ask for it again.
 */
#include "GameTestSupport.h"

#include "bridge/BridgeComponents.h"
#include "ecs/EcsComponents.h"
#include "ecs/TypeManager.h"
#include "entityenum/EnumComponents.h"
#include "game/GameComponents.h"

namespace GameTest {

void RegisterTypes() {
    static const bool registered = [] {
        using namespace Tavro;
        Ecs::TypeManager::Register(
            Ecs::ConcatTypeLists<Ecs::EcsComponents, EcsOrvex::BridgeComponents,
                                 EntityEnum::EntityEnumComponents, Game::GameComponents>{});
        return true;
    }();
    (void)registered;
}

namespace {
// Static initialisation already registers the types, so a suite that never calls the function has
// them too.
const bool registeredAtStart = (RegisterTypes(), true);
}  // namespace

ErrorLog::ErrorLog() {
    // The callback captures this, so the recorder must stay in place until its destructor
    // unsubscribes.
    token_ = Engine::Log::Subscribe([this](const std::string& message, const std::string&, Engine::LogType type) {
        if (type == Engine::LogType::Error) lines.push_back(message);
    });
}

ErrorLog::~ErrorLog() { Engine::Log::Unsubscribe(token_); }

}  // namespace GameTest
