// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Xlib's handles by Xlib's own names, for headers that must not include Xlib: its macros (Bool, Status,
// None) break Qt's headers, and a header cannot know what its includer takes in after it. The sources
// include Xlib itself after Qt's headers.
struct _XDisplay; // NOLINT(bugprone-reserved-identifier): the name is Xlib's
using Display = struct _XDisplay;
using XID = unsigned long;
using Window = XID;
using Drawable = XID;
using KeySym = XID;
using KeyCode = unsigned char;
