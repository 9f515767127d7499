#pragma once
// NotificationManager: short messages shown in boxes at the top right of the screen for a given time.

#include <string>
#include <string_view>
#include <vector>

#include "core/IMGUIScaler.h"
#include "core/NotificationWindow.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/SceneComponent.h"

namespace Tavro::Notification {

/// The overlay, on the kept object "NotificationManager" made on first use. It draws through its own GUI host
/// "OnGUIHelper - Notification" (reference 350 x 700, kept across loads). Main thread only.
class NotificationManager : public Engine::SceneComponent {
public:
    /// Vertical gap between two boxes.
    static constexpr float NotificationTabHeight = 1.0f;
    /// Code points per line.
    static constexpr int LineLength = 30;

    static inline Engine::Ref<NotificationManager> instance;

    Engine::Ref<Core::IMGUIScaler> scaler;
    /// Newest first.
    std::vector<NotificationWindow> notificationWindows;

    /// The manager, made on first use. Borrowed, owned by its object.
    static NotificationManager& Instance();
    /// Shows `message` for `time` seconds in a box of 20 units per line, 10 per character on one line, else 300.
    static void AddNotification(std::string_view message, float time);
    /// The message with a line break after every 30 code points of UTF-8 (none after the last line); codePoints
    /// receives the message's length in code points. A byte outside a well-formed sequence counts as one.
    [[nodiscard]] static std::string BreakLines(std::string_view message, int& codePoints);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Draw();
};

}  // namespace Tavro::Notification

ENGINE_COMPONENT(Tavro::Notification::NotificationManager, "NotificationManager", 0, Engine::ComponentFlags::Single);
