#pragma once
// A pile of pooled objects laid out in slots under the stack's transform,
// bottom (index 0) first. The stack refers to its objects without owning
// them: whoever takes one out returns it to its pool or hands it on.
// Subclasses decide the slots and which object leaves.
#include <vector>

#include <glm/vec3.hpp>

#include "core/extensions/TypeName.h"
#include "core/services/ZanthLogger.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "player/stacks/StackInterfaces.h"

template <class TObject>
class ObjectStackBase : public engine::Behaviour,
                        public IStack<TObject>,
                        public IObjectSource<TObject>,
                        public virtual IObjectReceiver<TObject> {
public:
    engine::Event<TObject*>& OnGiveObject() override { return _onGiveObject; }
    engine::Event<TObject*>& ObjectReceived() override { return _objectReceived; }
    // Raised by animated stacks when a flight ends; the base has no flights.
    engine::Event<TObject*>& ObjectReceiveCompleted() override { return _objectReceiveCompleted; }
    // GetEveryObject emptied the stack; carries what it took.
    engine::Event<const std::vector<TObject*>&>& OnGiveObjects() { return _onGiveObjects; }

    engine::Transform& Transform() override { return transform(); }
    // Objects still flying in are counted.
    const std::vector<TObject*>& GetObjectList() const override { return _objectList; }
    int ObjectCount() const override { return static_cast<int>(_objectList.size()); }
    bool HasObject() const override { return !_objectList.empty(); }

    // Takes every object, bottom first, without re-laying anything out.
    std::vector<TObject*> GetEveryObject() override {
        std::vector<TObject*> taken;
        taken.swap(_objectList);
        for (TObject* object : taken) ReleaseTakenObject(object);
        RaiseGiveObjectsEvent(taken);
        return taken;
    }
    TObject* GetObject() override = 0;
    // Only a single column takes from the middle.
    virtual TObject* GetObject(int /*index*/) {
        ZanthLogger::LogError("GetObject(int index) is not supported by Object Stack of type " + ShortTypeName(typeid(*this)),
                              this);
        return nullptr;
    }
    // Places the objects in slots 0, 1, ... at once, raising nothing: for
    // filling an empty stack before the first frame.
    virtual void InitializeWithObjects(const std::vector<TObject*>& objects) {
        for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
            InitializeObjectPositionAndRotation(objects[i], i);
            _objectList.push_back(objects[i]);
        }
    }
    void ReceiveObject(TObject* object) override {
        _objectList.push_back(object);
        _objectReceived.Raise(object);
    }

    glm::vec3 TopObjectPosition() { return GetObjectPosition(std::max(ObjectCount() - 1, 0)); }
    // The slot the next arrival takes.
    virtual glm::vec3 GetNextObjectPosition() { return GetObjectPosition(ObjectCount()); }
    virtual glm::vec3 GetNextObjectRotation() { return GetObjectRotation(ObjectCount()); }
    virtual glm::vec3 GetObjectPosition(int index) = 0;
    // Local Euler angles in degrees.
    virtual glm::vec3 GetObjectRotation(int index) = 0;

    void Awake() override { _objectList.clear(); }

    static void Reflect(engine::TypeBuilder<ObjectStackBase>& t) { t.Implements("IStack"); }

protected:
    virtual void RaiseGiveObjectsEvent(const std::vector<TObject*>& objects) {
        if (!_onGiveObjects.empty()) _onGiveObjects.Raise(objects);
    }
    virtual void RaiseGiveObjectEvent(TObject* object) {
        if (!_onGiveObject.empty()) _onGiveObject.Raise(object);
    }
    virtual void InitializeObjectPositionAndRotation(TObject* object, int index) {
        engine::Transform& objectTransform = object->Transform();
        objectTransform.SetParent(&transform(), false);
        objectTransform.SetLocalPosition(GetObjectPosition(index));
        objectTransform.SetLocalEulerAngles(GetObjectRotation(index));
    }
    // An object has just left the list, before anybody hears of it.
    virtual void ReleaseTakenObject(TObject* /*object*/) {}
    void RaiseObjectReceived(TObject* object) { _objectReceived.Raise(object); }
    void RaiseObjectReceiveCompleted(TObject* object) { _objectReceiveCompleted.Raise(object); }

    std::vector<TObject*> _objectList;

private:
    engine::Event<TObject*> _onGiveObject;
    engine::Event<const std::vector<TObject*>&> _onGiveObjects;
    engine::Event<TObject*> _objectReceived;
    engine::Event<TObject*> _objectReceiveCompleted;
};
