#include "tables/line_command.h"

requests::LineCommand LineCommandOf(const ResultSource& source, int command, const std::vector<int>& rows)
{
    std::vector<QByteArray> lines;
    const SharedRows& texts = source.GetLines();
    for (int row : rows)
        if (row >= 0 && size_t(row) < texts.size()) {
            const std::string_view text = texts.Row(size_t(row));
            lines.emplace_back(text.data(), qsizetype(text.size()));
        }
    return LineCommandOf(source, command, std::move(lines));
}

requests::LineCommand LineCommandOf(const ResultSource& source, int command, std::vector<QByteArray> lines)
{
    requests::LineCommand request;
    const CTcpHPTPnl* table = source.GetTPnl();
    request.display = table ? table->DSPL_ID : 0;
    request.command = command;
    // A number the source does not list is still sent, as one that takes several rows.
    if (const CTcpHPLnCmd* commands = source.GetLnCmd()) {
        auto found = commands->m_mapCommands.find(command);
        request.oneRow = found != commands->m_mapCommands.end() && found->second.flag == 1;
    }
    request.rows = std::move(lines);
    return request;
}
