#include "activationtoken.h"

#include "common/platform/windowsystem.h"

namespace quillfare {

void useActivationToken(const QByteArray &token)
{
    // Qt's Wayland windows take the token from here when they next ask for
    // the focus; X11 needs none for a window we map or raise ourselves.
    if (!token.isEmpty() && common::windowSystem() == common::WindowSystem::Wayland)
        qputenv("XDG_ACTIVATION_TOKEN", token);
}

} // namespace quillfare
