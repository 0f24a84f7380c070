#include "tables/xlsx_parts.h"

#include <QFile>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kEndOfDirectory = 0x06054b50;
constexpr uint32_t kDirectoryEntry = 0x02014b50;
constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr qint64 kEndRecord = 22;
constexpr qint64 kDirectoryEntrySize = 46;
constexpr qint64 kLocalHeaderSize = 30;

uint32_t Little(const char* at, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(at[i]);
    return value;
}

struct Part {
    std::string name;
    uint32_t method = 0, crc = 0, packed = 0, size = 0, offset = 0;
};

// What a part's check needs of its text: the beginning, for the root element's name, and the end.
class PartEnds {
public:
    void Take(const char* data, size_t size)
    {
        if (m_head.size() < kKept)
            m_head.append(data, std::min(size, kKept - m_head.size()));
        if (size >= kKept)
            m_tail.assign(data + size - kKept, kKept);
        else {
            m_tail.append(data, size);
            if (m_tail.size() > kKept)
                m_tail.erase(0, m_tail.size() - kKept);
        }
    }
    // The text ends with the end tag of its root element.
    bool XmlWhole() const
    {
        const std::string root = RootName();
        if (root.empty())
            return false;
        std::string tail = m_tail;
        while (
            !tail.empty() && (tail.back() == ' ' || tail.back() == '\r' || tail.back() == '\n' || tail.back() == '\t'))
            tail.pop_back();
        const std::string end = "</" + root + ">";
        return tail.size() >= end.size() && tail.compare(tail.size() - end.size(), end.size(), end) == 0;
    }

private:
    std::string RootName() const
    {
        for (size_t at = m_head.find('<'); at != std::string::npos; at = m_head.find('<', at + 1)) {
            if (at + 1 >= m_head.size())
                return {};
            const char next = m_head[at + 1];
            if (next == '?' || next == '!') {
                const size_t close = m_head.find(next == '!' && m_head.compare(at, 4, "<!--") == 0 ? "-->" : ">", at);
                if (close == std::string::npos)
                    return {};
                at = close;
                continue;
            }
            const size_t end = m_head.find_first_of(" \t\r\n/>", at + 1);
            if (end == std::string::npos)
                return {};
            return m_head.substr(at + 1, end - at - 1);
        }
        return {};
    }
    static constexpr size_t kKept = 4096;
    std::string m_head, m_tail;
};

bool ReadAt(QFile& file, qint64 at, qint64 size, std::string& bytes)
{
    bytes.resize(size_t(size));
    return file.seek(at) && file.read(bytes.data(), size) == size;
}

bool Directory(QFile& file, std::vector<Part>& parts)
{
    const qint64 length = file.size();
    const qint64 window = std::min(length, kEndRecord + 0xFFFF);
    std::string end;
    if (window < kEndRecord || !ReadAt(file, length - window, window, end))
        return false;
    qint64 record = window - kEndRecord;
    while (record >= 0 && Little(end.data() + record, 4) != kEndOfDirectory)
        --record;
    if (record < 0)
        return false;
    const uint32_t count = Little(end.data() + record + 10, 2);
    const uint32_t size = Little(end.data() + record + 12, 4);
    const uint32_t offset = Little(end.data() + record + 16, 4);
    std::string entries;
    if (qint64(offset) + size > length || !ReadAt(file, offset, size, entries))
        return false;
    size_t at = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (at + kDirectoryEntrySize > entries.size() || Little(entries.data() + at, 4) != kDirectoryEntry)
            return false;
        const char* entry = entries.data() + at;
        Part part;
        part.method = Little(entry + 10, 2);
        part.crc = Little(entry + 16, 4);
        part.packed = Little(entry + 20, 4);
        part.size = Little(entry + 24, 4);
        const size_t name = Little(entry + 28, 2), extra = Little(entry + 30, 2), comment = Little(entry + 32, 2);
        part.offset = Little(entry + 42, 4);
        if (at + kDirectoryEntrySize + name > entries.size())
            return false;
        part.name.assign(entry + kDirectoryEntrySize, name);
        parts.push_back(std::move(part));
        at += size_t(kDirectoryEntrySize) + name + extra + comment;
    }
    return true;
}

// Unpacks the part, checking its size and checksum; its ends are kept for the XML check.
bool Unpack(QFile& file, const Part& part, PartEnds& ends)
{
    std::string header;
    if (!ReadAt(file, part.offset, kLocalHeaderSize, header) || Little(header.data(), 4) != kLocalHeader)
        return false;
    if (!file.seek(part.offset + kLocalHeaderSize + Little(header.data() + 26, 2) + Little(header.data() + 28, 2)))
        return false;
    if (part.method != 0 && part.method != Z_DEFLATED)
        return false;
    z_stream stream {};
    if (part.method == Z_DEFLATED && inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    std::vector<char> in(1 << 16), out(1 << 18);
    uint32_t remaining = part.packed, total = 0;
    uLong crc = crc32(0, nullptr, 0);
    bool ended = part.method == 0 && part.packed == 0;  // a stored empty part is whole as it stands
    const auto take = [&](const char* data, size_t size) {
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), uInt(size));
        total += uint32_t(size);
        ends.Take(data, size);
    };
    while (!ended) {
        if (stream.avail_in == 0) {
            if (remaining == 0)
                break;
            const qint64 read = file.read(in.data(), std::min<qint64>(remaining, qint64(in.size())));
            if (read <= 0)
                break;
            remaining -= uint32_t(read);
            if (part.method == 0) {
                take(in.data(), size_t(read));
                ended = remaining == 0;
                continue;
            }
            stream.next_in = reinterpret_cast<Bytef*>(in.data());
            stream.avail_in = uInt(read);
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = uInt(out.size());
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        take(out.data(), out.size() - stream.avail_out);
        ended = status == Z_STREAM_END;
    }
    if (part.method == Z_DEFLATED)
        inflateEnd(&stream);
    return ended && total == part.size && crc == part.crc;
}

}  // namespace

bool WorkbookPartsWhole(const QString& path, QString& error)
{
    QFile file(path);
    std::vector<Part> parts;
    if (!file.open(QIODevice::ReadOnly) || !Directory(file, parts) || parts.empty()) {
        error = QStringLiteral("the workbook cannot be read back");
        return false;
    }
    for (const Part& part : parts) {
        PartEnds ends;
        const QString name = QString::fromUtf8(part.name.data(), qsizetype(part.name.size()));
        if (!Unpack(file, part, ends)) {
            error = QStringLiteral("the workbook's part %1 cannot be read back").arg(name);
            return false;
        }
        const bool xml = name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".rels"));
        if (xml && !ends.XmlWhole()) {
            // The library's write of this part into its temporary folder failed part way.
            error = QStringLiteral("the workbook's part %1 is cut short").arg(name);
            return false;
        }
    }
    return true;
}
