// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/skin_startup.h"

#include <memory>

#include "app/fatal_error.h"
#include "app/platform_shell.h"
#include "app/skin_attachment.h"
#include "platform/system/program_directory.h"

namespace app {

void attachSkinAtStartup(PlatformShell& shell)
{
    auto engine = std::make_unique<SkinEngine>(
        platform::programDirectory(), [](const std::string& message) { fatalError(message); });
    SkinEngine& attached = *engine;
    shell.holdSkinEngine(std::move(engine));
    onMainWindowCreated(attached);
}

} // namespace app
