/*
 * Caches the line renderer once on waking, so the per-frame rebuild needs no component lookup.
 */
#include "pipemesh/AutoUpdateMono.h"

#include "engine/GameObject.h"
#include "pipemesh/LineRenderer3D.h"

namespace Tavro::LineRenderer3D {

void AutoUpdateMono::Awake() { lineRenderer = GetComponent<LineRenderer3D>(); }

void AutoUpdateMono::Update() { lineRenderer->UpdateMesh(); }

}  // namespace Tavro::LineRenderer3D
