#include "conversation/protocol.h"

#include <algorithm>
#include <cstdint>

namespace protocol {

namespace {

Records One(const char* name) { return wire::Writer(name).Records(); }

QByteArray Bytes(const QString& text) { return EncodeAnsi(text); }
// What the user typed or chose goes in the table page's bytes: search values as the normalisation made them
// (Hebrew already in visual order), SQL the way back of the display conversion, since the SQL page shows the
// server's SQL converted. Names and texts that came from the server keep the bytes they came in.
QByteArray Typed(const QString& text) { return EncodeShownText(text); }

// Every field with rows: "FFF OPL len:value" for one row, "FFF 99 n" and n times "OPL len:value" for more.
void WriteCriteria(wire::Writer& writer, const CSearchRequest& request)
{
    for (const auto& [field, rows] : request.m_mapRows) {
        if (rows.empty())
            continue;
        writer.Digits(field, 3);
        if (rows.size() > 1)
            writer.Word("99").Number(static_cast<int64_t>(rows.size()));
        for (const CSearchElement& row : rows) {
            QByteArray link = row.m_strLink.isEmpty() ? QByteArray(" ") : Bytes(row.m_strLink.left(1));
            writer.Fixed(Bytes(row.m_strOperator).left(2) +
                    QByteArray(2 - qMin<qsizetype>(2, row.m_strOperator.size()), ' ') + link,
                3);
            writer.Text(Typed(row.m_strValue));
        }
    }
}

bool ReadCriterion(wire::Reader& reader, Criterion& criterion)
{
    QByteArrayView head = reader.Fixed(3);
    criterion.oper = head.first(qMin<qsizetype>(2, head.size())).toByteArray();
    criterion.link = head.size() == 3 ? head[2] : ' ';
    criterion.value = reader.Text().toByteArray();
    return reader.Ok() && (criterion.link == 'A' || criterion.link == 'O' || criterion.link == ' ');
}

bool ReadCriteria(wire::Reader& reader, Request& request)
{
    while (reader.Ok() && !reader.AtEnd()) {
        int field = static_cast<int>(reader.Digits(3));
        if (!reader.Ok() || field < 1 || request.criteria.count(field))
            return false;
        auto& rows = request.criteria[field];
        int count = 1;
        if (reader.PeekKey().isEmpty() && !reader.AtEnd()) {
            // "99" then a count marks a field of several rows.
            wire::Reader probe = reader;
            if (probe.Word() == "99") {
                auto n = probe.Number();
                if (!n || *n < 2 || *n > 100000)
                    return false;
                count = static_cast<int>(*n);
                reader = probe;
            }
        }
        for (int at = 0; at < count; ++at) {
            Criterion criterion;
            if (!ReadCriterion(reader, criterion))
                return false;
            rows.push_back(std::move(criterion));
        }
    }
    return reader.Ok();
}

std::optional<int> ReadDisplay(wire::Reader& reader)
{
    int display = static_cast<int>(reader.Digits(6));
    if (!reader.Ok())
        return std::nullopt;
    return display;
}

}  // namespace

Records Ready() { return One("PHREADY"); }
Records GetVersion() { return One("PHGETVERSION"); }
Records DsplNames() { return One("PHDSPLNAMES"); }

Records OptionsRequest(const Options& options)
{
    wire::Writer writer("PHOPTIONS");
    writer.Key("MAXROWS", options.maxRows).Key("BROWSELINES", options.browseLines);
    if (options.predLevel >= 0)
        writer.Key("PLEVEL", options.predLevel);
    if (options.succLevel >= 0)
        writer.Key("SLEVEL", options.succLevel);
    for (const auto& [graph, levels] : options.graphLevels)
        writer.KeyText("DEPLEVEL",
            Bytes(graph) + ',' + QByteArray::number(levels.first) + ',' + QByteArray::number(levels.second));
    return writer.Records();
}

Records SelectDisplay(int display) { return wire::Writer("PHSELDSPL").Digits(display, 6).Records(); }
Records GetLegend(int display) { return wire::Writer("PHGETLEGEND").Digits(display, 6).Records(); }

Records GetResult(int display, const CSearchRequest& request)
{
    if (request.IsSql()) {
        wire::Writer writer(request.m_nFreeSql ? "PHGETFREESQLRESULT" : "PHGETSQLRESULT");
        writer.Digits(display, 6).Rest(" DPNL(" + ReceivedBytes(request.m_strSql) + ")", true);
        return writer.Records();
    }
    wire::Writer writer(request.m_nLevels ? "PHGETRESULTDEP" : "PHGETRESULT");
    writer.Digits(display, 6);
    if (request.m_nLevels)
        writer.Digits(request.m_nPredLevel, 6).Digits(request.m_nSuccLevel, 6);
    WriteCriteria(writer, request);
    return writer.Records();
}

Records GetSqlString(int display, const CSearchRequest& request)
{
    wire::Writer writer("PHGETSQLSTRING");
    writer.Digits(display, 6);
    WriteCriteria(writer, request);
    return writer.Records();
}

Records LineCommand(int display, int command, const std::vector<QByteArray>& rows)
{
    wire::Writer writer(rows.size() > 1 ? "PHSOMELNCMD" : "PHLNCMD");
    writer.Digits(display, 6).Digits(command, 3).Number(static_cast<int64_t>(rows.size()));
    for (const QByteArray& row : rows)
        writer.Text(row);
    return writer.Records();
}

Records GetData(int display, const QString& criteria)
{
    return wire::Writer("PHGETDATA").Digits(display, 6).Rest(Bytes(criteria)).Records();
}

Records GetDepByLevel(const QString& graphId, int predLevel, int succLevel, const QStringList& keys)
{
    QByteArray text = "DISPLAY=" + Bytes(graphId) + ";PLEVEL=" + QByteArray::number(predLevel) +
        ";SLEVEL=" + QByteArray::number(succLevel);
    for (qsizetype at = 0; at < keys.size(); ++at)
        text += ";KEY" + QByteArray::number(at + 1) + '=' + Bytes(keys[at]);
    return wire::Writer("PHGETDEPBYLEVEL").Rest(text).Records();
}

Records ZosLogon(const QString& user, const QByteArray& password)
{
    return wire::Writer("PHZOSLOGON").Text(Bytes(user)).Text(password).Records();
}

namespace {

bool ParseOptions(wire::Reader& reader, Options& options)
{
    while (reader.Ok() && !reader.AtEnd()) {
        QByteArray key = reader.PeekKey().toByteArray();
        if (key == "DEPLEVEL") {
            QList<QByteArray> parts = reader.KeyText(key).toByteArray().split(',');
            if (parts.size() != 3)
                return false;
            options.graphLevels[DecodeAnsi(parts[0])] = {parts[1].toInt(), parts[2].toInt()};
            continue;
        }
        int64_t value = reader.KeyNumber(key);
        if (key == "MAXROWS")
            options.maxRows = static_cast<int>(value);
        else if (key == "BROWSELINES")
            options.browseLines = static_cast<int>(value);
        else if (key == "PLEVEL")
            options.predLevel = static_cast<int>(value);
        else if (key == "SLEVEL")
            options.succLevel = static_cast<int>(value);
    }
    return reader.Ok();
}

bool ParseDepByLevel(QByteArrayView text, Request& request)
{
    const QList<QByteArray> parts = text.toByteArray().split(';');
    for (qsizetype at = 0; at < parts.size(); ++at) {
        const QByteArray& part = parts[at];
        qsizetype equals = part.indexOf('=');
        if (equals < 0)
            return false;
        QByteArray key = part.left(equals);
        QByteArray value = part.mid(equals + 1);
        if (at == 0 && key == "DISPLAY")
            request.graphId = value;
        else if (at == 1 && key == "PLEVEL")
            request.predLevel = value.toInt();
        else if (at == 2 && key == "SLEVEL")
            request.succLevel = value.toInt();
        else if (at >= 3 && key == "KEY" + QByteArray::number(at - 2))
            request.rows.push_back(value);
        else
            return false;
    }
    return parts.size() >= 3;
}

}  // namespace

std::optional<Request> ParseRequest(const Records& records)
{
    if (records.empty())
        return std::nullopt;
    QByteArray payload = records.front();
    for (size_t at = 1; at < records.size(); ++at) {
        if (!records[at].startsWith('+'))
            return std::nullopt;
        payload.append(QByteArrayView(records[at]).sliced(1));
    }
    wire::Record record = wire::Split(payload);
    Request request;
    request.name = record.name.toByteArray();
    wire::Reader reader(record.body);
    const QByteArray& name = request.name;
    bool ok = true;
    if (name == "PHREADY" || name == "PHGETVERSION" || name == "PHDSPLNAMES") {
        ok = reader.AtEnd();
    } else if (name == "PHOPTIONS") {
        ok = ParseOptions(reader, request.options);
    } else if (name == "PHSELDSPL" || name == "PHGETLEGEND") {
        auto display = ReadDisplay(reader);
        ok = display && reader.AtEnd();
        request.display = display.value_or(0);
    } else if (name == "PHGETRESULT" || name == "PHGETRESULTDEP" || name == "PHGETSQLSTRING") {
        auto display = ReadDisplay(reader);
        request.display = display.value_or(0);
        if (name == "PHGETRESULTDEP") {
            request.predLevel = static_cast<int>(reader.Digits(6));
            request.succLevel = static_cast<int>(reader.Digits(6));
        }
        ok = display && ReadCriteria(reader, request);
    } else if (name == "PHGETSQLRESULT" || name == "PHGETFREESQLRESULT") {
        auto display = ReadDisplay(reader);
        request.display = display.value_or(0);
        QByteArrayView rest = record.body.sliced(qMin<qsizetype>(6, record.body.size()));
        ok = display && rest.startsWith(" DPNL(") && rest.endsWith(")");
        if (ok)
            request.sql = rest.sliced(6, rest.size() - 7).toByteArray();
    } else if (name == "PHLNCMD" || name == "PHSOMELNCMD") {
        auto display = ReadDisplay(reader);
        request.display = display.value_or(0);
        request.command = static_cast<int>(reader.Digits(3));
        auto count = reader.Number();
        ok = display && count && *count >= 1 && *count <= 1000000 && (name == "PHSOMELNCMD" || *count == 1);
        for (int64_t at = 0; ok && at < *count; ++at)
            request.rows.push_back(reader.Text().toByteArray());
        ok = ok && reader.Ok() && reader.AtEnd();
    } else if (name == "PHGETDATA") {
        auto display = ReadDisplay(reader);
        request.display = display.value_or(0);
        request.sql = reader.Rest().toByteArray();
        ok = display.has_value();
    } else if (name == "PHGETDEPBYLEVEL") {
        ok = ParseDepByLevel(record.body, request);
    } else if (name == "PHZOSLOGON") {
        request.user = reader.Text().toByteArray();
        request.password = reader.Text().toByteArray();
        ok = reader.Ok() && reader.AtEnd();
    } else {
        ok = false;
    }
    if (!ok || !reader.Ok())
        return std::nullopt;
    return request;
}

QByteArray SayVersion(const CTcpHPSayVersion& version)
{
    wire::Writer writer("HPSAYVERSION");
    for (const auto& [key, value] : version.m_mapValues)
        writer.Text(Bytes(key) + '=' + Bytes(value));
    return writer.Payload();
}

Records DisplayNames(const CTcpHPDsplNames& names)
{
    Records records;
    for (const auto& [id, display] : names.m_mapDisplays) {
        wire::Writer writer("HPDSPLNAMES");
        writer.Digits(id, 6).Text(Bytes(display.name)).Word(display.shown ? "Y" : "N").Number(display.version);
        writer.Text(Bytes(display.text));
        records.push_back(writer.Payload());
    }
    return records;
}

QByteArray Dpnl(const CTcpHPDpnl& panel)
{
    wire::Writer writer("HPDPNL");
    writer.KeyText("HEADER", Bytes(panel.HEADER)).Key("COUNT", panel.COUNT);
    for (const auto& [number, column] : panel.m_mapColumns) {
        writer.KeyText("HEADER", Bytes(column.HEADER)).Key("START", column.START).Key("LEN", column.LEN);
        writer.Key("PREC", column.PREC).Key("TYPE", column.TYPE).KeyText("VAL", Bytes(column.VAL));
        writer.KeyText("OPER", Bytes(column.OPER).leftJustified(3, ' ', true));
        writer.Key("FORMAT", column.FORMAT_RECEIVED).Key("PLEN", column.PLEN);
    }
    return writer.Payload();
}

QByteArray TPnl(const CTcpHPTPnl& table)
{
    wire::Writer writer("HPTPNL");
    writer.Key("DSPL_ID", table.DSPL_ID).KeyText("DSPL_NAME", Bytes(table.DSPL_NAME));
    writer.KeyText("HEADER", Bytes(table.HEADER)).Key("FIX_COL", table.FIX_COL).Key("COL_CNT", table.COL_CNT);
    for (const auto& [number, column] : table.m_mapColumns) {
        writer.KeyText("HEADER", Bytes(column.HEADER)).Key("START", column.START).Key("LEN", column.LEN);
        writer.Key("PREC", column.PREC).Key("TYPE", column.TYPE).Key("PLEN", column.PLEN);
        writer.Key("FORMAT", column.FORMAT_RECEIVED);
    }
    return writer.Payload();
}

QByteArray LnCmds(const CTcpHPLnCmd& commands)
{
    QByteArray groups;
    for (const auto& [number, command] : commands.m_mapCommands) {
        groups += Bytes(command.name).leftJustified(16, ' ', true);
        groups += Bytes(command.text).leftJustified(31, ' ', true);
        groups += command.flag ? 'Y' : 'N';
    }
    return wire::Writer("HPLNCMD").Rest(groups).Payload();
}

QByteArray SayLegend(const CTcpHPSayLegend& legend)
{
    wire::Writer writer("HPSAYLEGEND");
    for (const auto& [number, text] : legend.m_mapLegend)
        writer.Text(Bytes(text));
    return writer.Payload();
}

QByteArray ResultLine(QByteArrayView row)
{
    QByteArray payload;
    payload.reserve(row.size() + 13);
    payload.append("HPRESULTLINE ").append(row);
    return payload;
}

QByteArray ResultSql(const QString& sql) { return wire::Writer("HPRESULTSQL").Rest(Bytes(sql)).Payload(); }

QByteArray SayBrowseDsn(const CTcpHPSayBrowseDsn& browse)
{
    wire::Writer writer("HPSAYBROWSEDSN");
    writer.KeyText("ZEPDSN", Bytes(browse.m_strDsn)).KeyText("ZEPMEM", Bytes(browse.m_strMember));
    writer.Key("STARTLINE", browse.m_nStartLine);
    return writer.Payload();
}

QByteArray LoadInfo(const CTcpHPLoadInfo& info)
{
    QByteArray text;
    for (const auto& [name, when] : info.m_mapLoadTimes) {
        if (!text.isEmpty())
            text += ' ';
        text += Bytes(name) + ' ' + when.toString("yyyyMMddHHmmss").toLatin1();
    }
    return wire::Writer("HPLOADINFO").Rest(text).Payload();
}

QByteArray Message(const QString& code, const QString& text)
{
    // A message longer than one record is cut, never dropped: the turn it belongs to must still end.
    QByteArray bytes = Bytes(text);
    const qsizetype frame = wire::Writer("HPMSG").KeyText("CODE", Bytes(code)).KeyText("TEXT", {}).Payload().size();
    const qsizetype room = wire::kMaxPayload - frame - 8;  // the length digits of the text
    if (bytes.size() > room)
        bytes.truncate(std::max<qsizetype>(room, 0));
    return wire::Writer("HPMSG").KeyText("CODE", Bytes(code)).KeyText("TEXT", bytes).Payload();
}

QByteArray MoreLines() { return "HPMORELINES"; }
QByteArray ZosLogonWanted() { return "HPZOSLOGON"; }

namespace {

template <class T> T& Make(std::unique_ptr<T>& answer)
{
    if (!answer)
        answer = std::make_unique<T>();
    return *answer;
}

QString Text(QByteArrayView bytes) { return DecodeAnsi(bytes); }
QString Trimmed(QByteArrayView bytes) { return DecodeAnsi(bytes).trimmed(); }

bool ReadDpnl(wire::Reader& reader, CTcpHPDpnl& panel)
{
    panel = CTcpHPDpnl();
    panel.HEADER = Trimmed(reader.KeyText("HEADER"));
    panel.COUNT = static_cast<int>(reader.KeyNumber("COUNT"));
    while (reader.Ok() && !reader.AtEnd()) {
        DpnlColumn column;
        column.HEADER = Trimmed(reader.KeyText("HEADER"));
        const int64_t start = reader.KeyNumber("START");
        const int64_t len = reader.KeyNumber("LEN");
        const int64_t prec = reader.KeyNumber("PREC");
        column.START = static_cast<int>(start);
        column.LEN = static_cast<int>(len);
        column.PREC = static_cast<int>(prec);
        column.TYPE = static_cast<int>(reader.KeyNumber("TYPE"));
        column.VAL = Trimmed(reader.KeyText("VAL"));
        column.OPER = Text(reader.KeyText("OPER"));
        column.FORMAT_RECEIVED = static_cast<int>(reader.KeyNumber("FORMAT"));
        column.FORMAT = FormatInUse(column.FORMAT_RECEIVED);
        const int64_t plen = reader.KeyNumber("PLEN");
        column.PLEN = static_cast<int>(plen);
        if (reader.Ok() && !CTcpHPTPnl::PossibleColumn(start, len, prec, plen)) {
            reader.Fail();
            break;
        }
        panel.m_mapColumns[static_cast<int>(panel.m_mapColumns.size()) + 1] = column;
    }
    return reader.Ok();
}

bool ReadTPnl(wire::Reader& reader, CTcpHPTPnl& table)
{
    table = CTcpHPTPnl();
    table.DSPL_ID = static_cast<int>(reader.KeyNumber("DSPL_ID"));
    table.DSPL_NAME = Trimmed(reader.KeyText("DSPL_NAME"));
    table.HEADER = Trimmed(reader.KeyText("HEADER"));
    table.FIX_COL = static_cast<int>(reader.KeyNumber("FIX_COL"));
    table.COL_CNT = static_cast<int>(reader.KeyNumber("COL_CNT"));
    while (reader.Ok() && !reader.AtEnd()) {
        QString header = Trimmed(reader.KeyText("HEADER"));
        const int64_t start = reader.KeyNumber("START");
        const int64_t len = reader.KeyNumber("LEN");
        const int64_t prec = reader.KeyNumber("PREC");
        const int64_t type = reader.KeyNumber("TYPE");
        const int64_t plen = reader.KeyNumber("PLEN");
        const int64_t format = reader.KeyNumber("FORMAT");
        // A description no row can have would make each cell of it gigabytes when formatted.
        if (!CTcpHPTPnl::PossibleColumn(start, len, prec, plen) || type < INT32_MIN || type > INT32_MAX ||
            format < INT32_MIN || format > INT32_MAX) {
            reader.Fail();
            break;
        }
        table.AddColumn(header, int(start), int(len), int(prec), int(type), int(plen), int(format));
    }
    return reader.Ok() && static_cast<int>(table.m_mapColumns.size()) == table.COL_CNT;
}

bool ReadDisplayEntry(wire::Reader& reader, CTcpHPDsplNames& names)
{
    CTcpHPDsplNames::_DSPL display;
    display.id = static_cast<int>(reader.Digits(6));
    display.name = Trimmed(reader.Text());
    display.shown = reader.Word() == "Y" ? 1 : 0;
    display.version = static_cast<int>(reader.Number().value_or(0));
    display.text = Trimmed(reader.Text());
    if (!reader.Ok() || !reader.AtEnd())
        return false;
    names.m_mapDisplays[display.id] = display;
    return true;
}

bool ReadLnCmds(QByteArrayView body, CTcpHPLnCmd& commands)
{
    if (body.size() % 48 != 0)
        return false;
    for (qsizetype at = 0; at < body.size(); at += 48) {
        char flag = body[at + 47];
        if (flag != 'Y' && flag != 'N' && flag != ' ')
            return false;
        int number = static_cast<int>(commands.m_mapCommands.size()) + 1;
        commands.m_mapCommands[number] = {
            Trimmed(body.sliced(at, 16)), Trimmed(body.sliced(at + 16, 31)), flag == 'Y' ? 1 : 0};
    }
    return true;
}

}  // namespace

bool AddAnswer(Answers& answers, QByteArrayView payload, QString& error)
{
    wire::Record record = wire::Split(payload);
    wire::Reader reader(record.body);
    const QByteArrayView name = record.name;
    bool ok = true;
    if (name == "HPRESULTLINE") {
        answers.rows.push_back(
            CTcpHPResultLine::FromString(std::string_view(record.body.data(), static_cast<size_t>(record.body.size())))
                .release());
    } else if (name == "HPSAYVERSION") {
        auto& version = Make(answers.version);
        while (ok && !reader.AtEnd()) {
            QString pair = Text(reader.Text());
            qsizetype equals = pair.indexOf('=');
            ok = reader.Ok() && equals > 0;
            if (ok)
                version.m_mapValues[pair.left(equals)] = pair.mid(equals + 1);
        }
    } else if (name == "HPDSPLNAMES") {
        ok = ReadDisplayEntry(reader, Make(answers.displays));
    } else if (name == "HPDPNL") {
        ok = ReadDpnl(reader, Make(answers.panel));
    } else if (name == "HPTPNL") {
        ok = ReadTPnl(reader, Make(answers.table));
    } else if (name == "HPLNCMD") {
        ok = ReadLnCmds(record.body, Make(answers.commands));
    } else if (name == "HPSAYLEGEND") {
        auto& legend = Make(answers.legend);
        legend.m_mapLegend.clear();
        int number = 0;
        while (ok && !reader.AtEnd()) {
            legend.m_mapLegend[++number] = Text(reader.Text());
            ok = reader.Ok();
        }
    } else if (name == "HPRESULTSQL") {
        Make(answers.sql).FromList(Text(record.body));
    } else if (name == "HPSAYBROWSEDSN") {
        auto& browse = Make(answers.browse);
        browse.m_strDsn = Trimmed(reader.KeyText("ZEPDSN"));
        browse.m_strMember = Trimmed(reader.KeyText("ZEPMEM"));
        browse.m_nStartLine = static_cast<int>(reader.KeyNumber("STARTLINE"));
        ok = reader.Ok() && reader.AtEnd();
    } else if (name == "HPLOADINFO") {
        ok = Make(answers.loadInfo).FromText(Text(record.body));
    } else if (name == "HPMSG") {
        QString code = Trimmed(reader.KeyText("CODE"));
        QString text = Trimmed(reader.KeyText("TEXT"));
        ok = reader.Ok() && reader.AtEnd();
        if (ok)
            answers.messages.Add(code, text);
    } else if (name == "HPOK") {
        ok = record.body.isEmpty();
    } else if (name == "HPMORELINES") {
        answers.moreLines = true;
    } else if (name == "HPZOSLOGON") {
        answers.zosLogonWanted = true;
    } else {
        error = "Unknown answer " + Text(name.first(qMin<qsizetype>(32, name.size())));
        return false;
    }
    if (!ok)
        error = "Malformed answer " + Text(name);
    return ok;
}

}  // namespace protocol
