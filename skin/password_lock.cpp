// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "skin/password_lock.h"

#include <nettle/memops.h>
#include <nettle/sha2.h>

namespace skin {

PasswordLock lockWithPassword(std::string_view password, const PasswordSalt& salt)
{
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, salt.size(), salt.data());
    sha256_update(&context, password.size(), reinterpret_cast<const std::uint8_t*>(password.data()));
    PasswordLock lock {salt, {}};
    sha256_digest(&context, lock.hash.size(), lock.hash.data());
    return lock;
}

bool unlocks(const PasswordLock& lock, std::string_view password)
{
    // Compares every byte, so the time taken does not tell how much of the hash matched.
    const auto candidate = lockWithPassword(password, lock.salt).hash;
    return memeql_sec(candidate.data(), lock.hash.data(), candidate.size()) != 0;
}

} // namespace skin
