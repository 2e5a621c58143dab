/*
 * Keeps every GUI element in one owning vector and routes frame updates, drawing and pointer
 * events through it. Pointer events walk from the last element backwards, so the newest element
 * sees an event first and the first one to accept it is returned. Deletion is only queued and is
 * carried out at the end of Update, so any returned pointer stays valid until then. The Create
 * helpers build an element, append it on top and return a typed pointer that the registry still
 * owns.
 */
#include "GUI/GUIRegistry.h"

#include <algorithm>

std::vector<std::unique_ptr<GUIElement>> g_guiElements;
std::vector<GUIElement*> g_guiDeleteQueue;

namespace GUIRegistry {

namespace {

template <typename Offer>
GUIElement* OfferFromTop(Offer offer)
{
    // i-- > 0 tests before decrementing, so the unsigned index stops after 0 without wrapping.
    for (std::size_t i = g_guiElements.size(); i-- > 0;) {
        if (i >= g_guiElements.size())
            continue; // an element's handler deleted others
        GUIElement* element = g_guiElements[i].get();
        if (element->IsEnabled() && offer(*element))
            return element;
    }
    return nullptr;
}

template <typename T>
T* Create(ControlId id, BaseScene* owner, PointF normalCentre, PointF normalSize, Texture* normalTexture,
          PointF pressedCentre, PointF pressedSize, Texture* pressedTexture)
{
    return Register(std::make_unique<T>(id, owner, normalCentre, normalSize, normalTexture, pressedCentre,
                                        pressedSize, pressedTexture));
}

} // namespace

void Update()
{
    // Elements made during the updates wait for the next frame.
    const std::size_t count = g_guiElements.size();
    // The second bound stops the loop if an update removed elements.
    for (std::size_t i = 0; i < count && i < g_guiElements.size(); ++i) {
        if (g_guiElements[i]->IsEnabled())
            g_guiElements[i]->Update();
    }
    for (GUIElement* queued : g_guiDeleteQueue) {
        // The search starts from the top, where recent elements sit; a pointer queued twice is not
        // found the second time and is skipped.
        auto found = std::find_if(g_guiElements.rbegin(), g_guiElements.rend(),
                                  [queued](const std::unique_ptr<GUIElement>& e) { return e.get() == queued; });
        if (found != g_guiElements.rend())
            g_guiElements.erase(std::next(found).base());
    }
    g_guiDeleteQueue.clear();
}

void Render(const BaseScene* scene)
{
    for (const std::unique_ptr<GUIElement>& element : g_guiElements) {
        if (element->IsEnabled() && element->GetOwner() == scene)
            element->Render();
    }
}

GUIElement* MouseDown(float x, float y)
{
    // A release taken by an element above a toggle is never offered to the
    // toggle: its press ends here, before the new one starts.
    for (const std::unique_ptr<GUIElement>& element : g_guiElements) {
        // This reaches toggles of every scene, including disabled ones, because the loop checks
        // neither.
        if (auto* toggle = dynamic_cast<StateButton*>(element.get()))
            toggle->ClearPressedFlags();
    }
    GUIElement* taken = OfferFromTop([x, y](GUIElement& e) { return e.MouseDown(x, y); });
    // Queuing instead of deleting keeps taken valid for the caller's comparison this frame.
    if (taken && taken->DeletesOnPress())
        QueueForDeletion(taken);
    return taken;
}

GUIElement* MouseMove(float x, float y)
{
    return OfferFromTop([x, y](GUIElement& e) { return e.MouseMove(x, y); });
}

GUIElement* MouseUp(float x, float y)
{
    return OfferFromTop([x, y](GUIElement& e) { return e.MouseUp(x, y); });
}

GUIElement* Register(std::unique_ptr<GUIElement> element)
{
    g_guiElements.push_back(std::move(element));
    return g_guiElements.back().get();
}

Button* CreateButton(ControlId id, BaseScene* owner, PointF normalCentre, PointF normalSize, Texture* normalTexture,
                     PointF pressedCentre, PointF pressedSize, Texture* pressedTexture)
{
    return Create<Button>(id, owner, normalCentre, normalSize, normalTexture, pressedCentre, pressedSize,
                          pressedTexture);
}

ButtonWithNonUniformText* CreateTextButton(ControlId id, BaseScene* owner, PointF normalCentre, PointF normalSize,
                                           Texture* normalTexture, PointF pressedCentre, PointF pressedSize,
                                           Texture* pressedTexture)
{
    return Create<ButtonWithNonUniformText>(id, owner, normalCentre, normalSize, normalTexture, pressedCentre,
                                            pressedSize, pressedTexture);
}

StateButton* CreateStateButton(ControlId id, BaseScene* owner, PointF normalCentre, PointF normalSize,
                               Texture* normalTexture, PointF pressedCentre, PointF pressedSize,
                               Texture* pressedTexture)
{
    return Create<StateButton>(id, owner, normalCentre, normalSize, normalTexture, pressedCentre, pressedSize,
                               pressedTexture);
}

TimePartButton* CreateTimePartButton(ControlId id, BaseScene* owner, PointF normalCentre, PointF normalSize,
                                     Texture* normalTexture, PointF pressedCentre, PointF pressedSize,
                                     Texture* pressedTexture)
{
    return Create<TimePartButton>(id, owner, normalCentre, normalSize, normalTexture, pressedCentre, pressedSize,
                                  pressedTexture);
}

void QueueForDeletion(GUIElement* element)
{
    if (element)
        g_guiDeleteQueue.push_back(element);
}

void DeleteSceneElements(const BaseScene* scene)
{
    for (const std::unique_ptr<GUIElement>& element : g_guiElements) {
        // Elements are only queued, so they still draw and take events until the next Update.
        if (element->GetOwner() == scene)
            g_guiDeleteQueue.push_back(element.get());
    }
}

void DeleteAll()
{
    g_guiDeleteQueue.clear();
    // Clearing the vector destroys every element through its unique_ptr; no pointer a scene kept
    // may be used afterwards.
    g_guiElements.clear();
}

void Destroy() { DeleteAll(); }

} // namespace GUIRegistry
