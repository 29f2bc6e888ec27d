// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// A library that links a room of platform/ includes one of the room's private headers: the build must
// not find it. PRIVATE_HEADER names the header.
#include PRIVATE_HEADER

int privateHeaderProbe() { return 0; }
