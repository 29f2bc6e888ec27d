// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system/saved_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

SavedFile::SavedFile(std::filesystem::path path)
    : m_path(std::move(path))
{ }

SavedFile::~SavedFile()
{
    m_file.reset();
    if (!m_temporary.empty())
        unlink(m_temporary.c_str());
}

binary::Result<void> SavedFile::fail()
{
    m_error = std::strerror(errno);
    return soFar();
}

binary::Result<void> SavedFile::soFar() const
{
    if (m_error)
        return binary::Failure {*m_error};
    return {};
}

binary::Result<void> SavedFile::open()
{
    if (m_error || m_file.isOpen())
        return soFar();
    std::string pattern = m_path.string() + ".XXXXXX";
    m_file.reset(mkstemp(pattern.data()));
    if (!m_file.isOpen())
        return fail();
    m_temporary = pattern;
    // mkstemp makes the file for its owner alone; an export is an ordinary file for the player's use.
    if (fchmod(m_file.get(), 0644) != 0)
        return fail();
    return {};
}

binary::Result<void> SavedFile::write(std::string_view bytes)
{
    if (m_error || !m_file.isOpen())
        return soFar();
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_file.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return fail();
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

binary::Result<void> SavedFile::commit()
{
    if (m_error || !m_file.isOpen())
        return soFar();
    if (fsync(m_file.get()) != 0)
        return fail();
    if (!m_file.close())
        return fail();
    if (std::rename(m_temporary.c_str(), m_path.c_str()) != 0)
        return fail();
    m_temporary.clear();
    return {};
}

} // namespace platform
