#include "selection/ui/sql_edit_font.h"

#include "selection/selection_settings.h"
#include "toolkit/fixed_font.h"

#include <QFontMetrics>
#include <QPlainTextEdit>

QFont SqlEditFont()
{
    const qreal points = SelSettings().tableFont.pointSizeF();
    return FixedPitchFont(points > 0 ? points : 10);
}

void SizeSqlEdit(QPlainTextEdit* edit, int columns, int lines)
{
    edit->setFont(SqlEditFont());
    const QFontMetrics metrics(edit->font());
    edit->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('M')) * columns, metrics.lineSpacing() * lines);
}
