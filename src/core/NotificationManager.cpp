/*
 * Keeps timed messages in a list and draws them as a stack of boxes. AddNotification breaks the
 * text, sizes the box and puts it at the front of the list; Update ages the entries and removes
 * expired ones; Draw, called from the GUI host that Awake creates, places and paints what is left.
 * Instance supplies the manager that holds the list.
 */
#include "core/NotificationManager.h"

#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/Gui.h"

namespace Tavro::Notification {
namespace {

/// Bytes of the UTF-8 sequence that starts at `text[at]`; 1 for a stray or truncated byte.
std::size_t SequenceLength(std::string_view text, std::size_t at) noexcept {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if ((lead & 0xE0u) == 0xC0u) length = 2;
    else if ((lead & 0xF0u) == 0xE0u) length = 3;
    else if ((lead & 0xF8u) == 0xF0u) length = 4;
    // Checked before the continuation bytes are read, so a lead byte at the end of the text causes
    // no read past it.
    if (at + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0u) != 0x80u) return 1;
    return length;
}

}  // namespace

NotificationManager& NotificationManager::Instance() {
    if (NotificationManager* existing = instance.Get()) return *existing;
    Engine::GameObject* object = Engine::GameObject::Create("NotificationManager");
    Engine::KeepAcrossLoads(object);
    instance = object->AddComponent<NotificationManager>();
    return *instance;
}

std::string NotificationManager::BreakLines(std::string_view message, int& codePoints) {
    std::string broken;
    broken.reserve(message.size() + message.size() / LineLength);
    codePoints = 0;
    for (std::size_t at = 0; at < message.size();) {
        // Breaking before code point 31, not after code point 30, leaves a message of exactly 30
        // without a trailing break.
        if (codePoints > 0 && codePoints % LineLength == 0) broken += '\n';
        const std::size_t length = SequenceLength(message, at);
        broken.append(message.substr(at, length));
        at += length;
        ++codePoints;
    }
    return broken;
}

void NotificationManager::AddNotification(std::string_view message, float time) {
    NotificationManager& manager = Instance();
    int codePoints = 0;
    NotificationWindow window;
    window.message = BreakLines(message, codePoints);
    // Rounds up: 31 code points give (31 + 29) / 30 = 2 lines, so a box 300 wide and 40 high.
    const int lines = (codePoints + LineLength - 1) / LineLength;
    const float width = lines == 1 ? 10.0f * static_cast<float>(codePoints) : 300.0f;
    window.rect = {0.0f, 0.0f, width, 20.0f * static_cast<float>(lines)};
    window.lifeTimer = Core::Timer(time);
    manager.notificationWindows.insert(manager.notificationWindows.begin(), std::move(window));
}

void NotificationManager::Awake() {
    Engine::Log::Info("[NotificationManager] Initialized");
    Engine::Ref<NotificationManager> self(this);
    // The host is a separate object, so the lambda holds a Ref and looks the manager up on each
    // call instead of keeping a raw pointer.
    Core::IMGUIScaler* host = Core::IMGUIScaler::Create("Notification", 350, 700, [self](int, int) {
        if (NotificationManager* manager = self.Get()) return manager->Draw();
        return false;
    });
    Engine::KeepAcrossLoads(host->gameObject());
    scaler = host;
}

void NotificationManager::Update() {
    const float dt = Engine::Time::Delta();
    for (std::size_t i = 0; i < notificationWindows.size();) {
        Core::Timer& timer = notificationWindows[i].lifeTimer;
        (void)timer.Update(dt);
        // After an erase the next window slides into slot i, so i advances only when nothing was
        // removed.
        if (timer.Done()) notificationWindows.erase(notificationWindows.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
    }
}

bool NotificationManager::Draw() {
    const float scale = scaler ? scaler->scale : 1.0f;
    // Dividing by the scale gives the right edge in reference units: 1400 pixels at scale 2 put it
    // at 700.
    const float right = static_cast<float>(Engine::Screen::Width()) / scale;
    float top = 0.0f;
    float previousHeight = 0.0f;
    for (std::size_t i = 0; i < notificationWindows.size(); ++i) {
        NotificationWindow& window = notificationWindows[i];
        if (i > 0) top += previousHeight / 2.0f + NotificationTabHeight + window.rect.height / 2.0f;
        window.rect = {right - window.rect.width, top, window.rect.width, window.rect.height};
        Engine::Gui::Box(window.rect, window.message);
        previousHeight = window.rect.height;
    }
    return false;
}

void NotificationManager::OnDestroy() {
    // Clears the shared reference only while it points here, so another manager's entry survives.
    if (instance.Get() == this) instance = nullptr;
}

}  // namespace Tavro::Notification
