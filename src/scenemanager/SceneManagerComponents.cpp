// Registers the package's scene components by name (the headers carry the registrations).
#include "scenemanager/SceneList.h"
#include "scenemanager/SceneNode.h"
