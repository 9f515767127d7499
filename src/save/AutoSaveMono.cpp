/*
 * Passes the engine's focus, pause and quit notices on to SaveUtils::SaveAll, telling loss from
 * regain by the flag, and registers the component.
 */
#include "save/AutoSaveMono.h"

#include "engine/ComponentRegistry.h"

namespace Tavro::Save {

void SaveUtils::AutoSaveMono::OnFocus(bool focused) {
    if (!focused) SaveUtils::SaveAll();
}

void SaveUtils::AutoSaveMono::OnPause(bool paused) {
    if (paused) SaveUtils::SaveAll();
}

void SaveUtils::AutoSaveMono::OnQuit() { SaveUtils::SaveAll(); }

}  // namespace Tavro::Save

ENGINE_COMPONENT(Tavro::Save::SaveUtils::AutoSaveMono, "AutoSaveMono", 0, Engine::ComponentFlags::Single);
