// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/skin_attachment.h"

#include "platform/system/file_system.h"
#include "skin/skin_payload.h"

#include <utility>

namespace app {
namespace {

constexpr const char* kEngineName = "/jedata.dll";
constexpr const char* kSkinName = "/皮肤.she";
constexpr std::uint32_t kHiddenSystem = platform::kAttributeHidden | platform::kAttributeSystem;

using AttachEntry = std::int32_t(const char* skinPath, const char* password);

// Each step joins the current directory afresh with its name. When the directory cannot be read the
// path is empty, so the step fails, rather than landing in the filesystem's root as "/jedata.dll".
std::string besideProgram(const char* name)
{
    const std::string directory = platform::currentDirectory();
    return directory.empty() ? std::string() : directory + name;
}

} // namespace

SkinEngine::SkinEngine(std::string programDirectory, FailureReporter onFailure)
    : m_binding(std::move(programDirectory), "jedata.dll", "attachSkinEx")
    , m_onFailure(std::move(onFailure))
{ }

std::optional<std::int32_t> SkinEngine::attachSkinEx(const std::string& skinPath, const std::string& password)
{
    const auto entry = m_binding.entryAs<AttachEntry>();
    if (!entry) {
        if (!std::exchange(m_failureTold, true) && m_onFailure)
            m_onFailure(entry.error());
        return std::nullopt;
    }
    return (*entry)(skinPath.c_str(), password.c_str());
}

void SkinEngine::trustWrittenLibrary(const platform::FileIdentity& identity) { m_binding.trustFile(identity); }

SkinFiles embeddedSkinFiles() { return {skin::skinEngineData(), skin::skinFileData()}; }

void onMainWindowCreated(SkinEngine& engine, const SkinFiles& files)
{
    // From the second start on both files are hidden and system, so the writes fail and change nothing.
    platform::FileIdentity writtenEngine;
    if (platform::writeWholeFile(besideProgram(kEngineName), files.engine, &writtenEngine))
        engine.trustWrittenLibrary(writtenEngine);
    (void)platform::writeWholeFile(besideProgram(kSkinName), files.skin);
    (void)platform::setFileAttributes(besideProgram(kEngineName), kHiddenSystem);
    (void)platform::setFileAttributes(besideProgram(kSkinName), kHiddenSystem);
    (void)engine.attachSkinEx(besideProgram(kSkinName), "");
}

} // namespace app
