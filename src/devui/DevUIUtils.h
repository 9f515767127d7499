#pragma once
// Helpers over the console.

namespace Tavro::DevelopmentUI {

class DevUIUtils {
public:
    /// Adds "Main", "Performance", "Scene" and "Logs" to the console (made on first use), keeping any tab of
    /// those names that exists already, with its state.
    static void AddDefaultTabs();
};

}  // namespace Tavro::DevelopmentUI
