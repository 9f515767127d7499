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
