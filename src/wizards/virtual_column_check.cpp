#include "wizards/virtual_column_check.h"

namespace linewizard {

const std::vector<std::pair<QString, int>>& VirtualFormats()
{
    static const std::vector<std::pair<QString, int>> formats = {{QStringLiteral("Integer"), 2},
        {QStringLiteral("YYYYMMDDHHMMSS"), 104}, {QStringLiteral("YYYYMMDDHHMM"), 103},
        {QStringLiteral("YYYYMMDD"), 102}, {QStringLiteral("YYMMDD"), 101}, {QStringLiteral("YYYYMM"), 106},
        {QStringLiteral("HHMMSS"), 8}, {QStringLiteral("HHMM"), 7}};
    return formats;
}

QString VirtualFormatName(int format)
{
    for (const auto& [name, code] : VirtualFormats())
        if (code == format)
            return name;
    return {};
}

std::optional<Fault> CheckVirtualColumn(const VirtualColumnInput& input, const CTcpHPTPnl& layout,
    const std::list<VirtualColumnRecord>& columns, const VirtualColumnRecord* edited, VirtualColumnRecord& result)
{
    using C = VirtualColumnInput;
    const QString name = input.name.trimmed(), function = input.function.trimmed();
    if (name.isEmpty())
        return Refuse(388, C::kName);
    // The column being edited may keep its name or change only its case.
    for (const VirtualColumnRecord& column : columns)
        if (column.name.compare(name, Qt::CaseInsensitive) == 0 && !(edited && column.name == edited->name))
            return Refuse(695, C::kName);
    for (const auto& [number, column] : layout.m_mapColumns)
        if (column.HEADER.compare(name, Qt::CaseInsensitive) == 0)
            return Refuse(699, C::kName);
    const ColumnDescriptor* base = input.base > 0 ? layout.Column(input.base) : nullptr;
    if (!base)
        return Refuse(696, C::kBase);
    if (VirtualFormatName(input.format).isEmpty())
        return Refuse(697, C::kFormat);
    VirtualColumnRecord made;
    if (!made.fnc.Parse(function))
        return Refuse(698, C::kFunction);
    made.name = name;
    made.format = input.format;
    made.Restore();
    made.baseColumn = input.base;
    made.baseName = base->HEADER;
    result = std::move(made);
    return std::nullopt;
}

}  // namespace linewizard
