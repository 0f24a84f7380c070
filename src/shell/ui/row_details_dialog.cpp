#include "shell/ui/row_details_dialog.h"

#include "foundation/clipboard.h"
#include "foundation/message_boxes.h"
#include "foundation/received_text.h"
#include "foundation/text_lines_file.h"
#include "shell/ui/help.h"
#include "shell/ui/small_dialogs.h"
#include "toolkit/printing.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

CRowDetails::CRowDetails(details::Items items, QWidget* parent)
    : QDialog(parent), m_items(std::move(items)), m_grid(new QTableWidget)
{
    Build();
}

CRowDetails::CRowDetails(
    const CRecordData& record, const CTcpHPTPnl& table, const CTcpHPSayLegend& legend, QWidget* parent)
    : QDialog(parent), m_items(details::FromRecord(record, table, legend)), m_grid(new QTableWidget)
{
    Build();
}

void CRowDetails::Build()
{
    setWindowTitle(QStringLiteral("Details"));
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    m_grid->setColumnCount(2);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    m_grid->verticalHeader()->hide();
    m_grid->setRowCount(int(m_items.size()));
    for (int r = 0; r < int(m_items.size()); ++r) {
        QString shown = details::ShortenBlanks(m_items[size_t(r)].first);
        CQoTools::ConvertString(shown);
        auto* name = new QTableWidgetItem(shown);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(r, 0, name);
        // The value can be edited so that parts of it can be selected; nothing typed there is kept.
        m_grid->setItem(r, 1, new QTableWidgetItem(m_items[size_t(r)].second));
    }
    m_grid->setColumnWidth(0, 250);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 10);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->setCenterButtons(true);
    QPushButton* copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    QPushButton* print = buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::ActionRole);
    QPushButton* save = buttons->addButton(QStringLiteral("Save &As..."), QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(copy, &QPushButton::clicked, this, &CRowDetails::OnCopy);
    connect(print, &QPushButton::clicked, this, &CRowDetails::OnPrint);
    connect(save, &QPushButton::clicked, this, &CRowDetails::OnSaveAs);
    layout->addWidget(buttons);
    AddHelpKey(this, "hlp_details");
    setMinimumSize(350, 300);
    resize(800, 560);
}

void CRowDetails::OnCopy()
{
    QString text;
    for (const QString& line : details::PaddedLines(m_items))
        text += line + QStringLiteral("\r\n");
    if (!text.isEmpty())
        CQoTools::CopyToClipboard(text);
}

void CRowDetails::OnPrint()
{
    ReportPrintSource source(QStringLiteral("Detailed Report"), details::PaddedLines(m_items), ReportFont(9));
    PrintWithAbort(source, QStringLiteral("Printing details"), this);
}

bool CRowDetails::SaveTo(const QString& path)
{
    return SaveTextLines(path, details::PaddedLines(m_items), QStringLiteral("saving the details failed"));
}

void CRowDetails::OnSaveAs()
{
    const QString path = ChooseTextFileToSave(QStringLiteral("Detailed Report"));
    if (!path.isEmpty())
        SaveTo(path);
}
