#pragma once
// Forward declarations of the engine's maths types (namespace Engine).

namespace Engine {

struct Vector2;
struct Vector2Int;
struct Vector3;
struct Vector3Int;
struct Vector4;
struct Quaternion;
struct Matrix4x4;
struct Color;
struct Rect;
struct Bounds;
struct Plane;
struct Ray;
class Random;

}  // namespace Engine
