#pragma once
#include "GUI/Button.h"
#include "GUI/ButtonWithText.h"
#include "GUI/GUIElement.h"

#include <memory>
#include <utility>
#include <vector>

class BaseScene;

// Every live GUI element, in creation order: the last is on top and is offered
// pointer events first. The registry owns them.
extern std::vector<std::unique_ptr<GUIElement>> g_guiElements;
// Elements to delete at the next GUIRegistry::Update. Deletion waits for that
// fixed point of the frame so that the element that took an event stays valid
// while its scene compares it.
extern std::vector<GUIElement*> g_guiDeleteQueue;

// The one list of interactive elements. There are no callbacks: a scene passes
// a pointer event in, gets back the element that took it (or null) and
// compares that with the elements it keeps.
//
//   GUIElement* taken = GUIRegistry::MouseUp(x, y);
//   if (taken && taken == m_closeButton) ReturnToParent();
namespace GUIRegistry {

// Once per frame: every enabled element updated, then the queued ones deleted.
void Update();
// Every enabled element of the scene, in creation order.
void Render(const BaseScene* scene);
// Offered from the top down to the enabled elements; the first that takes the
// event is the result. A new press first ends every toggle's press.
GUIElement* MouseDown(float x, float y);
GUIElement* MouseMove(float x, float y);
GUIElement* MouseUp(float x, float y);

// Takes ownership and puts the element on top (elements made by the game, such
// as the credits list).
GUIElement* Register(std::unique_ptr<GUIElement> element);
template <typename T>
T* Register(std::unique_ptr<T> element)
{
    T* raw = element.get();
    Register(std::unique_ptr<GUIElement>(std::move(element)));
    return raw;
}

// New registered elements, with the Button constructor's arguments.
Button* CreateButton(ControlId id, BaseScene* owner, PointF normalCentre, PointF normalSize, Texture* normalTexture,
                     PointF pressedCentre, PointF pressedSize, Texture* pressedTexture);
ButtonWithNonUniformText* CreateTextButton(ControlId id, BaseScene* owner, PointF normalCentre, PointF normalSize,
                                           Texture* normalTexture, PointF pressedCentre, PointF pressedSize,
                                           Texture* pressedTexture);
StateButton* CreateStateButton(ControlId id, BaseScene* owner, PointF normalCentre, PointF normalSize,
                               Texture* normalTexture, PointF pressedCentre, PointF pressedSize,
                               Texture* pressedTexture);
TimePartButton* CreateTimePartButton(ControlId id, BaseScene* owner, PointF normalCentre, PointF normalSize,
                                     Texture* normalTexture, PointF pressedCentre, PointF pressedSize,
                                     Texture* pressedTexture);

// Queues the element for deletion at the next Update (queuing twice is harmless).
void QueueForDeletion(GUIElement* element);
// Queues every live element of the scene.
void DeleteSceneElements(const BaseScene* scene);
// Deletes every element now and empties the queue with it, so no stale
// pointer is left to match a later element at a reused address.
void DeleteAll();
// At exit: the queue emptied and every remaining element deleted.
void Destroy();

} // namespace GUIRegistry
