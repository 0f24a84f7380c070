#include "options/ui/highlight_colors.h"

#include "browse/highlight_samples.h"
#include "browse/ui/browse_edit_ctrl.h"
#include "toolkit/colour_names.h"
#include "toolkit/dialog_help.h"
#include "toolkit/owner_drawn_combos.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

CHighlightColors::CHighlightColors(const ColourMap& colours, QWidget* parent, int fontPoints)
    : QDialog(parent),
      m_colours(colours),
      m_languages(new QComboBox),
      m_grid(new QTableWidget(0, 2)),
      m_preview(new CBrowse2EditCtrl)
{
    InstallHelp(this, QStringLiteral("hlp_ui_ribbon_home_opt_gen_basic"), 132);
    setWindowTitle(QStringLiteral("Configure colors of syntax highlighters"));
    setSizeGripEnabled(true);
    m_languages->setObjectName(QStringLiteral("language"));
    for (const auto& [language, classes] : m_colours)
        m_languages->addItem(language);
    auto* label = new QLabel(QStringLiteral("&Language"));
    label->setBuddy(m_languages);

    m_grid->setObjectName(QStringLiteral("colours"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Token"), QStringLiteral("Color")});
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->SetFontPoints(fontPoints);

    auto* left = new QVBoxLayout;
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(label);
    languageRow->addWidget(m_languages, 1);
    left->addLayout(languageRow);
    left->addWidget(m_grid, 1);
    auto* panes = new QHBoxLayout;
    panes->addLayout(left, 1);
    panes->addWidget(m_preview, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addWidget(buttons);
    // The preview shows the samples' 80 columns beside a grid wide enough for its names.
    // A run of columns, not one column times their count: a large font's advance has a fraction that the
    // rounded width of one letter drops.
    const int column = m_preview->fontMetrics().horizontalAdvance(QLatin1Char('M'));
    const int columns = m_preview->fontMetrics().horizontalAdvance(QString(82, QLatin1Char('M')));
    m_preview->setMinimumWidth(columns + m_preview->LineNumberWidth() + 24);
    m_grid->setMinimumWidth(column * 12 + 190);
    m_preview->setMinimumHeight(m_preview->fontMetrics().lineSpacing() * 20);
    // Room for the whole sample where the screen allows it.
    QSize size = sizeHint();
    size.setHeight(size.height() + m_preview->fontMetrics().lineSpacing() * 15);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.9);
    resize(size);

    connect(m_languages, &QComboBox::currentIndexChanged, this, &CHighlightColors::OnSelchangeLanguage);
    ShowLanguage(m_languages->currentIndex());
    buttons->button(QDialogButtonBox::Ok)->setFocus();
}

QString CHighlightColors::GetColorName(int colour)
{
    for (const NamedColour& named : NamedColours())
        if (named.value == colour)
            return named.name;
    return QStringLiteral("Custom...");
}

CColorComboBox* CHighlightColors::List(const QString& tokenClass) const
{
    for (int row = 0; row < m_grid->rowCount(); ++row)
        if (m_grid->item(row, 0)->text() == tokenClass)
            return static_cast<CColorComboBox*>(m_grid->cellWidget(row, 1));
    return nullptr;
}

void CHighlightColors::ShowLanguage(int index)
{
    if (index < 0)
        return;
    m_language = m_languages->itemText(index);
    m_grid->setRowCount(0);
    for (const auto& [tokenClass, colour] : m_colours[m_language]) {
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        auto* name = new QTableWidgetItem(tokenClass);
        // The highlighters look their colours up by these names.
        name->setFlags(Qt::ItemIsEnabled);
        m_grid->setItem(row, 0, name);
        auto* list = new CColorComboBox;
        list->setObjectName(tokenClass);
        CQoTools::FillColorCombo(*list, colour, false, false);
        connect(list, &QComboBox::activated, this, [this, list](int chosen) { ColourChosen(list, chosen); });
        m_grid->setCellWidget(row, 1, list);
    }
    m_grid->resizeRowsToContents();
    // The preview always shows the colours being edited.
    m_preview->SetColourMap(m_colours);
    if (m_language == QLatin1String("JCL")) {
        m_preview->SetBrowseText(browse::JclSample());
        m_preview->HighlightJcl();
    } else if (m_language == QLatin1String("Cobol")) {
        m_preview->SetBrowseText(browse::CobolSample());
        m_preview->HighlightCobol();
    }
    m_preview->ShowLine(0);
}

void CHighlightColors::OnSelchangeLanguage(int index)
{
    StoreColors();
    ShowLanguage(index);
}

void CHighlightColors::StoreColors()
{
    if (m_language.isEmpty())
        return;
    auto& classes = m_colours[m_language];
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const auto* list = static_cast<CColorComboBox*>(m_grid->cellWidget(row, 1));
        classes[m_grid->item(row, 0)->text()] = list->ColorAt(list->currentIndex());
    }
}

void CHighlightColors::ColourChosen(CColorComboBox* list, int index)
{
    ChooseCustomColour(*list, index, this);
    StoreColors();
    m_preview->SetColourMap(m_colours);
    // Recoloured from the classes already found: the sample need not be read again.
    if (CHighlighter* highlighter = m_preview->Highlighter())
        highlighter->LoadColors(m_colours.at(m_language));
    m_preview->Recolour();
}

void CHighlightColors::accept()
{
    StoreColors();
    QDialog::accept();
}
