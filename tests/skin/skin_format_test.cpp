// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "skin/skin_format.h"
#include "skin/skin_payload.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

using skin::AttachResult;
using Bytes = std::vector<unsigned char>;

skin::Skin sampleSkin()
{
    skin::Skin sample;
    sample.name = "Test";
    sample.metrics = {24, 3, 1, 3, 3, 20, 16, 2, 16, 3};
    for (std::uint32_t role = 1; role <= skin::kColorRoleCount; ++role)
        sample.setColor(static_cast<skin::ColorRole>(role), 0xFF000000U | role * 0x010203U);
    sample.styleSheet = "QPushButton { border-radius: 4px; }";
    return sample;
}

void putU32(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

// After a change to the content, mends the length and checksum so that only the change is wrong.
void mendHeader(Bytes& bytes)
{
    const auto content = std::span<const unsigned char>(bytes).subspan(skin::kHeaderSize);
    putU32(bytes, skin::kContentLengthOffset, static_cast<std::uint32_t>(content.size()));
    putU32(bytes, skin::kChecksumOffset, skin::fileChecksum(content));
}

// Offset of the first section with this tag in a file without password block.
std::size_t sectionOffset(const Bytes& bytes, std::uint32_t tag)
{
    std::size_t offset = skin::kHeaderSize;
    while (offset + 8 <= bytes.size()) {
        std::uint32_t found = 0;
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i) {
            found |= std::uint32_t(bytes[offset + i]) << (8 * i);
            length |= std::uint32_t(bytes[offset + 4 + i]) << (8 * i);
        }
        if (found == tag)
            return offset;
        offset += 8 + length;
    }
    return bytes.size();
}

TEST(SkinFormat, ChecksumAndHashMatchTheirStandardVectors)
{
    const std::string digits = "123456789";
    EXPECT_EQ(skin::fileChecksum({reinterpret_cast<const unsigned char*>(digits.data()), digits.size()}), 0xCBF43926U);
    // SHA-256 of the salt 00 01 .. 0F followed by the password.
    skin::PasswordSalt salt {};
    for (std::size_t i = 0; i < salt.size(); ++i)
        salt[i] = static_cast<unsigned char>(i);
    const auto digest = skin::lockWithPassword("abc", salt).hash;
    EXPECT_EQ(digest[0], 0xf9);
    EXPECT_EQ(digest[1], 0xb2);
    EXPECT_EQ(digest[31], 0x90);
    const auto longDigest = skin::lockWithPassword(std::string(200, 'a'), salt).hash; // spans several blocks
    EXPECT_EQ(longDigest[0], 0x1e);
    EXPECT_EQ(longDigest[1], 0x68);
    EXPECT_EQ(longDigest[31], 0x0e);
}

TEST(SkinFormat, WrittenSkinReadsBackUnchanged)
{
    const auto parsed = skin::parseSkin(skin::writeSkin(sampleSkin()), "");
    ASSERT_EQ(skin::attachResultOf(parsed), AttachResult::Attached);
    EXPECT_EQ(*parsed, sampleSkin());
}

// Reads a file of hex bytes: two hex digits a byte, separated by blanks; "#" starts a comment.
Bytes readHexFixture(const std::string& name)
{
    std::ifstream in(std::string(SKIN_FIXTURES) + "/" + name);
    EXPECT_TRUE(in) << "cannot open the fixture " << name;
    Bytes bytes;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        while (words >> word) {
            EXPECT_TRUE(word.size() == 2 && std::isxdigit(static_cast<unsigned char>(word[0]))
                && std::isxdigit(static_cast<unsigned char>(word[1])))
                << name << ": \"" << word << "\" is not a byte";
            bytes.push_back(static_cast<unsigned char>(std::stoul(word, nullptr, 16)));
        }
    }
    return bytes;
}

// The skin both hand-written fixtures hold, apart from the name, the metrics and the lock.
skin::Skin fixtureSkin()
{
    skin::Skin fixture;
    for (std::uint32_t role = 1; role <= skin::kColorRoleCount; ++role)
        fixture.setColor(static_cast<skin::ColorRole>(role), 0xFF000000U | role);
    fixture.setColor(skin::ColorRole::ButtonHover, 0x40FFFFFFU);
    fixture.setColor(skin::ColorRole::ButtonPressed, 0x30000000U);
    fixture.setColor(skin::ColorRole::HighlightedText, 0xFF123456U);
    fixture.styleSheet = "QLabel { color: #123456; }";
    return fixture;
}

// Files written byte by byte from skin/FORMAT.md, not by the writer (tests/skin/fixtures): the reader
// reads them, and the writer gives the same bytes for the same skins. A change to the layout made in
// the reader and the writer alike fails here.
TEST(SkinFormat, HandWrittenFilesAreReadAndWrittenByteForByte)
{
    skin::Skin plain = fixtureSkin();
    plain.name = "Hand";
    plain.metrics = {18, 1, 0, 1, 1, 20, 14, 2, 0, 2};
    skin::Skin locked = fixtureSkin();
    locked.metrics = {64, 16, 3, 0, 16, 64, 64, 16, 64, 32};
    // Salt 00 01 .. 0F; the hash is SHA-256 of the salt followed by "pw", as Python's hashlib gives it.
    locked.lock = skin::PasswordLock {
        {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F},
        {0x36, 0xE5, 0x0F, 0x0D, 0x41, 0xC2, 0xD2, 0xBD, 0xF3, 0x9F, 0xF5, 0xA2, 0x6D, 0xAA, 0x22, 0xF2, 0x11, 0x82,
            0xB7, 0x1F, 0x17, 0x82, 0x7F, 0x7D, 0x2B, 0xA3, 0x86, 0xAB, 0xC2, 0x8D, 0xB9, 0x60}};

    struct Case {
        const char* file;
        const char* password;
        const skin::Skin* expected;
    };
    for (const Case& c : {Case {"plain.she.hex", "", &plain}, Case {"protected.she.hex", "pw", &locked}}) {
        const Bytes bytes = readHexFixture(c.file);
        const auto parsed = skin::parseSkin(bytes, c.password);
        ASSERT_EQ(skin::attachResultOf(parsed), AttachResult::Attached) << c.file;
        EXPECT_EQ(*parsed, *c.expected) << c.file;
        if (c.expected->lock) {
            EXPECT_EQ(skin::attachResultOf(skin::parseSkin(bytes, "pv")), AttachResult::WrongPassword) << c.file;
        }
        EXPECT_EQ(skin::writeSkin(*c.expected), bytes) << c.file;
    }
}

TEST(SkinFormat, ShippedSkinIsSoundAndDrawable)
{
    const auto parsed = skin::parseSkin(skin::skinFileData(), "");
    ASSERT_EQ(skin::attachResultOf(parsed), AttachResult::Attached);
    EXPECT_TRUE(skin::metricsAreDrawable(parsed->metrics));
    EXPECT_NE(parsed->styleSheet.find("QPushButton"), std::string::npos);
    EXPECT_FALSE(parsed->lock.has_value());
}

TEST(SkinFormat, EveryTruncationIsRejected)
{
    const Bytes whole = skin::writeSkin(sampleSkin());
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        const auto expected = length < 4 ? AttachResult::BadMagic : AttachResult::DamagedContent;
        EXPECT_EQ(skin::attachResultOf(skin::parseSkin(cut, "")), expected) << "cut at " << length;
    }
}

struct Damage {
    const char* what;
    std::function<void(Bytes&)> apply;
    AttachResult expected;
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.what; }

class DamagedSkin : public testing::TestWithParam<Damage> { };

TEST_P(DamagedSkin, GivesItsResultCode)
{
    Bytes bytes = skin::writeSkin(sampleSkin());
    GetParam().apply(bytes);
    const auto parsed = skin::parseSkin(bytes, "");
    EXPECT_EQ(skin::attachResultOf(parsed), GetParam().expected);
    EXPECT_EQ(static_cast<bool>(parsed), GetParam().expected == AttachResult::Attached);
}

const auto kFrameAt = [](const Bytes& bytes) { return sectionOffset(bytes, skin::kFrameTag); };
const auto kColorsAt = [](const Bytes& bytes) { return sectionOffset(bytes, skin::kColorTag); };

INSTANTIATE_TEST_SUITE_P(Table, DamagedSkin,
    testing::Values(Damage {"wrong magic", [](Bytes& b) { b[1] = 's'; }, AttachResult::BadMagic},
        Damage {"empty file", [](Bytes& b) { b.clear(); }, AttachResult::BadMagic},
        Damage {"newer version", [](Bytes& b) { b[skin::kVersionOffset] = 2; }, AttachResult::BadVersion},
        Damage {"version zero", [](Bytes& b) { b[skin::kVersionOffset] = 0; }, AttachResult::BadVersion},
        Damage {"unknown flag", [](Bytes& b) { b[skin::kFlagsOffset] |= 0x80; }, AttachResult::BadVersion},
        Damage {"flipped content byte", [](Bytes& b) { b.back() ^= 0x20; }, AttachResult::DamagedContent},
        Damage {"wrong checksum", [](Bytes& b) { b[skin::kChecksumOffset] ^= 1; }, AttachResult::DamagedContent},
        Damage {"length too long", [](Bytes& b) { putU32(b, skin::kContentLengthOffset, std::uint32_t(b.size())); },
            AttachResult::DamagedContent},
        Damage {"trailing byte", [](Bytes& b) { b.push_back(0); }, AttachResult::DamagedContent},
        Damage {"section past the end",
            [](Bytes& b) {
                putU32(b, kFrameAt(b) + 4, std::uint32_t(b.size()));
                mendHeader(b);
            },
            AttachResult::DamagedContent},
        Damage {"section length at the limit",
            [](Bytes& b) {
                putU32(b, kFrameAt(b) + 4, 0xFFFFFFFFU);
                mendHeader(b);
            },
            AttachResult::DamagedContent},
        Damage {"half a section header",
            [](Bytes& b) {
                b.insert(b.end(), {'X', 'Y', 'Z', 'W', 1, 0});
                mendHeader(b);
            },
            AttachResult::DamagedContent},
        Damage {"color count past the end",
            [](Bytes& b) {
                putU32(b, kColorsAt(b) + 8, 0x20000000U);
                mendHeader(b);
            },
            AttachResult::DamagedContent},
        Damage {"duplicate color role",
            [](Bytes& b) {
                putU32(b, kColorsAt(b) + 12 + 8, 1);
                mendHeader(b);
            },
            AttachResult::DamagedContent},
        Damage {"caption too low to draw",
            [](Bytes& b) {
                b[kFrameAt(b) + 8] = 2;
                mendHeader(b);
            },
            AttachResult::DamagedContent},
        Damage {"style sheet missing",
            [](Bytes& b) {
                b.resize(sectionOffset(b, skin::kStyleSheetTag));
                mendHeader(b);
            },
            AttachResult::DamagedContent},
        Damage {"frame twice",
            [](Bytes& b) {
                const auto at = kFrameAt(b);
                const Bytes frame(b.begin() + at, b.begin() + at + 8 + skin::kFrameSectionSize);
                b.insert(b.end(), frame.begin(), frame.end());
                mendHeader(b);
            },
            AttachResult::DamagedContent},
        Damage {"NUL in the style sheet",
            [](Bytes& b) {
                b.back() = 0;
                mendHeader(b);
            },
            AttachResult::DamagedContent},
        Damage {"larger than any skin",
            [](Bytes& b) {
                b.resize(skin::kMaxSkinFileSize + 1, ' ');
                mendHeader(b);
            },
            AttachResult::DamagedContent},
        Damage {"unknown section from a newer writer",
            [](Bytes& b) {
                b.insert(b.end(), {'N', 'E', 'W', 'S', 2, 0, 0, 0, 7, 7});
                mendHeader(b);
            },
            AttachResult::Attached}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(SkinFormat, ProtectedSkinOpensOnlyWithItsPassword)
{
    auto protectedSkin = sampleSkin();
    protectedSkin.lock = skin::lockWithPassword("secret", skin::PasswordSalt {1, 2, 3, 4, 5});
    const Bytes bytes = skin::writeSkin(protectedSkin);
    for (const char* wrong : {"", "Secret", "secret ", "secre"})
        EXPECT_EQ(skin::attachResultOf(skin::parseSkin(bytes, wrong)), AttachResult::WrongPassword) << wrong;
    const auto opened = skin::parseSkin(bytes, "secret");
    ASSERT_EQ(skin::attachResultOf(opened), AttachResult::Attached);
    EXPECT_EQ(*opened, protectedSkin);
    EXPECT_EQ(*skin::parseSkinWithoutPassword(bytes), protectedSkin);
}

TEST(SkinFormat, UnprotectedSkinIgnoresAnyPassword)
{
    EXPECT_EQ(skin::attachResultOf(skin::parseSkin(skin::writeSkin(sampleSkin()), "whatever")), AttachResult::Attached);
}

TEST(SkinFormat, SameSaltDifferentPasswordsGiveDifferentLocks)
{
    const skin::PasswordSalt salt {9};
    EXPECT_NE(skin::lockWithPassword("a", salt).hash, skin::lockWithPassword("b", salt).hash);
    EXPECT_NE(skin::lockWithPassword("a", salt).hash, skin::lockWithPassword("a", skin::PasswordSalt {8}).hash);
}

} // namespace
