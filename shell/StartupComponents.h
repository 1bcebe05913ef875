#pragma once
// Small components of the first scene that run once at start-up.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

// Asks for the level played last before the first frame.
class GameplaySceneLoader : public engine::Behaviour {
public:
    void Start() override;
};

// Makes "en-US" the process culture: numbers format and parse the same
// whatever the player's locale.
class CultureInfoInitializer : public engine::Behaviour {
public:
    void Start() override;
    static const std::string& CurrentCulture() { return _current; }

    static void Reflect(engine::TypeBuilder<CultureInfoInitializer>& t) {
        t.Field("_culture", &CultureInfoInitializer::_culture);
    }

private:
    std::string _culture = "en-US";
    inline static std::string _current = "en-US";
};

// Tween capacity of the game.
class GameSettings : public engine::DataAsset {
public:
    int TweensCapacity = 512;
    int SequencesCapacity = 128;

    static void Reflect(engine::TypeBuilder<GameSettings>& t) {
        t.Field("TweensCapacity", &GameSettings::TweensCapacity)
            .Field("SequencesCapacity", &GameSettings::SequencesCapacity);
    }
};

class GameSettingsInitializer : public engine::Behaviour {
public:
    void Awake() override;

    static void Reflect(engine::TypeBuilder<GameSettingsInitializer>& t) {
        t.Field("_settings", &GameSettingsInitializer::_settings);
    }

private:
    GameSettings* _settings = nullptr;
};

class AutoSpawnCollectionSO : public engine::DataAsset {
public:
    struct AutoSpawnObject {
        bool Enabled = true;
        bool SpawnOnlyOnce = false;
        const engine::Template* Template = nullptr;

        static void Reflect(engine::TypeBuilder<AutoSpawnObject>& t) {
            t.Field("Enabled", &AutoSpawnObject::Enabled)
                .Field("SpawnOnlyOnce", &AutoSpawnObject::SpawnOnlyOnce)
                .Field("Template", &AutoSpawnObject::Template);
        }
    };
    std::vector<AutoSpawnObject> Items;

    static void Reflect(engine::TypeBuilder<AutoSpawnCollectionSO>& t) { t.Field("Items", &AutoSpawnCollectionSO::Items); }
};

// Copies the templates of a collection into the scene at its creation.
class AutoInstantiator : public engine::Behaviour {
public:
    void Awake() override;

    static void Reflect(engine::TypeBuilder<AutoInstantiator>& t) {
        t.Field("_autoInstantiateSceneObjects", &AutoInstantiator::_autoInstantiateSceneObjects);
    }

private:
    AutoSpawnCollectionSO* _autoInstantiateSceneObjects = nullptr;
    inline static std::vector<const AutoSpawnCollectionSO*> _spawnedCollections;
};
