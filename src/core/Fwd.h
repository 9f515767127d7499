#pragma once
// Forward declarations of the core package.

namespace Tavro::Core {
template <class T>
class DynamicArray;
template <class TElement, class TPriority>
class PriorityQueue;
struct Timer;
class Routine;
class EasyCoroutine;
class LineMath;
struct PathWalker2D;
class PathMath2D;
class VectorMath;
struct FloatRange;
}  // namespace Tavro::Core
