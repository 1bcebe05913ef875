#pragma once
// How much work the crowd spends steering each agent per frame: how far it
// looks for neighbours and walls, how finely it samples avoidance velocities
// and which path refinements it runs. The defaults keep a busy level's agents
// apart at a fraction of the cost of the finest settings.
namespace engine {

struct NavCrowdSettings {
    // Neighbours and walls within this many agent radii are avoided.
    float collisionQueryRadii = 5.0f;
    // The path corridor is straightened this many radii ahead.
    float pathOptimizationRadii = 30.0f;
    // Off, walking agents only follow their paths: the crowd still pushes
    // overlapping agents apart, but nobody steers around anyone.
    bool avoidance = true;
    // Adaptive avoidance: divs x rings candidate velocities, refined depth times.
    int avoidanceDivs = 5;
    int avoidanceRings = 1;
    int avoidanceDepth = 2;
    float avoidanceVelocityBias = 0.5f;
    // Each agent samples every this many frames (spread over the frames) and
    // keeps its velocity in between: at 60 frames a second, 2 still answers
    // a neighbour's turn within a thirtieth of a second.
    int avoidanceInterval = 2;
    // Pushes walking agents apart within the look-out; 0 leaves it to avoidance.
    float separationWeight = 1.0f;
    bool anticipateTurns = true;
    bool optimizeVisibility = true;
    bool optimizeTopology = false;

    // The plainest steering: paths followed, nothing avoided or kept apart.
    static NavCrowdSettings PathFollowingOnly() {
        NavCrowdSettings s;
        s.avoidance = false;
        s.separationWeight = 0.0f;
        return s;
    }

    // The finest steering: a wide look-out and dense sampling, every refinement.
    static NavCrowdSettings Finest() {
        NavCrowdSettings s;
        s.collisionQueryRadii = 12.0f;
        s.avoidanceRings = 2;
        s.avoidanceInterval = 1;
        s.separationWeight = 0.0f;
        s.optimizeTopology = true;
        return s;
    }
};

}  // namespace engine
