#pragma once

namespace engine {

// How the navigation mesh is voxelised and which agent it is made for. Lengths in metres, the
// slope in degrees. The defaults suit a bus on roads: coarse cells, a wide and tall agent.
struct NavBuildSettings {
  float cellSize = 0.4f;
  float cellHeight = 0.2f;
  float agentHeight = 3.0f;
  float agentRadius = 1.0f;
  float agentMaxClimb = 0.6f;
  float agentMaxSlope = 45.0f;
  // Cells along a tile side; big levels are built tile by tile.
  int tileSize = 64;
  float regionMinSize = 8;     // cells (side of a square)
  float regionMergeSize = 20;  // cells (side of a square)
  float edgeMaxLength = 12.0f;
  float edgeMaxError = 1.3f;          // cells
  float detailSampleDistance = 6.0f;  // cells
  float detailSampleMaxError = 1.0f;  // cell heights
};

}  // namespace engine
