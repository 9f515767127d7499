/*
 * Lets a header name these types in pointers, references and function declarations without
 * including their definitions; creating one or using its members still needs the full header.
 */
#pragma once
// Forward declarations of the UI kit (namespace Tavro::UI).

namespace Tavro::UI {

// The struct or class keyword follows the definition, as with CurrencyDataComp and CanvasMono,
// since some compilers warn about a mismatch.
struct UIStateComp;
struct UIStateChangedComp;
struct ClickedComp;
struct ToggleChangedComp;
struct ShowLaterComp;
struct SpawnerButtonComp;
struct ButtonComp;
struct ToggleButtonComp;
struct SelectionGroupComp;
struct PageButtonComp;
struct ImageComp;
struct ImageSpriteSwapperComp;
struct GameObjectActiveToggleComp;
struct TextComp;
struct CurrencyDataComp;
struct CurrencyReferenceComp;
struct CurrencySpawnerComp;

class UIState;
class UISystem;
class SelectionGroupSystem;
class ImageSystem;
class MiscSystem;
class CurrencyUISystem;
class ButtonMono;
class CanvasMono;
class CameraCanvasTransform;
class UIMath;
class UICurvedMovementInterpolation;

}  // namespace Tavro::UI
