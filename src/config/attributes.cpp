#include "config/attributes.h"

#include "foundation/numbers.h"
#include "foundation/texts.h"
#include "foundation/xml.h"

namespace cfg {

namespace {

bool Fault(ReadContext& context, const Spec& spec, const QString& text)
{
    if (context.error.isEmpty())
        context.error = QStringLiteral("Invalid value of attribute %1: %2").arg(QLatin1String(spec.name), text);
    return false;
}

QStringList SplitColumns(const QString& text)
{
    QStringList columns;
    for (const QString& piece : CQoTools::Split2List(text, QStringLiteral(";"), false))
        if (!piece.trimmed().isEmpty())
            columns.push_back(piece.trimmed());
    return columns;
}

bool KnownColumns(const QStringList& columns, const ReadContext& context)
{
    if (!context.columns)
        return true;
    for (const QString& column : columns)
        if (!context.columns->count(column))
            return false;
    return true;
}

// A visitor that reads the text into whatever the field is.
struct Reader {
    const Spec& spec;
    const QString& text;
    ReadContext& context;

    bool operator()(int* field) const
    {
        int value = 0;
        bool ok = false;
        switch (spec.kind) {
        case Kind::Colour:
        case Kind::ColourOrNone:
        case Kind::ColourAuto:
        case Kind::ColourAny:
            ok = CQoTools::Str2Color(text.trimmed(), value,
                spec.kind == Kind::ColourOrNone || spec.kind == Kind::ColourAny,
                spec.kind == Kind::ColourAuto || spec.kind == Kind::ColourAny);
            break;
        case Kind::Keyword:
            ok = spec.keywords.read && spec.keywords.read(text.trimmed(), value);
            break;
        default:
            ok = CQoTools::Str2IntStrict(text.trimmed(), value) && value >= spec.low && value <= spec.high;
            break;
        }
        if (!ok)
            return Fault(context, spec, text);
        *field = value;
        return true;
    }
    bool operator()(QChar* field) const
    {
        if (text.size() != 1)
            return Fault(context, spec, text);
        *field = text[0];
        return true;
    }
    bool operator()(QString* field) const
    {
        *field = text;
        return true;
    }
    bool operator()(LogFont* field) const
    {
        LogFont font;
        if (!CQoTools::Str2Font(text, font) || font.faceName.isEmpty())
            return Fault(context, spec, text);
        *field = font;
        return true;
    }
    bool operator()(QStringList* field) const
    {
        const QStringList columns = SplitColumns(text);
        if (!KnownColumns(columns, context))
            return Fault(context, spec, text);
        *field = columns;
        return true;
    }
    bool operator()(ColumnPairs* field) const
    {
        ColumnPairs pairs;
        QStringList names;
        for (const QString& piece : CQoTools::Split2List(text, QStringLiteral(";"), false)) {
            const qsizetype colon = piece.indexOf(QLatin1Char(':'));
            const QString column = (colon < 0 ? piece : piece.left(colon)).trimmed();
            if (column.isEmpty())
                continue;
            pairs.emplace_back(column, colon < 0 ? QString() : piece.mid(colon + 1));
            names.push_back(column);
        }
        if (!KnownColumns(names, context))
            return Fault(context, spec, text);
        *field = std::move(pairs);
        return true;
    }
    bool operator()(CNodeLayout* field) const
    {
        CNodeLayout layout;
        if (!text.trimmed().isEmpty() && !layout.Parse(text.trimmed(), context.columns))
            return Fault(context, spec, text);
        *field = std::move(layout);
        return true;
    }
    bool operator()(CLogExpr* field) const
    {
        CLogExpr expression;
        if (!text.trimmed().isEmpty() && !expression.Parse(text.trimmed(), context.columns))
            return Fault(context, spec, text + QStringLiteral(" (") + expression.m_error + QLatin1Char(')'));
        *field = expression;
        return true;
    }
};

struct Writer {
    const Spec& spec;

    QString operator()(const int* field) const
    {
        switch (spec.kind) {
        case Kind::Colour:
        case Kind::ColourOrNone:
        case Kind::ColourAuto:
        case Kind::ColourAny:
            return CQoTools::Color2Str(*field, spec.kind == Kind::ColourOrNone || spec.kind == Kind::ColourAny,
                spec.kind == Kind::ColourAuto || spec.kind == Kind::ColourAny);
        case Kind::Keyword:
            return spec.keywords.write ? spec.keywords.write(*field) : QString::number(*field);
        default:
            return QString::number(*field);
        }
    }
    QString operator()(const QChar* field) const { return QString(*field); }
    QString operator()(const QString* field) const { return *field; }
    QString operator()(const LogFont* field) const { return FontText(*field); }
    QString operator()(const QStringList* field) const { return field->join(QLatin1Char(';')); }
    QString operator()(const ColumnPairs* field) const
    {
        QStringList pieces;
        for (const auto& [column, caption] : *field)
            pieces.push_back(caption.isEmpty() ? column : column + QLatin1Char(':') + caption);
        return pieces.join(QLatin1Char(';'));
    }
    QString operator()(const CNodeLayout* field) const { return field->GetText(); }
    QString operator()(const CLogExpr* field) const { return field->GetExpression(); }
};

bool SameLayout(const CNodeLayout& a, const CNodeLayout& b) { return a.m_rows == b.m_rows && a.m_text == b.m_text; }

}  // namespace

bool ReadField(const Spec& spec, Field field, const QString& text, ReadContext& context)
{
    return std::visit(Reader {spec, text, context}, field);
}

QString WriteField(const Spec& spec, ConstField field) { return std::visit(Writer {spec}, field); }

bool WrittenAsAbsent(const Spec& spec, ConstField field)
{
    const int* const* colour = std::get_if<const int*>(&field);
    return spec.kind == Kind::Colour && colour && **colour < 0;
}

void CopyField(Field to, ConstField from)
{
    std::visit(
        [&from](auto* target) {
            using T = std::remove_pointer_t<decltype(target)>;
            *target = *std::get<const T*>(from);
        },
        to);
}

bool EqualField(ConstField a, ConstField b)
{
    return std::visit(
        [&b](auto* left) {
            using T = std::remove_cv_t<std::remove_pointer_t<decltype(left)>>;
            const T& right = *std::get<const T*>(b);
            if constexpr (std::is_same_v<T, CNodeLayout>)
                return SameLayout(*left, right);
            else if constexpr (std::is_same_v<T, CLogExpr>)
                return left->GetExpression() == right.GetExpression();
            else
                return *left == right;
        },
        a);
}

bool TagValue(const CXmlTag& tag, const char* name, QString& value)
{
    return tag.GetAttribute(QLatin1String(name), value);
}

void AddValue(CXmlSection& section, const char* name, const QString& value)
{
    section.AddAttribute(QLatin1String(name), CQoTools::Quote(value));
}

QString FontText(const LogFont& font)
{
    const QString text = CQoTools::Font2Str(font);
    const bool styled = font.italic || font.underline || font.strikeOut || font.weight == 700;
    return font.weight == 400 && !styled ? text + QStringLiteral(",normal") : text;
}

LogFont DefaultFont()
{
    LogFont font;
    font.faceName = QStringLiteral("Arial");
    font.height = 10;
    font.weight = 400;
    font.charSet = 1;
    return font;
}

}  // namespace cfg
