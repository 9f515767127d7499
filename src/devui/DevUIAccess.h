#pragma once
// The console's stored flags and its access check with the build's settings.

#include <string>
#include <string_view>

namespace Tavro::DevelopmentUI {

/// What the console component and the log writer share. Main thread only.
class DevUIAccess {
public:
    static constexpr const char* kVisibleKey = "com.tavrogames.devuivisible";
    static constexpr const char* kLoggedInKey = "com.tavrogames.devuiloggedin";

    /// True when the stored flag is exactly 1.
    [[nodiscard]] static bool Visible();
    static void SetVisible(bool visible);
    /// Always true in the development mode; elsewhere true when the stored flag is exactly 1.
    [[nodiscard]] static bool LoggedIn();
    static void SetLoggedIn(bool loggedIn);

    /// The access transform with the build's pass phrase and salt. Throws InvalidOperationError when the build
    /// has none (there is nothing meaningful to compute).
    [[nodiscard]] static std::string Encrypt(std::string_view clearText);
    /// Whether `typed` is the access code of this build; false when the build has no access settings. The
    /// transform runs again only when the text differs from the previous call's.
    [[nodiscard]] static bool IsAccessCode(std::string_view typed);
    /// Drops the cached check, so changed build settings take effect.
    static void ResetForTests();
};

}  // namespace Tavro::DevelopmentUI
