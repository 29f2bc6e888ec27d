// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program_icon.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "assets/assets.h"

namespace {

bool imagePluginLoaded()
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/imageformats/") != std::string::npos)
            return true;
    return false;
}

// The icon comes out as Qt's own icon reader sees the file, without loading the system's image plugins.
TEST(ProgramIcon, ReadsLikeQtsIconReaderWithoutImagePlugins)
{
    const QIcon icon = app::programIcon();
    const QImage ours = app::programIconImage();
    EXPECT_FALSE(imagePluginLoaded());
    EXPECT_FALSE(icon.isNull());

    const auto file = assets::programIcon();
    QImage qts;
    ASSERT_TRUE(qts.loadFromData(file.data(), static_cast<int>(file.size()), "ICO"));
    ASSERT_EQ(ours.size(), QSize(128, 128));
    // Qt's reader keeps the colors premultiplied by alpha, so compare them so.
    EXPECT_EQ(ours.convertToFormat(QImage::Format_ARGB32_Premultiplied),
        qts.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace
