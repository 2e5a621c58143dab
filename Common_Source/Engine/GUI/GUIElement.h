#pragma once
#include "GUI/ControlId.h"

class BaseScene;

// Base of every interactive element (buttons, toggles, the credits list). An
// element is a heap object owned by the GUI registry from its creation until
// the registry deletes it; its owner scene only keeps a pointer to compare
// with what the registry returns for an event.
class GUIElement {
public:
    GUIElement(ControlId id, BaseScene* owner) : m_id(id),
                                                 m_owner(owner) { }
    GUIElement(const GUIElement&) = delete;
    GUIElement& operator=(const GUIElement&) = delete;

    // The element operations, in this order. The destructor stands first: the
    // registry deletes elements through it.
    virtual ~GUIElement() = default;
    virtual void Update() { }
    virtual void Render() { }
    // Each pointer operation answers whether the element took the event.
    virtual bool MouseDown(float /*x*/, float /*y*/) { return false; }
    virtual bool MouseMove(float /*x*/, float /*y*/) { return false; }
    virtual bool MouseUp(float /*x*/, float /*y*/) { return false; }
    // Disabled elements get no update, no drawing and no events.
    virtual void SetEnabled(bool enabled) { m_enabled = enabled; }

    ControlId GetId() const { return m_id; }
    BaseScene* GetOwner() const { return m_owner; }
    bool IsEnabled() const { return m_enabled; }
    // When set, a press the element takes queues it for deletion.
    bool DeletesOnPress() const { return m_deleteOnPress; }
    void SetDeleteOnPress(bool on) { m_deleteOnPress = on; }

private:
    ControlId m_id;
    bool m_deleteOnPress = false;
    bool m_enabled = true;
    BaseScene* m_owner;
};
