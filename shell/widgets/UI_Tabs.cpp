/*
 * Pairs tab buttons with pages by child position and keeps one tab selected. Start links each
 * button to its page and subscribes to its click event, so a click travels from the button to
 * SelectTab, which switches that tab on and the other buttons under the same parent off. OnDestroy
 * drops the subscriptions, relying on each handle sitting at its button's index.
 */
#include "shell/widgets/UI_Tabs.h"

#include <algorithm>
#include <string>

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"

void UI_TabButton::SetSelected(bool selected) {
    _isSelected = selected;
    if (_tabImage) _tabImage->SetColor(selected ? _selectedColor : _unselected);
    if (_view) _view->gameObject().SetActive(selected);
}

void UI_TabController::Start() {
    if (!_tabsParent || !_viewsParent) return;
    const size_t tabCount = _tabsParent->childCount();
    const size_t viewCount = _viewsParent->childCount();
    const size_t pairs = std::min(tabCount, viewCount);
    if (tabCount != viewCount)
        ZanthLogger::LogWarning("UI_TabController on '" + gameObject().name() + "' has " + std::to_string(tabCount) +
                                " tabs and " + std::to_string(viewCount) + " views; pairing the first " +
                                std::to_string(pairs));
    for (size_t i = 0; i < pairs; ++i) {
        auto* button = _tabsParent->GetChild(i)->gameObject().GetComponent<UI_TabButton>();
        auto* view = _viewsParent->GetChild(i)->gameObject().GetComponent<UI_TabView>();
        // Skipped before either list grows, so _tabs and _clickHandles keep matching indexes.
        if (!button) continue;
        _tabs.emplace_back(button);
        button->Initialize(view);
        _clickHandles.push_back(button->Clicked.Subscribe([this](UI_TabButton* clicked) { SelectTab(clicked); }));
    }
    if (!_tabs.empty()) SelectTab(_tabs.front().get());
}

void UI_TabController::OnDestroy() {
    for (size_t i = 0; i < _tabs.size() && i < _clickHandles.size(); ++i)
        if (_tabs[i]) _tabs[i]->Clicked.Unsubscribe(_clickHandles[i]);
}

void UI_TabController::SelectTab(UI_TabButton* button) {
    if (!button) return;
    button->SetSelected(true);
    if (!_tabsParent) return;
    // Walks the parent's children rather than _tabs, so buttons beyond the paired count are
    // switched off too.
    for (engine::Transform* child : _tabsParent->children()) {
        auto* other = child->gameObject().GetComponent<UI_TabButton>();
        if (other && other != button) other->SetSelected(false);
    }
}
