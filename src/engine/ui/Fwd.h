/*
 * Declares the UI layer's types by name, so that a header using them just through pointers or
 * references need not include their definitions; code that calls their members or needs their size
 * must still include the defining header.
 */
#pragma once
// Forward declarations of the UI layer.

namespace Engine {
struct CameraView;
struct PointerEventData;
struct UiDrawCommand;
struct RectOffset;
class RectMath;
class CanvasCamera;
class ICameraView;
class Canvas;
class CanvasScaler;
class UIRaycaster;
class Graphic;
class Image;
class Text;
class Button;
class Toggle;
class ScrollView;
class LayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class VerticalLayoutGroup;
class HorizontalLayoutGroup;
class GridLayoutGroup;
class FitToContent;
class LayoutRebuilder;
class UIEvents;
class UiDrawList;
class UiRenderer;
class IPointerDownHandler;
class IPointerUpHandler;
class IPointerClickHandler;
class IBeginDragHandler;
class IDragHandler;
class IEndDragHandler;
}  // namespace Engine
