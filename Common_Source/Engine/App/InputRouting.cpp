/*
 * Turns window messages into calls on the current scene, keeping the pointer position and button
 * state in globals. Each position is stored before the scene is called, because SendMouseDown and
 * SendMouseMove read the globals. Moves reach the scene only between a left press and its release
 * or a cancel. Leave tracking is re-armed by each leave message, so it is requested once per entry
 * into the window.
 */
#include "App/InputRouting.h"

#include "Scene/BaseScene.h"
#include "Services/EngineServices.h"

float g_pointerX = 0.0f;
float g_pointerY = 0.0f;
bool g_leftButtonDown = false;
bool g_trackLeavePending = true;

namespace {

void Store(const platform::WindowMessage& m)
{
    g_pointerX = static_cast<float>(m.x);
    g_pointerY = static_cast<float>(m.y);
}

void Cancel()
{
    // The held state is cleared even without a scene, so a later move is not forwarded.
    if (g_currentScene)
        g_currentScene->MouseCancel();
    g_leftButtonDown = false;
}

} // namespace

void SendMouseDown()
{
    if (g_currentScene)
        g_currentScene->MouseDown(g_pointerX, g_pointerY);
}

void SendMouseMove()
{
    if (g_currentScene)
        g_currentScene->MouseMove(g_pointerX, g_pointerY);
}

void RouteWindowMessage(const platform::WindowMessage& m)
{
    using platform::MessageKind;
    switch (m.kind) {
    case MessageKind::LeftButtonDown:
        Store(m);
        SendMouseDown();
        // This is set after MouseDown, so the press reaches the scene before the button counts as
        // held.
        g_leftButtonDown = true;
        break;
    case MessageKind::MouseMove:
        Store(m);
        // Hover moves only update the stored position.
        if (g_leftButtonDown)
            SendMouseMove();
        if (g_trackLeavePending) {
            platform::g_messagePump.TrackMouseLeave();
            g_trackLeavePending = false;
        }
        break;
    case MessageKind::LeftButtonUp:
        Store(m);
        if (g_currentScene)
            g_currentScene->MouseUp(g_pointerX, g_pointerY);
        // The release clears the held state even when there is no scene.
        g_leftButtonDown = false;
        break;
    case MessageKind::RightButtonDown:
        Store(m);
        // The right button cancels any drag instead of pressing, and its position is still stored.
        Cancel();
        break;
    case MessageKind::MouseLeave:
        g_trackLeavePending = true;
        g_pointerX = 0.0f; // the leave report carries no position
        g_pointerY = 0.0f;
        Cancel();
        break;
    case MessageKind::MouseWheel:
        // The wheel is played as an off-screen drag. For example, a wheelDelta of 120 gives a
        // press at (-100, -100), a move to (-100, 20) and a cancel. g_leftButtonDown is left
        // untouched, and the pointer stays at (-100, 20) until the next positioned message.
        g_pointerX = -100.0f;
        g_pointerY = -100.0f;
        SendMouseDown();
        g_pointerY += static_cast<float>(m.wheelDelta);
        SendMouseMove();
        if (g_currentScene)
            g_currentScene->MouseCancel();
        break;
    case MessageKind::KeyDown:
        if (g_currentScene)
            g_currentScene->KeyDown(m.keyCode);
        break;
    case MessageKind::Char:
        if (g_currentScene)
            g_currentScene->Char(m.unit);
        break;
    case MessageKind::Close:
        // Closing does not stop the loop directly: the posted Quit message is taken by
        // RunMessageLoop on a later pass.
        OnWindowClose();
        break;
    case MessageKind::Quit:
        break; // taken by the message loop itself
    }
}

void OnWindowClose()
{
    services::PauseAllAudio();
    platform::g_messagePump.PostQuit();
}

void ResetInputRouting()
{
    // These match the initial values of the definitions above.
    g_pointerX = 0.0f;
    g_pointerY = 0.0f;
    g_leftButtonDown = false;
    g_trackLeavePending = true;
}
