#pragma once
// A tab bar: tab buttons under one parent, their pages under another, paired
// by position; selecting a tab colours it and shows only its page.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// One page of a tab bar.
class UI_TabView : public engine::Behaviour {
public:
    // Where the page's rows are placed.
    engine::Ref<engine::RectTransform> Content;

    static void Reflect(engine::TypeBuilder<UI_TabView>& t) { t.Field("Content", &UI_TabView::Content); }
};

class UI_TabButton : public engine::Behaviour {
public:
    engine::Event<UI_TabButton*> Clicked;

    // Bound to the tab's button.
    void OnClick() { Clicked.Raise(this); }
    void Initialize(UI_TabView* view) { _view.Reset(view); }
    void SetSelected(bool selected);
    bool IsSelected() const { return _isSelected; }
    UI_TabView* View() const { return _view.get(); }

    static void Reflect(engine::TypeBuilder<UI_TabButton>& t) {
        t.Field("_isSelected", &UI_TabButton::_isSelected)
            .Field("_tabImage", &UI_TabButton::_tabImage)
            .Field("_unselected", &UI_TabButton::_unselected)
            .Field("_selectedColor", &UI_TabButton::_selectedColor)
            .Field("_view", &UI_TabButton::_view)
            .Method("OnClick", &UI_TabButton::OnClick);
    }

private:
    bool _isSelected = false;
    engine::Ref<engine::Image> _tabImage;
    engine::Color _unselected = engine::Color(0.8f, 0.8f, 0.8f, 1);
    engine::Color _selectedColor = engine::Color::White();
    engine::Ref<UI_TabView> _view;
};

class UI_TabController : public engine::Behaviour {
public:
    // Pairs tab i with page i and selects the first tab.
    void Start() override;
    void OnDestroy() override;
    void SelectTab(UI_TabButton* button);

    const std::vector<engine::Ref<UI_TabButton>>& Tabs() const { return _tabs; }

    static void Reflect(engine::TypeBuilder<UI_TabController>& t) {
        t.Field("_tabsParent", &UI_TabController::_tabsParent).Field("_viewsParent", &UI_TabController::_viewsParent);
    }

private:
    engine::Ref<engine::Transform> _tabsParent;
    engine::Ref<engine::Transform> _viewsParent;
    std::vector<engine::Ref<UI_TabButton>> _tabs;
    std::vector<engine::EventHandle> _clickHandles;
};
