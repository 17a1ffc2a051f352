/*
 * Answers hit tests from UI entries collected afresh on each call, so nothing is remembered
 * between calls. TargetAt picks the object, SelectableAt climbs from it to a widget, and IsBelow
 * climbs the same parent chain to test ancestry. Since the climb starts at the topmost catching
 * object, a graphic with no widget above it blocks the widgets behind it.
 */
#include "platform/render/UIRaycaster.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Canvas.h"
#include "platform/render/UIGraphic.h"
#include "platform/render/UILayout.h"
#include "platform/render/UISelectable.h"

namespace orchard {

namespace {

bool catchesTouches(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (!component->enabled) {
            continue;
        }
        if (auto* graphic = dynamic_cast<const UIGraphic*>(component.get());
            graphic && graphic->raycastTarget) {
            return true;
        }
        // A widget catches even without a graphic, and interactable is not looked at, so a greyed
        // one still shields.
        if (dynamic_cast<const UISelectable*>(component.get())) {
            return true;
        }
    }
    return false;
}

}  // namespace

GameObject* UIRaycaster::TargetAt(Vec2 screen) {
    UIEntries collected;
    UILayout::Collect(World::Current(), collected);
    const auto& entries = collected.entries;
    // Backwards, because later entries lie on top: the first hit from the end wins.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (catchesTouches(*it->object) && it->frame.contains(screen)) {
            return it->object;
        }
    }
    return nullptr;
}

UISelectable* UIRaycaster::SelectableAt(Vec2 screen) {
    GameObject* target = TargetAt(screen);
    for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent()) {
        GameObject& link = t->gameObject();
        if (auto* widget = link.GetComponent<UISelectable>(); widget && widget->enabled) {
            return widget;
        }
        // Tested after the widget, so one on the canvas's own object still counts, but nothing
        // above that canvas does.
        if (link.GetComponent<Canvas>()) {
            break;
        }
    }
    return nullptr;
}

bool UIRaycaster::IsBelow(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &root) {
            return true;
        }
    }
    return false;
}

}  // namespace orchard
