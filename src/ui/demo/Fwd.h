#pragma once
// Forward declarations of the UI kit's demo scenes (namespace Tavro::UI).

namespace Tavro::UI {

class UIDemoController;

}  // namespace Tavro::UI
