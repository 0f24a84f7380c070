#include "selection/ui/sql_edit_font.h"

#include "selection/selection_settings.h"

#include <QFontMetrics>
#include <QPlainTextEdit>

QFont SqlEditFont()
{
    // Consolas where it exists, any fixed-pitch face otherwise.
    QFont font(QStringLiteral("Consolas"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setWeight(QFont::Normal);
    const qreal points = SelSettings().tableFont.pointSizeF();
    font.setPointSizeF(points > 0 ? points : 10);
    return font;
}

void SizeSqlEdit(QPlainTextEdit* edit, int columns, int lines)
{
    edit->setFont(SqlEditFont());
    const QFontMetrics metrics(edit->font());
    edit->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('M')) * columns, metrics.lineSpacing() * lines);
}
