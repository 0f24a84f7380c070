#include "selection/ui/filter_page.h"

#include "foundation/format_types.h"
#include "foundation/received_text.h"
#include "foundation/texts.h"
#include "toolkit/small_controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Column of each control in a row of the grid.
// The value cell holds the value field or column list, the AND/OR list and the hint, each following the last.
enum GridColumn { LabelColumn = 1, OperatorColumn, ValueColumn };

}  // namespace

CSearchFilterContainer::CSearchFilterContainer(QWidget* parent) : QScrollArea(parent)
{
    setObjectName("FilterPage");
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_inner = new QWidget(this);
    m_grid = new QGridLayout(m_inner);
    m_grid->setContentsMargins(
        CQoTools::ScaleDpi(15), CQoTools::ScaleDpi(15), CQoTools::ScaleDpi(15), CQoTools::ScaleDpi(15));
    m_grid->setHorizontalSpacing(CQoTools::ScaleDpi(12));
    m_grid->setVerticalSpacing(CQoTools::ScaleDpi(4));
    setWidget(m_inner);
}

void CSearchFilterContainer::Init(const CTcpHPDpnl& panel, const FilterContext& context)
{
    SetContext(context);
    InitRows(panel);
    CreateRowControls();
}

void CSearchFilterContainer::ClearWidgets()
{
    for (auto& [id, row] : m_widgets)
        for (QWidget* widget : std::initializer_list<QWidget*> {
                 row.label, row.remove, row.oper, row.value, row.columns, row.link, row.hint})
            delete widget;
    m_widgets.clear();
    // Stretch columns on both sides keep a narrow page's rows in the middle.
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(ValueColumn + 1, 1);
}

void CSearchFilterContainer::CreateRowControls()
{
    ClearWidgets();
    const int mWidth = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    std::vector<ActiveTable::Column> columns;
    if (Context().table)
        columns = Context().table->VisibleColumns();
    int columnWidth = 40;
    for (const ActiveTable::Column& column : columns)
        columnWidth = qMax(columnWidth, fontMetrics().horizontalAdvance(column.name) + 40);
    int gridRow = 0;
    for (auto& [field, rows] : RowsModel()) {
        for (size_t at = 0; at < rows.size(); ++at) {
            FilterRowState& state = rows[at];
            RowWidgets widgets;
            const int id = state.Id();
            if (state.first) {
                QString label = state.label;
                CQoTools::ConvertString(label);
                if (state.fixed) {
                    widgets.label = new QLabel(label, m_inner);
                } else {
                    auto* link = new CClickStatic(state.element.m_controlIds[3], label, m_inner);
                    link->setToolTip(tr("Click to add a row to this field"));
                    connect(link, &CClickStatic::clicked, this, [this](int control) { OnStaticClick(control); });
                    widgets.label = link;
                }
                m_grid->addWidget(widgets.label, gridRow, LabelColumn);
            } else {
                widgets.remove = new CClickStatic(state.element.m_controlIds[4], QStringLiteral("x"), m_inner);
                widgets.remove->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                widgets.remove->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
                widgets.remove->setToolTip(tr("Remove this row"));
                connect(widgets.remove, &CClickStatic::clicked, this, [this](int control) { OnStaticClick(control); });
                m_grid->addWidget(widgets.remove, gridRow, LabelColumn);
            }
            widgets.oper = new QComboBox(m_inner);
            widgets.oper->setObjectName(QStringLiteral("oper%1").arg(id));
            widgets.oper->setFocusPolicy(Qt::StrongFocus);
            widgets.oper->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            connect(widgets.oper, &QComboBox::textActivated, this,
                [this, id](const QString& text) { OnOperatorActivated(id, text); });
            m_grid->addWidget(widgets.oper, gridRow, OperatorColumn);

            widgets.value = new QLineEdit(m_inner);
            widgets.value->setObjectName(QStringLiteral("value%1").arg(id));
            widgets.value->setFixedWidth(
                CSearchFilterRows::GetValueWidth(state.element.m_nFormat, state.element.m_column.PLEN, mWidth));
            const int limit = CQoTools::GetFormatLength(state.element.m_nFormat, state.element.m_column.LEN, true);
            if (limit > 0)
                widgets.value->setMaxLength(limit);
            connect(widgets.value, &QLineEdit::textEdited, this, [this, id](const QString& text) {
                if (FilterRowState* row = FindRow(id))
                    row->element.m_strValue = text;
            });
            widgets.columns = new QComboBox(m_inner);
            widgets.columns->setObjectName(QStringLiteral("columns%1").arg(id));
            widgets.columns->setFixedWidth(columns.empty() ? 0 : columnWidth);
            for (const ActiveTable::Column& column : columns)
                widgets.columns->addItem(column.name, column.index);
            connect(widgets.columns, &QComboBox::activated, this, [this, id](int entry) {
                if (FilterRowState* row = FindRow(id))
                    row->columnEntry = entry;
            });
            auto* valueCell = new QHBoxLayout;
            valueCell->setContentsMargins(0, 0, 0, 0);
            valueCell->setSpacing(CQoTools::ScaleDpi(15));
            valueCell->addWidget(widgets.value);
            valueCell->addWidget(widgets.columns);
            m_grid->addLayout(valueCell, gridRow, ValueColumn);

            widgets.link = new QComboBox(m_inner);
            widgets.link->setObjectName(QStringLiteral("link%1").arg(id));
            widgets.link->addItems({QStringLiteral("AND"), QStringLiteral("OR")});
            widgets.link->setFocusPolicy(Qt::StrongFocus);
            connect(widgets.link, &QComboBox::textActivated, this, [this, id](const QString& text) {
                if (FilterRowState* row = FindRow(id))
                    row->element.m_strLink = text;
            });
            valueCell->addWidget(widgets.link);
            if (state.first && !state.hint.isEmpty()) {
                // A hint wider than its room is cut with an ellipsis; the tooltip shows it whole.
                const int room = CQoTools::ScaleDpi(250);
                const QString shown = fontMetrics().elidedText(state.hint, Qt::ElideRight, room);
                widgets.hint = new QLabel(shown, m_inner);
                if (shown != state.hint)
                    widgets.hint->setToolTip(state.hint);
                widgets.hint->setForegroundRole(QPalette::PlaceholderText);
                widgets.hint->setMaximumWidth(room);
                valueCell->addWidget(widgets.hint);
            }
            valueCell->addStretch(1);
            // Only the value fields take the focus by tabbing.
            widgets.oper->setFocusPolicy(Qt::ClickFocus);
            widgets.link->setFocusPolicy(Qt::ClickFocus);
            widgets.columns->setFocusPolicy(Qt::ClickFocus);
            // Shown now, not when the layout gets round to it, so that the page's size counts them at once.
            for (QWidget* widget :
                std::initializer_list<QWidget*> {widgets.label, widgets.remove, widgets.oper, widgets.hint})
                if (widget)
                    widget->setVisible(true);
            m_widgets[id] = widgets;
            RefreshRow(id);
            ++gridRow;
        }
    }
    if (m_widgets.empty()) {
        auto* none = new QLabel(tr("This display has no search fields to fill."), m_inner);
        m_grid->addWidget(none, 0, LabelColumn, 1, ValueColumn);
        m_widgets[-1].label = none;
    }
    UpdateMinimumWidth();
}

void CSearchFilterContainer::RefreshRow(int rowId)
{
    auto found = m_widgets.find(rowId);
    FilterRowState* state = FindRow(rowId);
    if (found == m_widgets.end() || !state)
        return;
    RowWidgets& widgets = found->second;
    // The field's rows, to know whether this row has a following one and whether the extras are offered.
    const std::vector<FilterRowState>* field = nullptr;
    for (const auto& [number, rows] : RowsModel())
        for (const FilterRowState& row : rows)
            if (row.Id() == rowId)
                field = &rows;
    const bool hasNext = field && &field->back() != state;
    const bool extras = state->first && field && field->size() == 1 && !state->fixed;
    const QStringList operators =
        CSearchFilterRows::FillOperators(state->element.m_nFormat, extras, extras && Context().table);
    {
        QSignalBlocker block(widgets.oper);
        widgets.oper->clear();
        widgets.oper->addItems(operators);
        widgets.oper->setCurrentIndex(operators.indexOf(state->element.m_strOperator));
        widgets.oper->setEnabled(!state->fixed);
    }
    if (widgets.value->text() != state->element.m_strValue)
        widgets.value->setText(state->element.m_strValue);
    widgets.value->setEnabled(state->valueEnabled && !state->fixed);
    widgets.value->setVisible(state->valueVisible);
    widgets.columns->setVisible(state->columnVisible);
    widgets.columns->setEnabled(!state->fixed);
    {
        QSignalBlocker block(widgets.columns);
        widgets.columns->setCurrentIndex(state->columnEntry);
    }
    {
        QSignalBlocker block(widgets.link);
        widgets.link->setCurrentIndex(widgets.link->findText(state->element.m_strLink));
        widgets.link->setVisible(hasNext);
        widgets.link->setEnabled(!state->fixed);
    }
}

const CSearchFilterContainer::RowWidgets* CSearchFilterContainer::Widgets(int rowId) const
{
    auto found = m_widgets.find(rowId);
    return found == m_widgets.end() ? nullptr : &found->second;
}

void CSearchFilterContainer::OnStaticClick(int controlId)
{
    int field = -1;
    for (const auto& [number, rows] : RowsModel())
        for (const FilterRowState& row : rows)
            if (row.element.m_controlIds[3] == controlId || row.element.m_controlIds[4] == controlId)
                field = number;
    if (!CSearchFilterRows::OnStaticClick(controlId))
        return;
    CreateRowControls();
    // The focus goes to the field's last row, the one added or the one before the removed.
    auto rows = RowsModel().find(field);
    if (rows != RowsModel().end() && !rows->second.empty())
        if (const RowWidgets* widgets = Widgets(rows->second.back().Id()))
            widgets->value->setFocus();
    emit rowsChanged();
}

void CSearchFilterContainer::OnOperatorActivated(int rowId, const QString& text)
{
    OnOperatorSelected(rowId, text);
    RefreshRow(rowId);
    if (const RowWidgets* widgets = Widgets(rowId)) {
        if (widgets->columns->isVisible())
            widgets->columns->setFocus();
        else if (widgets->value->isEnabled())
            widgets->value->setFocus();
    }
}

void CSearchFilterContainer::FocusFirstRow()
{
    for (const auto& [field, rows] : RowsModel()) {
        for (const FilterRowState& row : rows) {
            const RowWidgets* widgets = Widgets(row.Id());
            if (!widgets)
                continue;
            if (row.columnVisible)
                widgets->columns->setFocus();
            else
                widgets->value->setFocus();
            return;
        }
    }
}

void CSearchFilterContainer::FocusRefused()
{
    const FilterFocus& focus = Focus();
    const RowWidgets* widgets = Widgets(focus.rowId);
    if (!widgets)
        return;
    QWidget* target = nullptr;
    switch (focus.control) {
    case FilterFocus::Value:
        target = widgets->value;
        break;
    case FilterFocus::Operator:
        target = widgets->oper;
        break;
    case FilterFocus::Link:
        target = widgets->link;
        break;
    case FilterFocus::Columns:
        target = widgets->columns;
        break;
    default:
        break;
    }
    if (target) {
        ensureWidgetVisible(target);
        target->setFocus();
    }
}

int CSearchFilterContainer::RowOfWidget(const QWidget* widget) const
{
    for (const auto& [id, row] : m_widgets) {
        if (id < 0 || !widget)
            continue;
        if (widget == row.value || widget == row.columns || widget == row.link || widget == row.oper) {
            // The row counts only when its value field or column list is shown.
            if (row.value->isVisibleTo(m_inner) || row.columns->isVisibleTo(m_inner))
                return id;
        }
    }
    return -1;
}

QSize CSearchFilterContainer::DesiredSize() const
{
    QSize size = m_inner->sizeHint();
    size.setWidth(qMax(size.width() + verticalScrollBar()->sizeHint().width(), CQoTools::ScaleDpi(400)));
    return size;
}

void CSearchFilterContainer::SetMaximumPageHeight(int height) { m_maxPageHeight = height; }

void CSearchFilterContainer::UpdateMinimumWidth()
{
    m_inner->adjustSize();
    const QSize desired = DesiredSize();
    setMinimumWidth(desired.width());
    setMinimumHeight(qMin(desired.height(), m_maxPageHeight));
    setMaximumHeight(qMax(desired.height(), 1));
}

void CSearchFilterContainer::wheelEvent(QWheelEvent* event)
{
    // The page's own scrolling: a twentieth of what lies hidden, at least 8 pixels a notch.
    QScrollBar* bar = verticalScrollBar();
    const int hidden = bar->maximum() - bar->minimum();
    const int step = qMax(CQoTools::ScaleDpi(8), hidden / 20);
    const int notches = event->angleDelta().y() / 120;
    bar->setValue(bar->value() - notches * step);
    event->accept();
}
