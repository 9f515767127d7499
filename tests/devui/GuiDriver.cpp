/*
 * Drives a headless GUI through the player's own frame steps. The constructor hooks the GUI host
 * into the player's Gui phase, so Frame and Tap only set the pointer and step the player.
 */
#include "GuiDriver.h"

#include "engine/Player.h"
#include "engine/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Gui.h"

namespace DevUITesting {

GuiDriver::GuiDriver(int screenWidth, int screenHeight, int passesPerFrame)
    : platform_(Engine::PlatformOptions{Engine::PlatformMode::Headless, screenWidth, screenHeight}),
      gui_(std::make_unique<Engine::GuiHost>(platform_)) {
    hook_ = Engine::Player::AddPhaseHook(Engine::FramePhase::Gui, 0, [this, passesPerFrame] {
        gui_->Frame(Engine::Time::UnscaledDelta(), [passesPerFrame](Engine::GuiHost& host) {
            for (int pass = 0; pass < passesPerFrame; ++pass)
                host.RunPass([] {
                    Engine::Player::RunOnGUI([] {
                        Engine::Gui::SetMatrix(Engine::Matrix4x4::identity);
                        Engine::Gui::SetColor(Engine::Color::white);
                    });
                });
        });
    });
}

GuiDriver::~GuiDriver() {
    // The hook uses gui_ through the captured this, so it must go before the host does.
    Engine::Player::RemovePhaseHook(hook_);
    gui_.reset();
}

void GuiDriver::Frame(float dt) {
    gui_->SetPointer(pointer_, false);
    Engine::Player::Step(dt);
}

void GuiDriver::Tap(Engine::Vector2 guiPoint, float dt) {
    // Kept in the member so that later Frame calls leave the pointer at the tapped point.
    pointer_ = guiPoint;
    gui_->SetPointer(pointer_, true);
    // Half the time for each step makes the tap last dt in all: 0.5 gives two steps of 0.25.
    Engine::Player::Step(dt / 2.0f);
    gui_->SetPointer(pointer_, false);
    Engine::Player::Step(dt / 2.0f);
}

void GuiDriver::Type(std::string_view text) { gui_->TypeText(text); }

}  // namespace DevUITesting
