/*
 * Turns JSON object descriptions into live objects and back. A build has three steps: BuildNode
 * creates the objects and components of the whole tree and queues their fields, ReadFields fills
 * the fields, and FinishConstruction hands the batch to the World. A failure in the first two
 * steps discards the partial build and is thrown on. Each template instance gets a TreeContext of
 * its own, so ids are looked up per file. Cloning a game object goes both ways: DescribeTree
 * writes it as JSON and the same builder reads that.
 */
#include "engine/core/ObjectBuilder.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/core/AssetProvider.h"
#include "engine/core/Serde.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Resolves references of one file (a scene or one template) by the ids in it.
class TreeContext final : public ReadContext {
public:
    explicit TreeContext(std::string file) : ReadContext(std::move(file)) {}

    // Filled by BuildNode as it meets ids, so it is complete only when the whole tree is built.
    // Two instances of one template have separate maps and can hold the same ids.
    std::unordered_map<std::string, GameObject*> ids;

    // Takes an id, with a component after a slash if one is wanted: door is the object, door/Door
    // its first component of that type, door/#1 its component at index 1. An id that starts with @
    // is an instance id looked up in the World, as in @42. An unknown id, type or index gives
    // null, and the caller decides whether that is an error.
    Object* ResolveReference(std::string_view reference) override {
        const size_t slash = reference.find('/');
        std::string_view id = reference.substr(0, slash);
        GameObject* go = nullptr;
        if (!id.empty() && id[0] == '@') {
            Object* object = World::Current()->FindByInstanceId(std::stoll(std::string(id.substr(1))));
            // An instance id may name a component as well as an object, so without a slash the
            // result is returned as it is.
            if (slash == std::string_view::npos || !object) return object;
            go = dynamic_cast<GameObject*>(object);
        } else {
            auto it = ids.find(std::string(id));
            if (it == ids.end()) return nullptr;
            go = it->second;
        }
        if (!go || slash == std::string_view::npos) return go;
        std::string_view component = reference.substr(slash + 1);
        if (!component.empty() && component[0] == '#') {
            size_t index = std::stoul(std::string(component.substr(1)));
            return index < go->components().size() ? go->components()[index].get() : nullptr;
        }
        return go->GetComponent(component);
    }

    DataAsset* LoadAsset(std::string_view path) override {
        AssetProvider* assets = World::Current()->assets();
        if (!assets) Fail("no asset database to load '" + std::string(path) + "' from");
        return &assets->LoadAsset(path);
    }

    const Template* LoadTemplate(std::string_view path) override {
        AssetProvider* assets = World::Current()->assets();
        if (!assets) Fail("no asset database to load '" + std::string(path) + "' from");
        return &assets->LoadTemplate(path);
    }
};

// A component whose fields wait for ReadFields. The pointers own nothing: fields points into the
// description or a template's JSON and ctx to one of the builder's contexts, so both must last
// until the fields are read.
struct PendingFields {
    Component* component;
    const Json* fields;
    TreeContext* ctx;
    std::vector<std::string> path;
};

// Serves one build: the batch and the queue are not cleared afterwards, so each build needs a new
// builder.
class TreeBuilder {
public:
    TreeBuilder(const BuildOptions& options) : _options(options) {}

    std::vector<GameObject*> Build(const Json& objects) {
        TreeContext& root = NewContext(_options.file);
        root.SetPath(_options.pointer);
        std::vector<GameObject*> roots;
        try {
            if (!objects.is_array()) root.Fail(std::string("expected an array of objects, got ") + JsonTypeName(objects));
            for (size_t i = 0; i < objects.size(); ++i) {
                Segment seg(root, std::to_string(i));
                roots.push_back(&BuildNode(objects[i], _options.parent, root));
            }
            // The given placement counts only for a single root, and is set after the node's own
            // position and rotation so that it wins. It goes through SetPosition and SetRotation,
            // while the description sets local values.
            if (roots.size() == 1 && (_options.position || _options.rotation)) {
                Transform& t = roots[0]->transform();
                if (_options.position) t.SetPosition(*_options.position);
                if (_options.rotation) t.SetRotation(*_options.rotation);
            }
            ReadFields();
        } catch (...) {
            // Also reached when a field fails to read, because ReadFields runs inside the try.
            Discard();
            throw;
        }
        // The objects were created unconstructed, so they are not live before this call, and by
        // now the queued fields have been read.
        World::Current()->FinishConstruction(_batch, _options.byExecutionOrder);
        return roots;
    }

private:
    // Frees a partial build: its objects never woke, so no callback runs.
    void Discard() {
        // The tokens are shared, so they can be read even after their objects are freed. An object
        // that went together with its parent is then skipped by its dead token, without touching
        // the object.
        std::vector<std::shared_ptr<LifeToken>> tokens;
        for (GameObject* go : _batch) tokens.push_back(go->lifeToken());
        for (size_t i = 0; i < _batch.size(); ++i) {
            if (!tokens[i]->alive) continue;
            Transform* parent = _batch[i]->transform().parent();
            // Only the top objects of the batch are destroyed directly. With a root and its child
            // in the batch, the root is destroyed and the child is left to go with it; a parent
            // from outside the batch is not touched.
            bool inBatch = parent && std::find(_batch.begin(), _batch.end(), &parent->gameObject()) != _batch.end();
            if (!inBatch) World::Current()->DestroyImmediate(*_batch[i]);
        }
    }

    using Segment = ReadContext::Scope;

    TreeContext& NewContext(std::string file) {
        // Held by pointer, so references handed out and the queued ctx pointers stay valid when
        // the vector grows.
        _contexts.push_back(std::make_unique<TreeContext>(std::move(file)));
        return *_contexts.back();
    }

    // Creates one object and, by recursion, its children. The order matters: first the object or
    // template instance, then this node's own values, overrides, components and children.
    GameObject& BuildNode(const Json& node, Transform* parent, TreeContext& ctx) {
        if (!node.is_object()) ctx.Fail(std::string("expected an object description, got ") + JsonTypeName(node));
        static const char* kKeys[] = {"id", "name", "tag", "layer", "active", "position", "rotation",
                                      "scale", "components", "children", "template", "overrides"};
        // A misspelt key fails the build instead of being silently ignored.
        for (auto it = node.begin(); it != node.end(); ++it) {
            bool known = false;
            for (const char* k : kKeys) known = known || it.key() == k;
            if (!known) {
                Segment seg(ctx, it.key());
                ctx.Fail("unknown key '" + it.key() + "' in an object description");
            }
        }

        GameObject* go = nullptr;
        if (auto it = node.find("template"); it != node.end()) {
            Segment seg(ctx, "template");
            if (!it->is_string()) ctx.Fail("expected a template path");
            const Template* tmpl = ctx.LoadTemplate(it->get<std::string>());
            // The template's root is built in a new context, so its references and error paths
            // belong to the template's file. The other keys of this node are then applied on top,
            // in the outer context.
            TreeContext& inner = NewContext(tmpl->path());
            go = &BuildNode(tmpl->root(), parent, inner);
        } else {
            std::string name = "GameObject";
            if (auto n = node.find("name"); n != node.end()) {
                Segment seg(ctx, "name");
                if (!n->is_string()) ctx.Fail("expected a string");
                name = n->get<std::string>();
            }
            // Only a root takes the scene from the options. The final false creates the object
            // unconstructed, which keeps it from going live until FinishConstruction.
            go = &World::Current()->CreateGameObject(std::move(name), parent, parent ? nullptr : _options.scene, false);
            _batch.push_back(go);
        }

        // A plain object got its name when it was created; only a template instance needs renaming
        // here.
        if (auto n = node.find("name"); n != node.end() && node.contains("template")) {
            Segment seg(ctx, "name");
            if (!n->is_string()) ctx.Fail("expected a string");
            go->SetName(n->get<std::string>());
        }
        if (auto n = node.find("id"); n != node.end()) {
            Segment seg(ctx, "id");
            if (!n->is_string()) ctx.Fail("expected a string id");
            // emplace refuses an id that is already in this file's map. On a template node the id
            // names the instance's root for the outer file.
            if (!ctx.ids.emplace(n->get<std::string>(), go).second) ctx.Fail("duplicate id '" + n->get<std::string>() + "'");
        }
        // A missing key leaves the value alone: an instance without a layer keeps the template's,
        // say 5, and a plain object keeps the default 0.
        ReadInto(node, "tag", ctx, [&](const Json& v, ReadContext& c) {
            std::string tag;
            Serde<std::string>::Read(v, tag, c);
            go->SetTag(std::move(tag));
        });
        ReadInto(node, "layer", ctx, [&](const Json& v, ReadContext& c) {
            int layer = 0;
            Serde<int>::Read(v, layer, c);
            // SetLayer would only log a bad layer and go on; here it fails the build with the path
            // to the value.
            if (layer < 0 || layer > 31) c.Fail("a layer is 0..31");
            go->SetLayer(layer);
        });
        ReadInto(node, "active", ctx, [&](const Json& v, ReadContext& c) {
            bool active = true;
            Serde<bool>::Read(v, active, c);
            // On an unconstructed object this just stores the flag: the live flag is false and
            // stays false.
            go->SetActive(active);
        });
        Transform& t = go->transform();
        ReadInto(node, "position", ctx, [&](const Json& v, ReadContext& c) {
            glm::vec3 p;
            Serde<glm::vec3>::Read(v, p, c);
            t.SetLocalPosition(p);
        });
        ReadInto(node, "rotation", ctx, [&](const Json& v, ReadContext& c) {
            glm::quat q;
            Serde<glm::quat>::Read(v, q, c);
            t.SetLocalRotation(q);
        });
        ReadInto(node, "scale", ctx, [&](const Json& v, ReadContext& c) {
            glm::vec3 s;
            Serde<glm::vec3>::Read(v, s, c);
            t.SetLocalScale(s);
        });

        // Handled before this node's own components, so an override finds only what the template
        // made, even if the node adds a component of the same type.
        if (auto overrides = node.find("overrides"); overrides != node.end()) {
            Segment seg(ctx, "overrides");
            if (!node.contains("template")) ctx.Fail("only a template instance has overrides");
            if (!overrides->is_array()) ctx.Fail("expected an array of overrides");
            for (size_t i = 0; i < overrides->size(); ++i) {
                Segment index(ctx, std::to_string(i));
                Override(*go, (*overrides)[i], ctx);
            }
        }
        // On a template instance these are added to the template's components and do not replace
        // them.
        if (auto comps = node.find("components"); comps != node.end()) {
            Segment seg(ctx, "components");
            if (!comps->is_array()) ctx.Fail("expected an array of components");
            for (size_t i = 0; i < comps->size(); ++i) {
                Segment index(ctx, std::to_string(i));
                AddComponent(*go, (*comps)[i], ctx);
            }
        }
        if (auto children = node.find("children"); children != node.end()) {
            Segment seg(ctx, "children");
            if (!children->is_array()) ctx.Fail("expected an array of objects");
            for (size_t i = 0; i < children->size(); ++i) {
                Segment index(ctx, std::to_string(i));
                // Children share this node's context, so an id must be unique in the whole file,
                // not just under one parent.
                BuildNode((*children)[i], &go->transform(), ctx);
            }
        }
        return *go;
    }

    // {"path": "Child/Grandchild", "type": "X", "fields": {...}}: fields of a
    // component the template already made, read after the template's own
    // (so they win) and resolved in the instance's file. No path: the root.
    void Override(GameObject& instance, const Json& desc, TreeContext& ctx) {
        if (!desc.is_object()) ctx.Fail("expected an override {\"type\": ..., \"fields\": ...}");
        for (auto it = desc.begin(); it != desc.end(); ++it)
            if (it.key() != "path" && it.key() != "type" && it.key() != "fields") {
                Segment seg(ctx, it.key());
                ctx.Fail("unknown key '" + it.key() + "' in an override");
            }
        Transform* target = &instance.transform();
        if (auto path = desc.find("path"); path != desc.end()) {
            Segment seg(ctx, "path");
            if (!path->is_string()) ctx.Fail("expected a path of child names");
            // An empty path means the instance's root, like a missing one.
            if (!path->get_ref<const std::string&>().empty()) target = target->Find(path->get<std::string>());
            if (!target) ctx.Fail("the template has no child '" + path->get<std::string>() + "'");
        }
        auto type = desc.find("type");
        if (type == desc.end() || !type->is_string()) ctx.Fail("an override needs a \"type\" name");
        // The name may also be that of a base type or interface. The first match is taken, so a
        // second component of the same type can't be reached this way.
        Component* component = target->gameObject().GetComponent(type->get<std::string>());
        if (!component) {
            Segment seg(ctx, "type");
            ctx.Fail("the template's object '" + target->gameObject().name() + "' has no " + type->get<std::string>());
        }
        auto fields = desc.find("fields");
        if (fields == desc.end()) return;
        Segment seg(ctx, "fields");
        if (!fields->is_object()) ctx.Fail("expected an object of fields");
        // The path is copied while the scopes that built it still stand; they are gone by the time
        // ReadFields may have to report an error.
        _pending.push_back({component, &*fields, &ctx, ctx.path()});
    }

    template <class F> void ReadInto(const Json& node, const char* key, TreeContext& ctx, F&& apply) {
        auto it = node.find(key);
        if (it == node.end()) return;
        Segment seg(ctx, key);
        apply(*it, ctx);
    }

    void AddComponent(GameObject& go, const Json& desc, TreeContext& ctx) {
        if (!desc.is_object()) ctx.Fail("expected a component {\"type\": ...}");
        auto type = desc.find("type");
        if (type == desc.end() || !type->is_string()) ctx.Fail("a component needs a \"type\" name");
        for (auto it = desc.begin(); it != desc.end(); ++it)
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields") {
                Segment seg(ctx, it.key());
                ctx.Fail("unknown key '" + it.key() + "' in a component");
            }
        const std::string& typeName = type->get_ref<const std::string&>();
        const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
        if (!info || info->kind != TypeKind::Component) ctx.Fail("unknown component type '" + typeName + "'");
        Component* component = nullptr;
        // An object has its transform from its constructor, so this entry fills that one instead
        // of making a second.
        if (typeName == "Transform") {
            component = &go.transform();
        } else {
            if (!info->createComponent) ctx.Fail("component type '" + typeName + "' can't be created");
            component = go.AddComponent(*info);
        }
        if (auto enabled = desc.find("enabled"); enabled != desc.end()) {
            Segment seg(ctx, "enabled");
            if (!enabled->is_boolean()) ctx.Fail("expected true or false");
            // For a component that is not a Behaviour the value is checked and then has no effect.
            if (auto* b = dynamic_cast<Behaviour*>(component)) b->SetEnabled(enabled->get<bool>());
        }
        if (auto fields = desc.find("fields"); fields != desc.end()) {
            Segment seg(ctx, "fields");
            if (!fields->is_object()) ctx.Fail("expected an object of fields");
            // Queued rather than read, because a field may refer to an object further down: a
            // component of object 0 may name object 3, whose id is not in the map yet.
            _pending.push_back({component, &*fields, &ctx, ctx.path()});
        }
    }

    // Goes through the queue in order, so when two entries set the same field the later one stays.
    void ReadFields() {
        for (const PendingFields& p : _pending) {
            const TypeInfo& info = *p.component->typeInfo();
            // Field readers take an untyped pointer to the registered class, whose address need
            // not equal that of its Component base, so the type does the conversion.
            void* self = info.fromObject(p.component);
            // Fields are read once the whole batch exists: the context's path
            // goes back to where the component was, one field at a time.
            p.ctx->SetPath(p.path);
            for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
                ReadContext::Scope scope(*p.ctx, it.key());
                const FieldInfo* field = info.FindField(it.key());
                if (!field) p.ctx->Fail("'" + info.name + "' has no field '" + it.key() + "'");
                field->read(self, it.value(), *p.ctx);
            }
        }
    }

    // Not copied: the options must outlive the builder.
    const BuildOptions& _options;
    std::vector<std::unique_ptr<TreeContext>> _contexts;
    // The objects this build created, each one after its parent. Discard and FinishConstruction
    // both work from this list.
    std::vector<GameObject*> _batch;
    std::vector<PendingFields> _pending;
};

// Writes references inside the described tree as ids, the rest as instance ids.
class DescribeContext final : public WriteContext {
public:
    std::unordered_map<const GameObject*, std::string> ids;

    // Gives #0 for the root of the tree and #0/#1 for its component at index 1, counted with the
    // transform. Something outside the tree becomes its instance id, as in @42, so a clone refers
    // to the same outside object as its original. TreeContext reads these forms back. An object
    // that is neither a game object nor a component gives null.
    Json Reference(const Object* object) override {
        if (!object) return nullptr;
        if (auto* go = dynamic_cast<const GameObject*>(object)) {
            auto it = ids.find(go);
            return Json{{"ref", it != ids.end() ? it->second : "@" + std::to_string(go->GetInstanceID())}};
        }
        if (auto* c = dynamic_cast<const Component*>(object)) {
            const GameObject& go = c->gameObject();
            auto it = ids.find(&go);
            if (it == ids.end()) return Json{{"ref", "@" + std::to_string(c->GetInstanceID())}};
            size_t index = 0;
            while (index < go.components().size() && go.components()[index].get() != c) ++index;
            return Json{{"ref", it->second + "/#" + std::to_string(index)}};
        }
        return nullptr;
    }
};

// Must cover the whole tree before Describe starts, as a field may refer to an object that is
// described later.
void AssignIds(const GameObject& go, DescribeContext& ctx) {
    // The right side is evaluated before the new entry is made, so size() does not count it: the
    // root gets #0, its first child #1 and that child's first child #2.
    ctx.ids[&go] = "#" + std::to_string(ctx.ids.size());
    for (Transform* child : go.transform().children()) AssignIds(child->gameObject(), ctx);
}

// Uses the keys that BuildNode accepts, with children nested, so the result can go straight back
// into a build.
Json Describe(const GameObject& go, DescribeContext& ctx) {
    const Transform& t = go.transform();
    // The active value is the object's own flag, not the live one, so a copy is not switched off
    // because the original's parent is.
    Json node{{"id", ctx.ids[&go]},
              {"name", go.name()},
              {"tag", go.tag()},
              {"layer", go.layer()},
              {"active", go.activeSelf()},
              {"position", Serde<glm::vec3>::Write(t.localPosition(), ctx)},
              {"rotation", Serde<glm::quat>::Write(t.localRotation(), ctx)},
              {"scale", Serde<glm::vec3>::Write(t.localScale(), ctx)}};
    Json components = Json::array();
    for (const auto& c : go.components()) {
        // The transform's values are already in position, rotation and scale.
        if (c.get() == &t) continue;
        const TypeInfo* info = c->typeInfo();
        if (!info || !info->createComponent) continue;  // unregistered: nothing to rebuild it from
        Json desc{{"type", info->name}};
        if (auto* b = dynamic_cast<const Behaviour*>(c.get())) desc["enabled"] = b->enabled();
        Json fields = Json::object();
        // The cast only meets fromObject's parameter type; the fields are then written from a
        // const pointer.
        const void* self = info->fromObject(const_cast<Component*>(c.get()));
        for (const FieldInfo* f : info->AllFields()) fields[f->name] = f->write(self, ctx);
        desc["fields"] = std::move(fields);
        components.push_back(std::move(desc));
    }
    node["components"] = std::move(components);
    Json children = Json::array();
    for (Transform* child : t.children()) children.push_back(Describe(child->gameObject(), ctx));
    node["children"] = std::move(children);
    return node;
}

// Wraps the description in an array of one, so there is exactly one root to return and the given
// position and rotation apply to it.
GameObject& BuildOne(const Json& node, const std::string& file, Transform* parent, std::optional<glm::vec3> position,
                     std::optional<glm::quat> rotation) {
    BuildOptions options;
    options.file = file;
    options.parent = parent;
    options.position = position;
    options.rotation = rotation;
    Json array = Json::array();
    array.push_back(node);
    return *BuildObjects(array, options).front();
}

}  // namespace

std::vector<GameObject*> BuildObjects(const Json& objects, const BuildOptions& options) {
    TreeBuilder builder(options);
    return builder.Build(objects);
}

Json DescribeTree(const GameObject& root) {
    DescribeContext ctx;
    AssignIds(root, ctx);
    return Describe(root, ctx);
}

// With no position or rotation given, the root keeps the local placement written in the template.
GameObject& Instantiate(const Template& original, Transform* parent) {
    return BuildOne(original.root(), original.path(), parent, std::nullopt, std::nullopt);
}

GameObject& Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return BuildOne(original.root(), original.path(), parent, position, rotation);
}

// Copies the original as it is at the moment of the call. References between objects of the tree
// lead to their copies in the clone, not back to the original.
GameObject& Instantiate(const GameObject& original, Transform* parent) {
    GameObject& clone = BuildOne(DescribeTree(original), "clone of '" + original.name() + "'", parent, std::nullopt,
                                 std::nullopt);
    // Renamed only after the build, so until then the clone carries the original's name. Door
    // becomes Door(Clone), and its children keep their names.
    clone.SetName(original.name() + "(Clone)");
    return clone;
}

GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    // The given position and rotation replace those copied from the original's root, before any
    // field is read.
    GameObject& clone =
        BuildOne(DescribeTree(original), "clone of '" + original.name() + "'", parent, position, rotation);
    clone.SetName(original.name() + "(Clone)");
    return clone;
}

}  // namespace engine
