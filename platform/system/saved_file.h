// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "binary/result.h"
#include "binary/unique_fd.h"

namespace platform {

// A file written whole or not at all: the bytes go to a temporary file beside it, which is synced and
// renamed over it by commit(). Every failure is the system's own reason ("No space left on device"), and
// leaves neither the temporary file nor a cut-short file behind. (QSaveFile reports a full disk as
// "Unknown error".)
class SavedFile {
public:
    explicit SavedFile(std::filesystem::path path);
    // Removes the temporary file unless committed.
    ~SavedFile();
    SavedFile(const SavedFile&) = delete;
    SavedFile& operator=(const SavedFile&) = delete;

    // Each fails with the reason of the first failure; after one, the others do nothing and fail with it again.
    binary::Result<void> open();
    binary::Result<void> write(std::string_view bytes);
    binary::Result<void> commit();

private:
    binary::Result<void> fail();
    [[nodiscard]] binary::Result<void> soFar() const;

    std::filesystem::path m_path;
    std::string m_temporary;
    binary::UniqueFd m_file; // the temporary file, open from open() until commit()
    std::optional<std::string> m_error;
};

} // namespace platform
