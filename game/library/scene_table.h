#pragma once
// The routing table of the whole game: which screen each activity number and
// each front screen opens.

struct SceneRoutes;

/// Every screen's maker. A new screen adds its entry in scene_table.cpp.
const SceneRoutes& salonSceneRoutes();
