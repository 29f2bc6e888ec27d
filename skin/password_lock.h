// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string_view>

namespace skin {

using PasswordSalt = std::array<unsigned char, 16>;
using Sha256Digest = std::array<unsigned char, 32>;

// A protected skin keeps a random salt and SHA-256(salt + password); the password itself is not stored.
struct PasswordLock {
    PasswordSalt salt {};
    Sha256Digest hash {};

    bool operator==(const PasswordLock&) const = default;
};

[[nodiscard]] PasswordLock lockWithPassword(std::string_view password, const PasswordSalt& salt);
[[nodiscard]] bool unlocks(const PasswordLock& lock, std::string_view password);

} // namespace skin
