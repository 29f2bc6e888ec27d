// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "skin/skin_format.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <zlib.h>

#include "binary/byte_reader.h"
#include "binary/byte_writer.h"

namespace skin {
namespace {

constexpr std::array<unsigned char, 4> kMagic = {'.', 'S', 'H', 'E'};

using binary::ByteReader;

std::string textOf(std::span<const unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

bool readFrame(std::span<const unsigned char> payload, FrameMetrics& metrics)
{
    if (payload.size() != kFrameSectionSize)
        return false;
    ByteReader reader(payload);
    for (std::uint16_t* field : {&metrics.captionHeight, &metrics.borderLeft, &metrics.borderTop, &metrics.borderRight,
             &metrics.borderBottom, &metrics.buttonWidth, &metrics.buttonHeight, &metrics.buttonSpacing,
             &metrics.iconSize, &metrics.buttonRadius})
        reader.u16le(*field);
    return metricsAreDrawable(metrics);
}

// Every known role exactly once; roles this engine does not know are skipped, for newer skins.
bool readColors(std::span<const unsigned char> payload, Skin& skin)
{
    ByteReader reader(payload);
    std::uint32_t count = 0;
    if (!reader.u32le(count) || reader.remaining() / 8 != count || reader.remaining() % 8 != 0)
        return false;
    std::bitset<kColorRoleCount> seen;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t role = 0;
        std::uint32_t argb = 0;
        reader.u32le(role);
        reader.u32le(argb);
        if (role < 1 || role > kColorRoleCount)
            continue;
        if (seen.test(role - 1))
            return false;
        seen.set(role - 1);
        skin.setColor(static_cast<ColorRole>(role), argb);
    }
    return seen.all();
}

bool isText(std::span<const unsigned char> payload)
{
    return std::find(payload.begin(), payload.end(), 0) == payload.end();
}

bool readSection(std::uint32_t tag, std::span<const unsigned char> payload, Skin& skin)
{
    if (tag == kNameTag) {
        skin.name = textOf(payload);
        return isText(payload);
    }
    if (tag == kFrameTag)
        return readFrame(payload, skin.metrics);
    if (tag == kColorTag)
        return readColors(payload, skin);
    if (tag == kStyleSheetTag) {
        skin.styleSheet = textOf(payload);
        return isText(payload);
    }
    return true; // a section of a newer writer: its length has been checked, its content is not ours
}

bool readSections(ByteReader& reader, Skin& skin)
{
    constexpr std::array<std::uint32_t, 4> kKnown = {kNameTag, kFrameTag, kColorTag, kStyleSheetTag};
    std::bitset<kKnown.size()> seen;
    while (reader.remaining() > 0) {
        std::uint32_t tag = 0;
        std::uint32_t length = 0;
        std::span<const unsigned char> payload;
        if (!reader.u32le(tag) || !reader.u32le(length) || !reader.take(length, payload))
            return false;
        const auto index = std::size_t(std::find(kKnown.begin(), kKnown.end(), tag) - kKnown.begin());
        if (index < kKnown.size()) {
            if (seen.test(index))
                return false;
            seen.set(index);
        }
        if (!readSection(tag, payload, skin))
            return false;
    }
    return seen.test(1) && seen.test(2) && seen.test(3); // frame, colors and style sheet are required
}

// A null password reads the lock without checking it.
AttachResult readLock(ByteReader& reader, const std::string_view* password, Skin& skin)
{
    std::span<const unsigned char> block;
    if (!reader.take(kPasswordBlockSize, block))
        return AttachResult::DamagedContent;
    PasswordLock lock;
    std::copy_n(block.begin(), lock.salt.size(), lock.salt.begin());
    std::copy_n(block.begin() + lock.salt.size(), lock.hash.size(), lock.hash.begin());
    if (password && !unlocks(lock, *password))
        return AttachResult::WrongPassword;
    skin.lock = lock;
    return AttachResult::Attached;
}

// Magic, version, flags, content length and checksum, in this order; the first that fails decides.
AttachResult checkHeader(std::span<const unsigned char> file, std::uint16_t& flags)
{
    if (file.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), file.begin()))
        return AttachResult::BadMagic;
    ByteReader reader(file.subspan(kVersionOffset));
    std::uint16_t version = 0;
    if (!reader.u16le(version))
        return AttachResult::DamagedContent;
    if (version != kFormatVersion)
        return AttachResult::BadVersion;
    std::uint32_t contentLength = 0;
    std::uint32_t checksum = 0;
    if (!reader.u16le(flags) || !reader.u32le(contentLength) || !reader.u32le(checksum))
        return AttachResult::DamagedContent;
    if ((flags & ~kFlagPasswordProtected) != 0)
        return AttachResult::BadVersion;
    const auto content = file.subspan(kHeaderSize);
    if (contentLength != content.size() || file.size() > kMaxSkinFileSize || fileChecksum(content) != checksum)
        return AttachResult::DamagedContent;
    return AttachResult::Attached;
}

using binary::ByteWriter;

// A section: its tag, the length of its payload, the payload.
void putSection(ByteWriter& writer, std::uint32_t tag, const std::vector<unsigned char>& payload)
{
    writer.u32le(tag);
    writer.u32le(static_cast<std::uint32_t>(payload.size()));
    writer.append(payload);
}

std::vector<unsigned char> framePayload(const FrameMetrics& m)
{
    ByteWriter writer;
    for (std::uint16_t field : {m.captionHeight, m.borderLeft, m.borderTop, m.borderRight, m.borderBottom,
             m.buttonWidth, m.buttonHeight, m.buttonSpacing, m.iconSize, m.buttonRadius})
        writer.u16le(field);
    return writer.take();
}

std::vector<unsigned char> colorPayload(const Skin& skin)
{
    ByteWriter writer;
    writer.u32le(static_cast<std::uint32_t>(kColorRoleCount));
    for (std::uint32_t role = 1; role <= kColorRoleCount; ++role) {
        writer.u32le(role);
        writer.u32le(skin.color(static_cast<ColorRole>(role)));
    }
    return writer.take();
}

std::vector<unsigned char> textPayload(std::string_view text) { return {text.begin(), text.end()}; }

ParsedSkin parse(std::span<const unsigned char> file, const std::string_view* password)
{
    std::uint16_t flags = 0;
    if (const auto header = checkHeader(file, flags); header != AttachResult::Attached)
        return binary::Failure {header};
    ByteReader reader(file.subspan(kHeaderSize));
    Skin skin;
    if ((flags & kFlagPasswordProtected) != 0) {
        if (const auto lock = readLock(reader, password, skin); lock != AttachResult::Attached)
            return binary::Failure {lock};
    }
    if (!readSections(reader, skin))
        return binary::Failure {AttachResult::DamagedContent};
    return skin;
}

} // namespace

std::uint32_t fileChecksum(std::span<const unsigned char> content)
{
    return static_cast<std::uint32_t>(crc32_z(0, content.data(), content.size()));
}

ParsedSkin parseSkin(std::span<const unsigned char> file, std::string_view password) { return parse(file, &password); }

ParsedSkin parseSkinWithoutPassword(std::span<const unsigned char> file) { return parse(file, nullptr); }

std::vector<unsigned char> writeSkin(const Skin& skin)
{
    ByteWriter content;
    if (skin.lock) {
        content.append(skin.lock->salt);
        content.append(skin.lock->hash);
    }
    if (!skin.name.empty())
        putSection(content, kNameTag, textPayload(skin.name));
    putSection(content, kFrameTag, framePayload(skin.metrics));
    putSection(content, kColorTag, colorPayload(skin));
    putSection(content, kStyleSheetTag, textPayload(skin.styleSheet));

    ByteWriter file;
    file.append(kMagic);
    file.u16le(kFormatVersion);
    file.u16le(static_cast<std::uint16_t>(skin.lock ? kFlagPasswordProtected : 0));
    file.u32le(static_cast<std::uint32_t>(content.size()));
    file.u32le(fileChecksum(content.bytes()));
    file.append(content.bytes());
    return file.take();
}

} // namespace skin
