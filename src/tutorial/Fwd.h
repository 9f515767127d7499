#pragma once
// Forward declarations of the tutorial kit. The highlight types live outside any namespace.

struct HighlightUIComp;
struct Highlight;
struct HighlightPosSize;
class HighlightUISerialized;

namespace Tavro::Tutorial {
struct TutorialHandComp;
class TutorialHandSerialized;
class TutorialUtils;
}  // namespace Tavro::Tutorial

namespace Tavro::Tutorial {
class DragAndDropTutorial;
class TutorialDemo;
}  // namespace Tavro::Tutorial

namespace kq_tutorial_test {
class TapTutorial;
class SwipeTutorial;
}  // namespace kq_tutorial_test
