#include "tables/ui/net_search_dialog.h"

#include "foundation/date_input.h"
#include "foundation/format_types.h"
#include "foundation/message_boxes.h"
#include "toolkit/dialog_help.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

QDialogButtonBox* OkCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    return buttons;
}

CNetSearch::CNetSearch(const QString& title, const std::vector<NetSearchColumn>& columns, QWidget* parent)
    : QDialog(parent), m_columns(columns)
{
    InstallHelp(this, QStringLiteral("hlp_search"), 113);
    setWindowTitle(title.isEmpty() ? QStringLiteral("Search") : QStringLiteral("Search for: ") + title);
    auto* fields = new QWidget;
    auto* form = new QFormLayout(fields);
    for (const NetSearchColumn& column : m_columns) {
        auto* edit = new QLineEdit(fields);
        const int length = CQoTools::GetFormatLength(column.format, column.length, true);
        if (length > 0)
            edit->setMaxLength(length);
        const int characters = std::clamp(length + 2, 6, 60);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('M')) * characters / 2 + 12);
        auto* line = new QHBoxLayout;
        line->addWidget(edit);
        if (const QString hint = CQoTools::GetFormatName(column.format, false); !hint.isEmpty()) {
            auto* label = new QLabel(hint, fields);
            label->setEnabled(false);
            line->addWidget(label);
        }
        line->addStretch();
        form->addRow(column.title, line);
        m_edits.push_back(edit);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(fields);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // As tall as the rows, but never taller than the screen allows.
    const int screen = this->screen() ? this->screen()->availableGeometry().height() - 150 : 600;
    scroll->setMinimumHeight(std::min(fields->sizeHint().height() + 4, screen));
    scroll->setMinimumWidth(fields->sizeHint().width() + 24);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(OkCancel(this));
    if (!m_edits.empty())
        m_edits.front()->setFocus();
}

void CNetSearch::accept()
{
    m_values.clear();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        QString input = m_edits[i]->text().trimmed();
        if (input.isEmpty())
            continue;
        QString value;
        int digits = 0;
        if (!CQoTools::ParseDateInput(input, value, digits, m_columns[i].type, m_columns[i].format, true)) {
            CQoTools::MessageBoxError(QStringLiteral("Invalid value specified. Please correct it."));
            m_edits[i]->setFocus();
            return;
        }
        m_values.emplace_back(m_columns[i].name, input);
    }
    QDialog::accept();
}
