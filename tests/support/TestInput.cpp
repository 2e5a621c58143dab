/*
 * Turns each point into a platform window message and passes it to the application's routing, so
 * scenes see the input as if it came from the window.
 */
#include "TestInput.h"

#include "App/InputRouting.h"
#include "Platform/WindowMessages.h"

namespace testing_support {

namespace {

void Send(platform::MessageKind kind, PointF at)
{
    platform::WindowMessage m;
    m.kind = kind;
    // Coordinates are truncated to whole pixels: 10.9 becomes 10.
    m.x = int(at.x);
    m.y = int(at.y);
    RouteWindowMessage(m);
}

} // namespace

void ClickAt(PointF at)
{
    Send(platform::MessageKind::LeftButtonDown, at);
    Send(platform::MessageKind::LeftButtonUp, at);
}

void DragFromTo(PointF from, PointF to)
{
    Send(platform::MessageKind::LeftButtonDown, from);
    Send(platform::MessageKind::MouseMove, to);
    Send(platform::MessageKind::LeftButtonUp, to);
}

} // namespace testing_support
