#include "TestInput.h"

#include "App/InputRouting.h"
#include "Platform/WindowMessages.h"

namespace testing_support {

void ClickAt(PointF at)
{
    for (platform::MessageKind kind : {platform::MessageKind::LeftButtonDown, platform::MessageKind::LeftButtonUp}) {
        platform::WindowMessage m;
        m.kind = kind;
        m.x = int(at.x);
        m.y = int(at.y);
        RouteWindowMessage(m);
    }
}

} // namespace testing_support
