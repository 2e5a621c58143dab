#pragma once
#include "Platform/WindowMessages.h"

// Window input goes to the current scene only, in client pixels.

extern float g_pointerX;
extern float g_pointerY;
// The left button is held: pointer moves reach the scene only while it is set.
extern bool g_leftButtonDown;
// The next pointer move asks to be told when the pointer leaves the window.
extern bool g_trackLeavePending;

// The window procedure: one message routed to the current scene (every call
// to a scene is skipped when none is current). The wheel becomes a press at
// (-100, -100), a move by the wheel delta and a cancel; a pointer leaving the
// window and the right button cancel.
void RouteWindowMessage(const platform::WindowMessage& message);

// MouseDown / MouseMove of the current scene at the stored pointer.
void SendMouseDown();
void SendMouseMove();

// The window's close request: audio paused, quit message posted.
void OnWindowClose();

// The routing state as before any input (for a new run).
void ResetInputRouting();
