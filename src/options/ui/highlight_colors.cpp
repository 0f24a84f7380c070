#include "options/ui/highlight_colors.h"

#include "toolkit/colour_names.h"
#include "toolkit/owner_drawn_combos.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

}  // namespace

CHighlightColors::CHighlightColors(const ColourMap& colours, QWidget* parent) : QDialog(parent), m_colours(colours)
{
    setWindowTitle(QStringLiteral("Syntax highlighter colors"));
    auto* languages = new QHBoxLayout;
    for (const auto& [language, classes] : m_colours) {
        auto* box = new QGroupBox(language);
        auto* form = new QFormLayout(box);
        for (const auto& [tokenClass, colour] : classes) {
            auto* list = new CColorComboBox;
            list->setObjectName(language + QLatin1Char('.') + tokenClass);
            list->setMinimumWidth(150);
            CQoTools::FillColorCombo(*list, colour, false, false);
            connect(list, &QComboBox::activated, this, [this, list](int index) { ColourChosen(list, index); });
            form->addRow(tokenClass + QLatin1Char(':'), list);
            m_rows.push_back({language, tokenClass, list});
        }
        languages->addWidget(box, 0, Qt::AlignTop);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(languages);
    layout->addWidget(buttons);
}

CColorComboBox* CHighlightColors::List(const QString& language, const QString& tokenClass) const
{
    for (const Row& row : m_rows)
        if (row.language == language && row.tokenClass == tokenClass)
            return row.list;
    return nullptr;
}

void CHighlightColors::ColourChosen(CColorComboBox* list, int index) { ChooseCustomColour(*list, index, this); }

void CHighlightColors::accept()
{
    for (const Row& row : m_rows)
        m_colours[row.language][row.tokenClass] = row.list->ColorAt(row.list->currentIndex());
    QDialog::accept();
}
