#include "ads_shop/ads/MonetizationDataCenter.h"

#include "core/save/SaveManager.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"

void MonetizationDataCenter::Awake() {
    Singleton::Awake();
    if (Instance() != this) return;
    // Absent or unreadable (the save system logs which), the record starts at zero.
    SaveManager::TryDownload(DATA_SAVE_KEY, _monetizationData, 0);
    // Under the persistent root it is kept already; on its own it keeps itself.
    if (!transform().parent()) engine::DontDestroyOnLoad(gameObject());
    _onUpload = SaveManager::AddOnUpload([this] { Save(); });
    ++_monetizationData.SessionNumber;
}

void MonetizationDataCenter::Update() { _monetizationData.TotalPlayTime += engine::Time::deltaTime(); }

void MonetizationDataCenter::Save() const { SaveManager::Upload(DATA_SAVE_KEY, _monetizationData, 0); }

void MonetizationDataCenter::OnDestroy() {
    if (Instance() == this) SaveManager::RemoveOnUpload(_onUpload);
}
