#include "selection/ui/criteria_dialogs.h"

#include "foundation/message_boxes.h"
#include "selection/libraries.h"
#include "selection/selection_texts.h"
#include "toolkit/dialog_help.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

CShowCriteria::CShowCriteria(const CSearchRequest& request, QWidget* parent) : QDialog(parent)
{
    InstallHelp(this, QStringLiteral("hlp_displays_filters"), 104);
    setWindowTitle(tr("Search criteria"));
    auto* layout = new QVBoxLayout(this);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName("CriteriaGrid");
    m_grid->setColumnCount(4);
    m_grid->setHorizontalHeaderLabels({SelectionText(SelText::Field), SelectionText(SelText::Operator),
        SelectionText(SelText::Value), SelectionText(SelText::LogicalOperator)});
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setAlternatingRowColors(true);
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignHCenter};
    for (const auto& [field, rows] : request.m_mapRows) {
        int index = 0;
        for (const CSearchElement& row : rows) {
            const bool last = index == static_cast<int>(rows.size()) - 1;
            const QString texts[] = {index == 0 ? row.m_column.HEADER : QString(), OperatorText(row.m_strOperator),
                row.m_strValue, last ? QString() : (row.m_strLink == QLatin1String("A") ? "AND" : "OR")};
            const int line = m_grid->rowCount();
            m_grid->insertRow(line);
            for (int column = 0; column < 4; ++column) {
                auto* item = new QTableWidgetItem(texts[column]);
                item->setTextAlignment(alignments[column] | Qt::AlignVCenter);
                m_grid->setItem(line, column, item);
            }
            ++index;
        }
    }
    m_grid->resizeColumnsToContents();
    const int minimums[] = {100, 80, 160, 50};
    for (int column = 0; column < 4; ++column)
        m_grid->setColumnWidth(column, qMax(m_grid->columnWidth(column) + 16, minimums[column]));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumSize(620, 400);
    layout->addWidget(m_grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

CCreateShortcut::CCreateShortcut(QWidget* parent) : QDialog(parent)
{
    InstallHelp(this, QStringLiteral("hlp_ui_workspace"), 149);
    setWindowTitle(tr("Create shortcut"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Enter a name of the new shortcut"), this));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName("ShortcutName");
    m_edit->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    layout->addWidget(m_edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCreateShortcut::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CCreateShortcut::accept()
{
    const QString name = m_edit->text().trimmed();
    if (name.isEmpty()) {
        CQoTools::InfoMessageBox(SelectionText(SelText::ShortcutNameEmpty));
        m_edit->setFocus();
        return;
    }
    if (SelectionLibrary::ShortcutExists(name) &&
        CQoTools::InfoMessageBox(SelectionText(SelText::ShortcutExists),
            MessageStyle::IconInformation + MessageStyle::YesNo) != MessageButton::Yes) {
        m_edit->setFocus();
        return;
    }
    m_strName = name;
    QDialog::accept();
}
