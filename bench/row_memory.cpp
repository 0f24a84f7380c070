// Heap taken by received rows, against the bound of 1.5 times their bytes plus 64 bytes a row, and against a
// plain vector of QByteArray as the peer. Rows of 20 to 400 bytes arrive as HPRESULTLINE records.
#include "conversation/protocol.h"

#include <malloc.h>

#include <cstdio>

namespace {

size_t HeapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

QByteArray Row(int number)
{
    int length = 20 + (number * 7919) % 381;
    QByteArray row = QByteArray::number(number).leftJustified(length, 'x');
    return row;
}

}  // namespace

int main()
{
    const int count = 100000;
    std::vector<QByteArray> records;
    records.reserve(count);
    size_t bytes = 0;
    for (int at = 0; at < count; ++at) {
        QByteArray row = Row(at);
        bytes += static_cast<size_t>(row.size());
        records.push_back(protocol::ResultLine(row));
    }

    size_t before = HeapInUse();
    size_t ours = 0;
    {
        protocol::Answers answers;
        QString error;
        for (const QByteArray& record : records)
            protocol::AddAnswer(answers, record, error);
        ours = HeapInUse() - before;
    }
    before = HeapInUse();
    size_t peer = 0;
    {
        std::vector<QByteArray> rows;
        for (const QByteArray& record : records)
            rows.push_back(record.mid(13));
        peer = HeapInUse() - before;
    }
    double bound = 1.5 * static_cast<double>(bytes) + 64.0 * count;
    double ratio = static_cast<double>(ours) / bound;
    std::printf("rows %d, row bytes %zu\n", count, bytes);
    std::printf("received rows / (1.5 x bytes + 64 x rows): %.3f (must be at most 1)\n", ratio);
    std::printf("received rows / vector of QByteArray:      %.3f\n", static_cast<double>(ours) / peer);
    std::printf("bytes per row above the row's own bytes:   %.1f\n",
        (static_cast<double>(ours) - static_cast<double>(bytes)) / count);
    return ratio <= 1.0 ? 0 : 1;
}
