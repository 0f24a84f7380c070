#include "foundation/png_file.h"

#include "foundation/parallel_parts.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace CQoTools {

namespace {

constexpr int kMaxColours = 256;
// Below this many pixels one thread does it all: starting threads costs more than it saves.
constexpr qsizetype kPixelsAPart = 1 << 19;
constexpr int kMaxParts = 8;
constexpr uint8_t kFilterNone = 0, kFilterUp = 2;

// Open addressing over the pixels seen, a few times larger than the palette so that probes stay short.
class ColourTable {
public:
    // The colour's index, adding it when new; -1 once a 257th colour comes.
    int Add(uint32_t colour)
    {
        for (uint32_t slot = Hash(colour);; slot = (slot + 1) & kMask) {
            if (m_keys[slot] == colour)
                return m_index[slot];
            if (m_keys[slot] == 0) {
                if (int(m_colours.size()) == kMaxColours)
                    return -1;
                m_keys[slot] = colour;
                m_index[slot] = uint8_t(m_colours.size());
                m_colours.push_back(colour);
                return m_index[slot];
            }
        }
    }
    // Only for colours added before.
    uint8_t Find(uint32_t colour) const
    {
        uint32_t slot = Hash(colour);
        while (m_keys[slot] != colour)
            slot = (slot + 1) & kMask;
        return m_index[slot];
    }
    const std::vector<uint32_t>& Colours() const { return m_colours; }

private:
    static constexpr uint32_t kMask = 4095;
    static uint32_t Hash(uint32_t colour) { return (colour * 2654435761u) >> 20; }
    // Keys carry the opaque alpha byte, so 0 marks an empty slot.
    std::array<uint32_t, kMask + 1> m_keys {};
    std::array<uint8_t, kMask + 1> m_index {};
    std::vector<uint32_t> m_colours;
};

struct Part {
    int firstRow = 0, lastRow = 0;
    std::vector<uint32_t> colours;  // in the order they first come
    bool tooManyColours = false;
    QByteArray deflated;
    uLong adler = 1;
    qsizetype rawSize = 0;
    bool ok = false;
};

void CollectColours(const QImage& image, Part& part)
{
    ColourTable table;
    uint32_t last = 0;
    const int width = image.width();
    for (int y = part.firstRow; y < part.lastRow; ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const uint32_t colour = line[x] | 0xFF000000u;
            if (colour == last)
                continue;
            last = colour;
            if (table.Add(colour) < 0) {
                part.tooManyColours = true;
                return;
            }
        }
    }
    part.colours = table.Colours();
}

// The part's rows as PNG filters them, deflated as a raw stream that the next part continues: every part but
// the last ends on a byte boundary through a sync flush, the last one closes the stream.
void DeflatePart(const QImage& image, const ColourTable* palette, bool last, Part& part)
{
    z_stream stream {};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    const int width = image.width();
    const qsizetype rowBytes = 1 + qsizetype(width) * (palette ? 1 : 3);
    // Rows are handed to zlib a few hundred kilobytes at a time.
    const int rowsABatch = int(std::max<qsizetype>(1, (256 << 10) / rowBytes));
    std::vector<uint8_t> batch(size_t(rowBytes) * rowsABatch);
    std::vector<uint8_t> above(static_cast<size_t>(rowBytes), 0), row(static_cast<size_t>(rowBytes));
    auto unfiltered = [&](int y, uint8_t* out) {
        const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        if (palette) {
            uint32_t seen = 0;
            uint8_t index = 0;
            for (int x = 0; x < width; ++x) {
                const uint32_t colour = line[x] | 0xFF000000u;
                if (colour != seen) {
                    seen = colour;
                    index = palette->Find(colour);
                }
                out[x] = index;
            }
        } else {
            for (int x = 0; x < width; ++x) {
                out[3 * x] = uint8_t(line[x] >> 16);
                out[3 * x + 1] = uint8_t(line[x] >> 8);
                out[3 * x + 2] = uint8_t(line[x]);
            }
        }
    };
    // Up for RGB, whose rows of a flat picture mostly repeat the one above; none for a palette, as the format
    // advises.
    if (!palette && part.firstRow > 0)
        unfiltered(part.firstRow - 1, above.data() + 1);
    part.deflated.reserve(1 << 16);
    bool failed = false;
    for (int y = part.firstRow; y < part.lastRow && !failed;) {
        const int count = std::min(rowsABatch, part.lastRow - y);
        for (int i = 0; i < count; ++i, ++y) {
            uint8_t* out = batch.data() + size_t(i) * rowBytes;
            if (palette) {
                out[0] = kFilterNone;
                unfiltered(y, out + 1);
                continue;
            }
            out[0] = kFilterUp;
            unfiltered(y, row.data() + 1);
            for (qsizetype b = 1; b < rowBytes; ++b)
                out[b] = uint8_t(row[b] - above[b]);
            std::swap(row, above);
        }
        const uInt size = uInt(size_t(count) * rowBytes);
        part.adler = adler32(part.adler, batch.data(), size);
        part.rawSize += size;
        stream.next_in = batch.data();
        stream.avail_in = size;
        const bool end = y >= part.lastRow;
        const int flush = !end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        do {
            const qsizetype used = part.deflated.size();
            const uLong room = deflateBound(&stream, stream.avail_in) + 64;
            part.deflated.resize(used + qsizetype(room));
            stream.next_out = reinterpret_cast<Bytef*>(part.deflated.data() + used);
            stream.avail_out = uInt(room);
            const int result = deflate(&stream, flush);
            part.deflated.resize(used + qsizetype(room - stream.avail_out));
            if (result == Z_STREAM_ERROR) {
                failed = true;
                break;
            }
        } while (stream.avail_out == 0 || stream.avail_in > 0);
    }
    deflateEnd(&stream);
    part.ok = !failed;
}

void PutU32(QByteArray& out, uint32_t value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

// One chunk: length, type, data, and the CRC over type and data.
void PutChunk(QByteArray& out, const char* type, QByteArrayView data, QByteArrayView more = {})
{
    PutU32(out, uint32_t(data.size() + more.size()));
    const qsizetype from = out.size();
    out.append(type, 4);
    out.append(data);
    out.append(more);
    PutU32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(out.constData() + from), uInt(out.size() - from))));
}

}  // namespace

bool EncodePng(const QImage& source, QByteArray& out)
{
    if (source.isNull() || source.hasAlphaChannel())
        return false;
    const QImage image =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const qsizetype pixels = qsizetype(image.width()) * image.height();
    const int threads = ThreadsToUse(kMaxParts);
    const int count =
        int(std::clamp<qsizetype>(pixels / kPixelsAPart, 1, std::min<qsizetype>(threads, image.height())));
    std::vector<Part> parts(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        parts[size_t(i)].firstRow = int(qsizetype(image.height()) * i / count);
        parts[size_t(i)].lastRow = int(qsizetype(image.height()) * (i + 1) / count);
    }

    RunParts(count, count, [&](int i) { CollectColours(image, parts[size_t(i)]); });
    ColourTable palette;
    bool indexed = true;
    for (const Part& part : parts) {
        indexed = indexed && !part.tooManyColours;
        for (uint32_t colour : part.colours)
            indexed = indexed && palette.Add(colour) >= 0;
    }
    RunParts(count, count,
        [&](int i) { DeflatePart(image, indexed ? &palette : nullptr, i + 1 == count, parts[size_t(i)]); });
    if (!std::all_of(parts.begin(), parts.end(), [](const Part& part) { return part.ok; }))
        return false;

    qsizetype size = 1024;
    for (const Part& part : parts)
        size += part.deflated.size() + 12;
    out.clear();
    out.reserve(size);
    out.append("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    PutU32(header, uint32_t(image.width()));
    PutU32(header, uint32_t(image.height()));
    header.append(char(8));  // bits a sample
    header.append(char(indexed ? 3 : 2));  // palette or RGB
    header.append(QByteArray(3, '\0'));  // deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        QByteArray physical;
        PutU32(physical, uint32_t(image.dotsPerMeterX()));
        PutU32(physical, uint32_t(image.dotsPerMeterY()));
        physical.append(char(1));  // per metre
        PutChunk(out, "pHYs", physical);
    }
    if (indexed) {
        QByteArray entries;
        for (uint32_t colour : palette.Colours()) {
            entries.append(char(colour >> 16));
            entries.append(char(colour >> 8));
            entries.append(char(colour));
        }
        PutChunk(out, "PLTE", entries);
    }
    // The zlib header (deflate, 32 KiB window, default level), the parts, and the Adler-32 of all rows.
    uLong adler = parts[0].adler;
    for (size_t i = 1; i < parts.size(); ++i)
        adler = adler32_combine(adler, parts[i].adler, z_off_t(parts[i].rawSize));
    QByteArray trailer;
    PutU32(trailer, uint32_t(adler));
    for (size_t i = 0; i < parts.size(); ++i) {
        const QByteArray& data = parts[i].deflated;
        if (i == 0)
            PutChunk(out, "IDAT", QByteArrayView("\x78\x9c", 2), data);
        else
            PutChunk(out, "IDAT", data);
    }
    PutChunk(out, "IDAT", trailer);
    PutChunk(out, "IEND", {});
    return true;
}

}  // namespace CQoTools
