#pragma once
// Named creation-order values, shared by the save system and the shell; other
// classes write theirs as plain numbers on their own class.
struct ExecutionOrder {
    static constexpr int ServiceRegistrator = -1000;
    static constexpr int DatabaseInit = -300;
    static constexpr int AfterDatabaseInit = -290;
    static constexpr int UnlockableDatabase = -285;
    static constexpr int SceneDatabaseSubsystemsLoader = -285;
    static constexpr int SceneObjectsLoader = -265;
    static constexpr int Singleton = -200;
    static constexpr int SceneInit = -100;
};
