#pragma once
// LevelAnalytics: the level flow's analytics events.

namespace Game {

class LevelAnalytics {
public:
    LevelAnalytics() = delete;

    /// Sends `eventName` with CustomSceneManager::CurrentLevelNo through the analytics service (the shared
    /// parameter map is refilled). Nothing when no analytics service is loaded.
    static void Send(const char* eventName);
};

}  // namespace Game
