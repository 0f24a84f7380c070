#include "wizards/ui/virtual_column_dialog.h"

#include "toolkit/dialog_help.h"
#include "wizards/ui/line_page_controls.h"
#include "wizards/virtual_column_check.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace linewizard {

CVirtualColumn::CVirtualColumn(const CTcpHPTPnl& layout, const std::list<VirtualColumnRecord>& columns,
    const VirtualColumnRecord* edited, QWidget* parent)
    : QDialog(parent), m_layout(layout), m_columns(columns), m_edited(edited)
{
    using C = VirtualColumnInput;
    setWindowTitle(QStringLiteral("Virtual column"));
    m_name = Named(new QLineEdit(this), C::kName);
    m_base = Named(new QComboBox(this), C::kBase);
    for (const auto& [number, column] : layout.m_mapColumns)
        m_base->addItem(column.HEADER, number);
    m_function = Named(new QLineEdit(this), C::kFunction);
    m_format = Named(new QComboBox(this), C::kFormat);
    for (const auto& [name, code] : VirtualFormats())
        m_format->addItem(name, code);
    m_base->setCurrentIndex(-1);
    m_format->setCurrentIndex(-1);
    if (edited) {
        m_name->setText(edited->name);
        m_function->setText(edited->fnc.Format());
        for (int i = 0; i < m_base->count(); ++i)
            if (m_base->itemData(i).toInt() == edited->baseColumn)
                m_base->setCurrentIndex(i);  // the last such item, as the list is searched
        m_format->setCurrentIndex(m_format->findData(edited->format));
    }

    auto* group = new QGroupBox(QStringLiteral("Column definition"), this);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Name"), m_name);
    form->addRow(QStringLiteral("Based on"), m_base);
    form->addRow(QStringLiteral("Function"), m_function);
    form->addRow(QStringLiteral("Format"), m_format);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addWidget(group);
    layoutBox->addWidget(buttons);
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &CVirtualColumn::OnClickedOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    InstallHelp(this, QStringLiteral("hlp_charts_line_data"), 208);
    m_name->setFocus();
}

void CVirtualColumn::OnClickedOK()
{
    const VirtualColumnInput input {m_name->text(), m_function->text(),
        m_base->currentIndex() < 0 ? 0 : m_base->currentData().toInt(),
        m_format->currentIndex() < 0 ? 0 : m_format->currentData().toInt()};
    if (const auto fault = CheckVirtualColumn(input, m_layout, m_columns, m_edited, m_result)) {
        ShowFault(this, *fault);
        return;
    }
    accept();
}

}  // namespace linewizard
