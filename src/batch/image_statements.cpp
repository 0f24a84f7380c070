// annotation, image_size and the four chart names: what the next image output of a script reads.
#include "batch/path_values.h"
#include "batch/run_state.h"
#include "batch/script_pictures.h"
#include "batch/statements.h"

#include "foundation/texts.h"

namespace {

struct ChartTexts {
    const char* keyword;
    const char* missing;
    const char* empty;
    const char* message;
};
const ChartTexts kCharts[] = {
    {"line_chart", "='line_chart_name' expected", "empty line chart found", "line chart set: "},
    {"pie_chart", "='pie_chart_name' expected", "empty pie chart found", "pie chart set: "},
    {"vbar_chart", "='vbar_chart_name' expected", "empty vbar chart found", "vbar chart set: "},
    {"hbar_chart", "='hbar_chart_name' expected", "empty hbar chart found", "hbar chart set: "},
};

const ChartTexts& TextsOf(const QString& keyword)
{
    for (const ChartTexts& texts : kCharts)
        if (keyword == QLatin1String(texts.keyword))
            return texts;
    return kCharts[0];
}

}  // namespace

bool CBifCmdAnnotation::Parse()
{
    if (!TakeValue(m_strText, m_strAnnotation, this)) {
        Error(QStringLiteral("='annotation' expected"));
        return false;
    }
    m_setColumns = script_paths::ColumnNames(m_strAnnotation);
    return true;
}

bool CBifCmdAnnotation::Exec(CBifDataManager*, CBifOptionManager* options, CBifLoopManager*, CBifFileManager*)
{
    options->SetString(QStringLiteral("annotation"), m_strAnnotation);
    options->SetSet(QStringLiteral("annotation_column_variables"), m_setColumns);
    Message(QStringLiteral("annotation set: "), m_strAnnotation);
    return true;
}

bool CBifCmdImageSize::Parse()
{
    const QString expected = QStringLiteral("=auto or =n or =n% expected");
    QString value;
    if (!TakeValue(m_strText, value, this)) {
        Error(expected);
        return false;
    }
    value = value.toLower();
    if (value == QLatin1String("auto")) {
        m_strSize = value;
        return true;
    }
    if (value.size() >= 2 && value.endsWith(QLatin1Char('%')) && LeadingNumber(value.chopped(1)) >= 0) {
        const int percent = LeadingNumber(value.chopped(1));
        if (percent < 1 || percent > 1000) {
            Error(QStringLiteral("value out of range (1% - 1000% is allowed)"));
            return false;
        }
        m_strSize = QString::number(percent) + QLatin1Char('%');
        return true;
    }
    const QStringList parts = CQoTools::Split2List(value, QStringLiteral(","), true);
    if (parts.isEmpty() || parts.size() > 2 ||
        std::any_of(parts.begin(), parts.end(), [](const QString& part) { return LeadingNumber(part) < 0; })) {
        Error(expected);
        return false;
    }
    for (const QString& part : parts) {
        const int n = LeadingNumber(part);
        if (n < 50 || n > 6000) {
            Error(QStringLiteral("value out of range (50 - 6000 is allowed)"));
            return false;
        }
    }
    m_strSize = value;
    return true;
}

bool CBifCmdImageSize::Exec(CBifDataManager*, CBifOptionManager* options, CBifLoopManager*, CBifFileManager*)
{
    options->SetString(QStringLiteral("image_size"), m_strSize);
    Message(QStringLiteral("image_size set to: "), m_strSize);
    return true;
}

bool CBifCmdChartName::Parse()
{
    const ChartTexts& texts = TextsOf(m_strKeyword);
    if (!TakeValue(m_strText, m_strChart, this)) {
        Error(QLatin1String(texts.missing));
        return false;
    }
    if (m_strChart.isEmpty()) {
        Error(QLatin1String(texts.empty));
        return false;
    }
    return true;
}

bool CBifCmdChartName::Exec(CBifDataManager*, CBifOptionManager* options, CBifLoopManager*, CBifFileManager*)
{
    options->SetString(m_strKeyword, m_strChart);
    Message(QLatin1String(TextsOf(m_strKeyword).message), m_strChart);
    return true;
}
