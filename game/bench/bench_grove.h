// A flat grove for the hunt benchmark: trunks of varied girth scattered from a fixed seed over a
// rectangle centred on this object, kept a spacing apart and out of the clear circles, so every
// run times the same wood. Runs at creation, before the navigation mesh is baked from it.
#pragma once

#include <vector>

#include "platform/physics.h"
#include "platform/reflect.h"

namespace nw {

class BenchGrove : public Component {
public:
    int seed = 1;
    Template* treeTemplate = nullptr;  // its CapsuleCollider takes each trunk's radius
    int treeCount = 2000;
    float width = 300;        // metres along x, centred on the object
    float depth = 300;        // metres along z
    float margin = 2;         // metres kept free inside the edges
    float treeSpacing = 2;    // metres at least between two trunk centres
    float minRadius = 0.3f;   // trunk radius range, metres
    float maxRadius = 0.5f;
    // Circles kept free of trunks as [x, radius, z] in world metres (spawn points, the start).
    std::vector<Vec3> keepClear;
    int treesPlanted = 0;

    void Awake() override;

    static void Reflect(TypeBuilder<BenchGrove>& t);

private:
    bool Blocked(float x, float z) const;
    // Trunks planted so far, bucketed by cell of one spacing for the distance test.
    std::vector<Vec3> placed_;
    std::vector<int> cellHead_;
    std::vector<int> nextInCell_;
};

}  // namespace nw
