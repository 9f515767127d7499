/*
 * Lets headers name rendering types by pointer or reference without their definitions; using
 * members needs the full header.
 */
#pragma once
// Forward declarations of the rendering types (namespace Engine).

namespace Engine {

class Mesh;
class Material;
class MaterialLibrary;
class Texture;
class Shader;
class BuiltinMeshes;
class Renderer;
class Graphics;
class ScreenCapture;
class Frustum;
class CameraMath;
class Camera;
class MeshFilter;
class MeshRenderer;
class Light;
class ParticleSystem;
class TrailRenderer;
class Gui;
class GuiLayout;
class GuiHost;
struct FrameImage;
struct Particle;
struct RenderView;
struct DirectionalLight;
struct DrawItem;
struct ParticleDot;
struct StripPoint;
struct RenderStats;
struct GuiLayoutOptions;
// Without a stated base the underlying type is int, which the definition must match.
enum class CameraClearFlags;
enum class ParticleSimulationSpace;

}  // namespace Engine
