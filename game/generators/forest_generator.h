// Grows the forest when its scene is created: rolling terrain from noise, flattened clearings
// joined by paths, and thousands of trees and rocks scattered around them from a fixed seed, so
// the same scene always grows the same wood. Runs at creation, before the navigation mesh is
// baked from the result.
#pragma once

#include <vector>

#include "platform/physics.h"
#include "platform/reflect.h"

namespace nw {

class ForestGenerator : public Component {
public:
    int seed = 1337;
    Ref<TerrainCollider> terrain;  // its width, depth and resolution shape the ground
    float hillHeight = 7;          // metres between the lowest dip and the highest hill
    float hillScale = 90;          // metres across one hill
    // Clearings as [x, radius, z] in world metres; paths join them in list order and back to the
    // first. Places kept free of trees (the hut, the tank, the pier) are given the same way.
    std::vector<Vec3> clearings;
    std::vector<Vec3> keepClear;
    float pathWidth = 3;
    Template* treeTemplate = nullptr;
    int treeCount = 2500;
    float treeSpacing = 2.6f;      // metres at least between two trunks
    Template* rockTemplate = nullptr;
    int rockCount = 250;
    // Objects set down on the ground after it is shaped: their height becomes the ground's plus
    // the height they were given in the scene.
    std::vector<Ref<Transform>> snapToGround;
    int treesPlanted = 0;
    int rocksPlaced = 0;

    void Awake() override;
    // The ground height at a world point (after Awake).
    float GroundHeight(float x, float z) const;

    static void Reflect(TypeBuilder<ForestGenerator>& t);

private:
    float RawHeight(float x, float z) const;
    float Shaped(float x, float z) const;
    void ShapeTerrain();
    int Scatter(Template* tmpl, int count, float spacing, float minScale, float maxScale,
                std::vector<Vec3>& placed);
    bool Blocked(float x, float z, float margin) const;
    float originX_ = 0, originZ_ = 0, baseY_ = 0;
    float width_ = 0, depth_ = 0;
    int resolution_ = 0;
    std::vector<float> heights_;
};

}  // namespace nw
