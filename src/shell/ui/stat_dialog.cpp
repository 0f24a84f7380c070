#include "shell/ui/stat_dialog.h"

#include "foundation/clipboard.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/prompter.h"
#include "foundation/text_lines_file.h"
#include "shell/ui/help.h"
#include "shell/ui/small_dialogs.h"
#include "toolkit/printing.h"

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString kSaveFailed = QStringLiteral("Failed to save the document. Please check the file name.");
const QString kTxtFilter = QStringLiteral("TXT file (*.txt)");
const QString kXlsxFilter = QStringLiteral("XLSX - Excel Workbook (*.xlsx)");
}  // namespace

CStat::CStat(const stats::Source& source, QWidget* parent) : QDialog(parent), m_grid(new QTableWidget)
{
    Build(source);
}

CStat::CStat(const ResultSource& document, QWidget* parent)
    : QDialog(parent), m_own(stats::MakeDocumentSource(document)), m_grid(new QTableWidget)
{
    Build(*m_own);
}

CStat::~CStat() = default;

void CStat::Build(const stats::Source& source)
{
    setWindowTitle(QStringLiteral("Statistics"));
    setSizeGripEnabled(true);
    const QDateTime now = QDateTime::currentDateTime();
    m_stamp =
        now.isValid() ? now.toString(QStringLiteral("MM/dd/yyyy - hh:mm:ss")) : QStringLiteral("-1/-1/-1 - -1:-1:-1");
    m_title = source.Title();

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* name = new QLabel(m_title);
    name->setObjectName(QStringLiteral("table_name"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* stamp = new QLabel(m_stamp);
    stamp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(name, 1);
    top->addWidget(stamp);
    layout->addLayout(top);

    m_grid->setColumnCount(6);
    m_grid->setHorizontalHeaderLabels(stats::Headers());
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 1);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_lines = stats::ComputeStatistics(source);
    QApplication::restoreOverrideCursor();
    m_grid->setRowCount(int(m_lines.size()));
    for (int r = 0; r < int(m_lines.size()); ++r) {
        const stats::Line& line = m_lines[size_t(r)];
        const QString texts[] = {
            line.name, QString::number(line.found), line.min, line.max, line.average, line.summary};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c == 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        }
    }
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->resizeColumnsToContents();
    int width = 0;
    for (int c = 0; c < 6; ++c) {
        m_grid->setColumnWidth(c, std::max(m_grid->columnWidth(c) + 16, c == 1 ? 70 : 110));
        width += m_grid->columnWidth(c);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QPushButton* copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    QPushButton* print = buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::ActionRole);
    QPushButton* save = buttons->addButton(QStringLiteral("Save &As..."), QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(copy, &QPushButton::clicked, this, &CStat::OnCopy);
    connect(print, &QPushButton::clicked, this, &CStat::OnPrint);
    connect(save, &QPushButton::clicked, this, &CStat::OnSaveAs);
    layout->addWidget(buttons);
    AddHelpKey(this, "hlp_ui_ribbon_table_fnc");
    resize(std::clamp(width + 60, 640, 1300), 460);
}

void CStat::OnCopy() { CQoTools::CopyToClipboard(stats::BuildText(stats::BuildTextRows(m_lines))); }

void CStat::OnPrint()
{
    ReportPrintSource source(
        QStringLiteral("Printing the statistics"), stats::TextLines(stats::BuildTextRows(m_lines)), ReportFont(8));
    PrintWithAbort(source, QStringLiteral("Printing the statistics"), this);
}

bool CStat::SaveTo(const QString& path, const QString& filter)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool xlsx = suffix == QLatin1String("xlsx") || (suffix != QLatin1String("txt") && filter == kXlsxFilter);
    const std::vector<QStringList> rows = stats::BuildTextRows(m_lines);
    if (!xlsx) {
        QO_TRACE("exporting to txt");
        if (!SaveTextLines(path, stats::TextLines(rows), QStringLiteral("An exception while saving the statistics")))
            return false;
        QO_TRACE("export ok");
        return true;
    }
    QO_TRACE("exporting to xlsx");
    QString error;
    if (stats::WriteXls(path, rows, error))
        return true;
    CQoTools::MessageBoxError(kSaveFailed);
    return false;
}

void CStat::OnSaveAs()
{
    FileChoice choice;
    choice.caption = QStringLiteral("Save As");
    choice.path = QStringLiteral("Statistics.txt");
    choice.filters = {kTxtFilter, kXlsxFilter};
    choice.defaultSuffix = QStringLiteral("txt");
    QString filter;
    choice.chosenFilter = &filter;
    const QString path = Prompter::Process().ChooseSaveFile(choice);
    if (!path.isEmpty())
        SaveTo(path, filter);
}
