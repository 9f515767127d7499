#pragma once
// Forward declarations of the rendering types (namespace Engine).

namespace Engine {

class Mesh;
class Material;
class Texture;
class Shader;
class Renderer;
class Graphics;
class ScreenCapture;
class Frustum;
class CameraMath;
class Gui;
class GuiLayout;
class GuiHost;
struct Image;
struct RenderView;
struct DirectionalLight;
struct DrawItem;
struct ParticleDot;
struct StripPoint;
struct RenderStats;
struct GuiLayoutOptions;

}  // namespace Engine
