#include "netplan/graph_call.h"

#include "foundation/numbers.h"

namespace {

const QStringList kExplNode {
    QStringLiteral("UMRDATCLIENT"), QStringLiteral("MSPSUBDATENV"), QStringLiteral("MSPSUBPGM")};
const QStringList kExplPred {QStringLiteral("UMRDATCLIENT"), QStringLiteral("UMRDATENV"), QStringLiteral("MSPMAINPGM")};
const QStringList kSrcNode {QStringLiteral("UMRDATCLIENT"), QStringLiteral("UMRDATENV"), QStringLiteral("MSGDUMMY"),
    QStringLiteral("MSGSUCCKEY")};
const QStringList kSrcPred {QStringLiteral("UMRDATCLIENT"), QStringLiteral("UMRDATENV"), QStringLiteral("MSGDUMMY"),
    QStringLiteral("MSGPREDKEY")};

// The ways of calling that both kinds type alike; FUNCREF and SQLCALL only the source calls.
QString CommonLinkType(const QString& method)
{
    static const char* const kOwn[] = {"CALL", "XCTL", "FETCH", "RELEASE", "LOAD", "LINK"};
    for (const char* own : kOwn)
        if (method == QLatin1String(own))
            return method + QStringLiteral("-LINK");
    return {};
}

}  // namespace

QString CNetCtrlGraphExplCall::LinkTypeOf(const QString& method)
{
    const QString own = CommonLinkType(method);
    return own.isEmpty() ? QStringLiteral("DEFAULT-LINK") : own;
}

QString CNetCtrlGraphSrcCall::LinkTypeOf(const QString& method)
{
    if (method == QLatin1String("DUMMY"))
        return {};
    if (method == QLatin1String("FUNCREF") || method == QLatin1String("SQLCALL"))
        return method + QStringLiteral("-LINK");
    const QString own = CommonLinkType(method);
    return own.isEmpty() ? QStringLiteral("DEFAULT-LINK") : own;
}

QStringList CNetCtrlGraphExplCall::RequiredColumns() const
{
    return {QStringLiteral("UMRDATCLIENT"), QStringLiteral("UMRDATENV"), QStringLiteral("MSPSUBDATENV"),
        QStringLiteral("MSPMAINPGM"), QStringLiteral("MSPSUBPGM"), QStringLiteral("MSPCALLMETHOD"),
        QStringLiteral("MSPCALLLEVEL")};
}

bool CNetCtrlGraphExplCall::NodeRow(int row, const CRecordData& record)
{
    return FindOrMakeNode(m_nodes, MakeKey(record, kExplNode), record, row, QString(), true) >= 0;
}

bool CNetCtrlGraphExplCall::LinkRow(int, const CRecordData& record)
{
    // The root of the tree has level 0 and calls nothing.
    int level = -1;
    if (!CQoTools::ScanInt(Cell(record, QStringLiteral("MSPCALLLEVEL")), level) || level <= 0)
        return true;
    return Link(Find(m_nodes, MakeKey(record, kExplPred)), Find(m_nodes, MakeKey(record, kExplNode)), record,
        LinkTypeOf(Cell(record, QStringLiteral("MSPCALLMETHOD"))), false);
}

QStringList CNetCtrlGraphSrcCall::RequiredColumns() const
{
    return kSrcPred + QStringList {QStringLiteral("MSGSUCCKEY"), QStringLiteral("MSGCALLMETH")};
}

bool CNetCtrlGraphSrcCall::NodeRow(int row, const CRecordData& record)
{
    return FindOrMakeNode(m_nodes, KeyOf(record, kSrcNode), record, row, QString(), true) >= 0;
}

bool CNetCtrlGraphSrcCall::LinkRow(int, const CRecordData& record)
{
    const QString link = LinkTypeOf(Cell(record, QStringLiteral("MSGCALLMETH")));
    return link.isEmpty() ||
        Link(Find(m_nodes, KeyOf(record, kSrcPred)), Find(m_nodes, KeyOf(record, kSrcNode)), record, link, false);
}

QByteArray CNetCtrlGraphSrcCall::LineCommandRow(int row) const
{
    const SharedRows& rows = GetResultRows();
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return {};
    QByteArray line = QByteArrayView(rows.Row(row)).toByteArray();
    const CTcpHPTPnl* header = GetResultHeader();
    // Columns are named by their position in the definition, not by the server's headers. A column the
    // result lacks is a slice of no length: it reads empty and takes nothing, so the other one is blanked.
    struct Slice {
        int start = 0;
        int length = 0;
    };
    Slice env, own;
    for (const auto& [position, name] : m_columns) {
        Slice* slice = name == QLatin1String("UMRDATENV") ? &env : name == QLatin1String("MSGPGMENV") ? &own : nullptr;
        const ColumnDescriptor* column = header ? header->Column(position) : nullptr;
        if (slice && !slice->start && column && column->START >= 1)
            *slice = {column->START, column->LEN};
    }
    auto read = [&line](const Slice& slice) {
        return slice.length > 0 ? line.mid(slice.start - 1, slice.length) : QByteArray();
    };
    auto put = [&line](const Slice& slice, const QByteArray& text) {
        if (slice.length <= 0)
            return;
        if (line.size() < slice.start - 1 + slice.length)
            line.append(QByteArray(slice.start - 1 + slice.length - line.size(), ' '));
        line.replace(slice.start - 1, slice.length, text.leftJustified(slice.length, ' ', true));
    };
    const QByteArray envText = read(env);
    const QByteArray ownText = read(own);
    put(own, envText);
    put(env, ownText);
    return line;
}

std::vector<QByteArray> CNetCtrlGraphSrcCall::LineCommandLines(const std::vector<int>& rows) const
{
    const size_t count = GetResultRows().size();
    std::vector<QByteArray> lines;
    for (int row : rows)
        if (row >= 0 && size_t(row) < count)
            lines.push_back(LineCommandRow(row));
    return lines;
}
