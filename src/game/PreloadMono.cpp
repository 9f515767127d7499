#include "game/PreloadMono.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Time.h"
#include "engine/render/Graphics.h"
#include "game/CustomSceneManager.h"
#include "services/ServiceProvider.h"

namespace Game {

namespace {

bool ContainsIgnoringCase(std::string text, std::string_view part) {
    // Plain ASCII folding: device names are not localised.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.find(part) != std::string::npos;
}

}  // namespace

void PreloadMono::Awake() {
    Engine::Application::SetTargetFrameRate(60);
    if (ContainsIgnoringCase(Engine::Device::GraphicsName(), "powervr")) Engine::Graphics::SetMsaaSamples(0);
    Tavro::Services::ServiceProvider::LoadServices();
}

void PreloadMono::Start() { StartCoroutine(LoadAfterDelay()); }

Engine::Enumerator PreloadMono::LoadAfterDelay() {
    // Counted upwards: a countdown by 0.1 s frames leaves a rounding residue and waits one frame too many.
    float waited = 0.0f;
    while (waited < 0.5f) {
        co_yield Engine::Yield::Frame;
        waited += Engine::Time::Delta();
    }
    CustomSceneManager::LoadLastUnlockedLevel();
}

}  // namespace Game
