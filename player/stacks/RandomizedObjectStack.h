/*
 * Adds a random vector to the grid's regular position and rotation, drawn afresh whenever a slot
 * is asked for. Nothing drawn is stored: a slot keeps its place between calls only if the seed
 * comes out the same, which the repeat flags arrange.
 */
#pragma once
// A grid whose slots get random offsets and turns on chosen axes. With a
// repeated axis the draw is seeded by that slot coordinate, so every slot
// sharing it gets the same offset on every call; otherwise by the clock.
#include <chrono>
#include <cstdint>

#include "engine/platform/Random.h"
#include "player/stacks/MultiColumnStack.h"

template <class TObject>
class RandomizedObjectStack : public MultiColumnStack<TObject> {
    using Base = MultiColumnStack<TObject>;

public:
    struct Vector3Bool {
        bool x = false;
        bool y = false;
        bool z = false;
        bool Any() const { return x || y || z; }
        static void Reflect(engine::TypeBuilder<Vector3Bool>& t) {
            t.Field("x", &Vector3Bool::x).Field("y", &Vector3Bool::y).Field("z", &Vector3Bool::z);
        }
    };
    struct RandomVectorOptions {
        glm::vec3 min{0};
        glm::vec3 max{0};
        // Picks the components that get a draw; the others stay 0.
        Vector3Bool randomize;
        // Picks the slot coordinates that feed the seed, not the components drawn. With
        // randomize.x and repeat.y, all slots of a layer share one x offset.
        Vector3Bool repeat;
        // Counts only when a repeat flag is set. Different values for position and rotation keep
        // the two from starting on the same seed.
        int seedOffset = 0;
        static void Reflect(engine::TypeBuilder<RandomVectorOptions>& t) {
            t.Field("min", &RandomVectorOptions::min)
                .Field("max", &RandomVectorOptions::max)
                .Field("randomize", &RandomVectorOptions::randomize)
                .Field("repeat", &RandomVectorOptions::repeat)
                .Field("seedOffset", &RandomVectorOptions::seedOffset);
        }
    };

    glm::vec3 GetObjectPosition(int index) override {
        return Base::GetObjectPosition(index) + RandomVector(_positionOptions, index);
    }
    glm::vec3 GetObjectRotation(int index) override {
        return Base::GetObjectRotation(index) + RandomVector(_rotationOptions, index);
    }

    static void Reflect(engine::TypeBuilder<RandomizedObjectStack>& t) {
        t.template Base<Base>(ShortTypeName<Base>())
            .Field("_positionOptions", &RandomizedObjectStack::_positionOptions)
            .Field("_rotationOptions", &RandomizedObjectStack::_rotationOptions);
    }

protected:
    glm::vec3 RandomVector(const RandomVectorOptions& options, int index) const {
        // Leaves before seeding, so a stack without randomness doesn't disturb the generator.
        if (!options.randomize.Any()) return glm::vec3(0);
        engine::Random::InitState(Seed(options, index));
        glm::vec3 v(0);
        // Components draw in x, y, z order and a disabled one uses no draw, so switching x on
        // changes what y and z get from the same seed.
        if (options.randomize.x) v.x = engine::Random::Range(options.min.x, options.max.x);
        if (options.randomize.y) v.y = engine::Random::Range(options.min.y, options.max.y);
        if (options.randomize.z) v.z = engine::Random::Range(options.min.z, options.max.z);
        return v;
    }
    std::int32_t Seed(const RandomVectorOptions& options, int index) const {
        if (!options.repeat.Any()) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
            return static_cast<std::int32_t>(ms.count());
        }
        const int xRows = this->_xRows;
        const int zRows = this->_zRows;
        int seed = options.seedOffset;
        // In a 3 x 3 grid with all three flags and no offset, index 14 (x 2, y 1, z 1) gives 3 * 3
        // + 9 * 2 + 2 = 29.
        if (options.repeat.x) seed += xRows * (this->GetObjectX(index) + 1);
        if (options.repeat.y) seed += xRows * zRows * (this->GetObjectY(index) + 1);
        if (options.repeat.z) seed += this->GetObjectZ(index) + 1;
        return seed;
    }

    RandomVectorOptions _positionOptions;
    RandomVectorOptions _rotationOptions;
};
