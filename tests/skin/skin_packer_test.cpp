// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakes/temporary_directory.h"
#include "skin/skin_format.h"
#include "skin/skin_payload.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

int runPacker(const std::string& arguments)
{
    const std::string command = std::string(SKIN_PACKER_PATH) + " " + arguments + " 2>/dev/null";
    return std::system(command.c_str());
}

// Copies the shipped skin's sources, so a test can change them.
void copyShippedSources(const std::string& folder)
{
    std::filesystem::copy(SHIPPED_SKIN_SOURCES, folder, std::filesystem::copy_options::recursive);
}

// skin.ini's values as "section.key" -> value: "[section]" lines, "key = value" lines, comments
// (";" or "#") and blank lines.
std::map<std::string, std::string> iniValues(const std::string& path)
{
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const auto equals = line.find(" = ");
        if (equals != std::string::npos)
            values[section + "." + line.substr(0, equals)] = line.substr(equals + 3);
    }
    return values;
}

// "#RRGGBB" (opaque) or "#AARRGGBB" as 0xAARRGGBB.
std::uint32_t argbOf(const std::string& text)
{
    const auto value = static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    return text.size() == 7 ? 0xFF000000U | value : value;
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian fields read by hand, apart from binary::ByteReader, which the skin format's reader uses.
namespace byhand {
std::uint32_t u16(std::span<const unsigned char> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8);
}
std::uint32_t u32(std::span<const unsigned char> bytes, std::size_t at)
{
    return u16(bytes, at) | u16(bytes, at + 2) << 16;
}
std::string text(std::span<const unsigned char> bytes, std::size_t at, std::size_t length)
{
    return {reinterpret_cast<const char*>(bytes.data() + at), length};
}
} // namespace byhand

// The skin the program carries, read byte by byte as skin/FORMAT.md lays it out and compared with its
// sources, the checksum worked out with zlib: not through the reader or the writer. Packing the sources
// again gives the same bytes, so the embedded skin is not stale.
TEST(SkinPacker, PackingTheShippedSourcesGivesTheEmbeddedSkin)
{
    using byhand::u16;
    using byhand::u32;
    const auto file = skin::skinFileData();
    const std::string sources = SHIPPED_SKIN_SOURCES;
    auto ini = iniValues(sources + "/skin.ini");

    ASSERT_GE(file.size(), 16U);
    EXPECT_EQ(byhand::text(file, 0, 4), ".SHE");
    EXPECT_EQ(u16(file, 4), 1U); // version
    EXPECT_EQ(u16(file, 6), 0U); // flags: not protected
    ASSERT_EQ(u32(file, 8), file.size() - 16); // content length
    const auto content = file.subspan(16);
    EXPECT_EQ(u32(file, 12), ::crc32(::crc32(0, nullptr, 0), content.data(), static_cast<uInt>(content.size())));

    // The sections in the order the packer writes them: NAME, FRAM, COLR, QSS.
    std::vector<std::pair<std::string, std::span<const unsigned char>>> sections;
    for (std::size_t at = 0; at + 8 <= content.size();) {
        const std::uint32_t length = u32(content, at + 4);
        ASSERT_LE(at + 8 + length, content.size());
        sections.emplace_back(byhand::text(content, at, 4), content.subspan(at + 8, length));
        at += 8 + length;
    }
    ASSERT_EQ(sections.size(), 4U);
    EXPECT_EQ(sections[0].first, "NAME");
    EXPECT_EQ(byhand::text(sections[0].second, 0, sections[0].second.size()), ini["skin.name"]);

    EXPECT_EQ(sections[1].first, "FRAM");
    ASSERT_EQ(sections[1].second.size(), 20U);
    const char* metrics[] = {"caption_height", "border_left", "border_top", "border_right", "border_bottom",
        "button_width", "button_height", "button_spacing", "icon_size", "button_radius"};
    for (std::size_t i = 0; i < std::size(metrics); ++i)
        EXPECT_EQ(u16(sections[1].second, 2 * i), std::stoul(ini[std::string("metrics.") + metrics[i]])) << metrics[i];

    EXPECT_EQ(sections[2].first, "COLR");
    const char* roles[] = {"caption_top", "caption_bottom", "caption_text", "inactive_caption_top",
        "inactive_caption_bottom", "inactive_caption_text", "frame_outline", "frame_fill", "frame_inner",
        "button_hover", "button_pressed", "close_hover", "window", "window_text", "base", "text", "button",
        "button_text", "highlight", "highlighted_text"};
    const auto colors = sections[2].second;
    ASSERT_EQ(colors.size(), 4 + 8 * std::size(roles));
    EXPECT_EQ(u32(colors, 0), std::size(roles));
    for (std::size_t i = 0; i < std::size(roles); ++i) {
        EXPECT_EQ(u32(colors, 4 + 8 * i), i + 1) << roles[i];
        // "colours." is the stored section name of the skin source, kept as it is.
        EXPECT_EQ(u32(colors, 8 + 8 * i), argbOf(ini[std::string("colours.") + roles[i]])) << roles[i];
    }

    EXPECT_EQ(sections[3].first, "QSS ");
    EXPECT_EQ(byhand::text(sections[3].second, 0, sections[3].second.size()), fileText(sources + "/style.qss"));

    TemporaryDirectory dir;
    ASSERT_EQ(runPacker("pack " + sources + " " + dir.file("out.she")), 0);
    EXPECT_EQ(readBytes(dir.file("out.she")), std::vector<unsigned char>(file.begin(), file.end()));
}

TEST(SkinPacker, PackUnpackPackIsByteIdenticalWithAndWithoutPassword)
{
    for (const std::string password : {"", "--password s3cret"}) {
        TemporaryDirectory dir;
        ASSERT_EQ(runPacker(std::string("pack ") + SHIPPED_SKIN_SOURCES + " " + dir.file("a.she") + " " + password), 0);
        ASSERT_EQ(runPacker("unpack " + dir.file("a.she") + " " + dir.file("unpacked")), 0);
        ASSERT_EQ(runPacker("pack " + dir.file("unpacked") + " " + dir.file("b.she")), 0);
        EXPECT_EQ(readBytes(dir.file("a.she")), readBytes(dir.file("b.she"))) << password;
    }
}

TEST(SkinPacker, PasswordGivenToThePackerOpensTheSkin)
{
    TemporaryDirectory dir;
    ASSERT_EQ(runPacker(std::string("pack ") + SHIPPED_SKIN_SOURCES + " " + dir.file("p.she") + " --password pw"), 0);
    const auto bytes = readBytes(dir.file("p.she"));
    EXPECT_EQ(skin::attachResultOf(skin::parseSkin(bytes, "")), skin::AttachResult::WrongPassword);
    EXPECT_EQ(skin::attachResultOf(skin::parseSkin(bytes, "pw")), skin::AttachResult::Attached);
}

TEST(SkinPacker, RefusesFaultySources)
{
    struct Fault {
        const char* what;
        const char* appendToIni;
    };
    const Fault faults[] = {
        {"unknown key", "\n[colours]\ncaption_topp = #ffffff\n"},
        {"color without hash", "\n[colours]\ncaption_top = ffffff\n"},
        {"metric not a number", "\n[metrics]\ncaption_height = tall\n"},
        {"metric out of range", "\n[metrics]\ncaption_height = 300\n"},
        {"line outside a section", "\n[]\nname = x\n"},
        {"salt without hash", "\n[password]\nsalt = 00112233445566778899aabbccddeeff\n"},
    };
    for (const auto& fault : faults) {
        TemporaryDirectory dir;
        copyShippedSources(dir.file("src"));
        std::ofstream(dir.file("src/skin.ini"), std::ios::app) << fault.appendToIni;
        EXPECT_NE(runPacker("pack " + dir.file("src") + " " + dir.file("out.she")), 0) << fault.what;
    }
}

TEST(SkinPacker, RefusesToUnpackADamagedSkin)
{
    TemporaryDirectory dir;
    const auto embedded = skin::skinFileData();
    std::vector<unsigned char> bytes(embedded.begin(), embedded.end());
    bytes[bytes.size() / 2] ^= 0xFF;
    writeBytes(dir.file("bad.she"), bytes);
    EXPECT_NE(runPacker("unpack " + dir.file("bad.she") + " " + dir.file("out")), 0);
}

} // namespace
