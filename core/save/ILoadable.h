#pragma once
// A scene component whose restore waits for others: SceneObjectsLoader calls
// Load once per scene, in ascending LoadOrder.
class ILoadable {
public:
    static constexpr int UNLOCKBLE_OBJECT = 0;
    static constexpr int AFTER_UNLOCKABLE_OBJECT = 5;
    static constexpr int COLLECTOR_SAVE_HANDLER = 10;
    static constexpr int COLLECTOR_OBJECT_UNLOCKER = 20;
    static constexpr int UPGRADABLE_OBJECT = 20;

    virtual ~ILoadable() = default;
    virtual int LoadOrder() const = 0;
    virtual void Load() = 0;
};
