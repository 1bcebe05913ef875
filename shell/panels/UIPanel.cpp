/*
 * Ties a panel's place in the manager's registry to its own lifetime, doing nothing when there is
 * no manager.
 */
#include "shell/panels/UIPanel.h"

#include "shell/panels/UIManager.h"

void UIPanel::Awake() {
    if (UIManager* manager = UIManager::Instance()) manager->Register(this);
}

void UIPanel::OnDestroy() {
    if (UIManager* manager = UIManager::Instance()) manager->Unregister(this);
}
