#pragma once
// A world with the toolkit's types registered, code-made assets under
// paths, scene JSON built in place, and a component whose methods record
// the designer-wired callbacks that reach it.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ToolkitTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/TestWorld.h"

namespace toolkit_test {

class CallRecorder : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void HitInt(int value) { calls.push_back("HitInt " + std::to_string(value)); }
    void HitFloat(float value) { calls.push_back("HitFloat " + std::to_string(value)); }
    static void Reflect(engine::TypeBuilder<CallRecorder>& t) {
        t.Method("Hit", &CallRecorder::Hit).Method("HitInt", &CallRecorder::HitInt).Method("HitFloat", &CallRecorder::HitFloat);
    }
};

struct ToolkitWorld : testing::Test {
    ToolkitWorld() : assets(testing_support::ContentRoot()) {
        RegisterToolkitTypes();
        engine::TypeRegistry::Instance().Add<CallRecorder>("CallRecorder");
        tw.world().SetAssetProvider(&assets);
    }

    template <class T> T& AddAsset(const std::string& path) {
        auto asset = std::make_unique<T>();
        T& ref = *asset;
        assets.Add(path, std::move(asset));
        return ref;
    }

    std::vector<engine::GameObject*> Build(const engine::Json& objects) {
        engine::BuildOptions options;
        options.file = "test scene";
        return engine::BuildObjects(objects, options);
    }

    template <class T> T& Find(const std::string& name) {
        engine::GameObject* go = tw.world().FindGameObject(name);
        EXPECT_NE(go, nullptr) << name;
        return *go->GetComponent<T>();
    }

    // Assets outlive the scenes, as they do in the game: listeners leave them at shutdown.
    engine::AssetDatabase assets;
    testing_support::TestWorld tw;
};

}  // namespace toolkit_test
