/*
 * Keeps the two console flags in the stored settings as 1 or 0 and tests typed access codes
 * against the build's settings. Encrypt reads those settings on every call, while IsAccessCode
 * builds one check object on first use and keeps it until ResetForTests drops it.
 */
#include "devui/DevUIAccess.h"

#include <memory>

#include "base/Errors.h"
#include "devui/AccessCheck.h"
#include "devui/BuildSettings.h"
#include "engine/Application.h"
#include "engine/StoredSettings.h"

namespace Tavro::DevelopmentUI {
namespace {

std::unique_ptr<AccessCodeCheck>& Check() {
    static std::unique_ptr<AccessCodeCheck> check;
    return check;
}

}  // namespace

bool DevUIAccess::Visible() { return Engine::StoredSettings::GetInt(kVisibleKey, 0) == 1; }
void DevUIAccess::SetVisible(bool visible) { Engine::StoredSettings::SetInt(kVisibleKey, visible ? 1 : 0); }

bool DevUIAccess::LoggedIn() {
    // The editor test comes first, so a stored 0 cannot lock the console there.
    return Engine::Application::IsEditor() || Engine::StoredSettings::GetInt(kLoggedInKey, 0) == 1;
}
void DevUIAccess::SetLoggedIn(bool loggedIn) { Engine::StoredSettings::SetInt(kLoggedInKey, loggedIn ? 1 : 0); }

std::string DevUIAccess::Encrypt(std::string_view clearText) {
    const DevUIBuildSettings& settings = BuildSettings::Get();
    // One empty value is enough to refuse, since the transform takes both.
    if (settings.accessPassPhrase.empty() || settings.accessSalt.empty())
        throw InvalidOperationError("This build has no access pass phrase and salt (see local.settings.json)");
    return AccessCheck::Encrypt(clearText, settings.accessPassPhrase, settings.accessSalt);
}

bool DevUIAccess::IsAccessCode(std::string_view typed) {
    auto& check = Check();
    // Later calls reuse this object, which lets it remember the previous text between calls.
    if (!check) {
        const DevUIBuildSettings& s = BuildSettings::Get();
        check = std::make_unique<AccessCodeCheck>(s.accessPassPhrase, s.accessSalt, s.accessHash);
    }
    return check->Matches(typed);
}

void DevUIAccess::ResetForTests() { Check().reset(); }

}  // namespace Tavro::DevelopmentUI
