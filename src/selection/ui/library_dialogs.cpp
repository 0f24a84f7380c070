#include "selection/ui/library_dialogs.h"

#include "foundation/message_boxes.h"
#include "selection/selection_texts.h"
#include "toolkit/dialog_help.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The console's library dialogs have the console's topic; those of the search dialog, the global SQL save
// among them, have the search dialog's.
void Help(QWidget* dialog, bool console)
{
    if (console)
        InstallHelp(dialog, QStringLiteral("hlp_ui_ribbon_home_connect"), 126);
    else
        InstallHelp(dialog, QStringLiteral("hlp_displays_filters"), 104);
}

}  // namespace

CSaveNameDialog::CSaveNameDialog(
    Kind kind, const QString& displayName, const QString& preset, QWidget* parent, bool console)
    : QDialog(parent), m_kind(kind), m_displayName(displayName), m_preset(preset)
{
    setWindowTitle(kind == Kind::Filter ? tr("Save Filter As") : tr("Save SQL As"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_name = new QComboBox(this);
    m_name->setObjectName("NameBox");
    m_name->setEditable(true);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    // Names that differ only in case are two entries: neither completion nor Enter turns one into the other.
    m_name->completer()->setCaseSensitivity(Qt::CaseSensitive);
    m_name->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 28);
    QStringList names = SelectionLibrary::Names(kind, displayName);
    names.sort(Qt::CaseInsensitive);
    m_name->addItems(names);
    m_name->setCurrentText(QString());
    auto* label = new QLabel(tr("Filter &name"), this);
    label->setBuddy(m_name);
    form->addRow(label, m_name);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSaveNameDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSaveNameDialog::reject);
    layout->addWidget(buttons);
    Help(this, console);
    m_name->setFocus();
}

int CSaveNameDialog::exec()
{
    if (!m_preset.isEmpty()) {
        m_name->setCurrentText(m_preset);
        if (Store())
            return Accepted;
    }
    return QDialog::exec();
}

void CSaveNameDialog::accept()
{
    if (Store())
        QDialog::accept();
}

bool CSaveNameDialog::Store()
{
    const QString name = m_name->currentText().trimmed();
    m_name->setCurrentText(name);
    if (name.isEmpty()) {
        CQoTools::MessageBoxError(SelectionText(SelText::NameEmpty));
        m_name->setFocus();
        return false;
    }
    if (SelectionLibrary::Exists(m_kind, m_displayName, name) && name != m_preset) {
        const SelText question = m_kind == Kind::Filter ? SelText::FilterExists : SelText::SqlExists;
        if (CQoTools::MessageBoxQuestion(SelectionText(question)) != MessageButton::Yes)
            return false;
    }
    if (m_kind == Kind::Filter)
        SelectionLibrary::StoreFilter(m_displayName, name, m_filter);
    else
        SelectionLibrary::StoreSql(m_kind, m_displayName, name, m_strSql);
    SelStores().Save();
    m_strName = name;
    return true;
}

CLoadListDialog::CLoadListDialog(Kind kind, const QString& displayName, QWidget* parent, bool console)
    : QDialog(parent), m_kind(kind), m_displayName(displayName)
{
    setWindowTitle(kind == Kind::Filter ? tr("Load Filter") : tr("Load SQL"));
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName("NameList");
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSortingEnabled(true);
    m_list->setMinimumSize(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 34, fontMetrics().height() * 14);
    m_list->addItems(SelectionLibrary::Names(kind, displayName));
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CLoadListDialog::accept);
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* remove = buttons->addButton(tr("Delete"), QDialogButtonBox::ActionRole);
    remove->setObjectName("DeleteButton");
    connect(remove, &QPushButton::clicked, this, &CLoadListDialog::OnDelete);
    connect(buttons, &QDialogButtonBox::accepted, this, &CLoadListDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CLoadListDialog::reject);
    layout->addWidget(buttons);
    Help(this, console);
    m_list->setFocus();
}

void CLoadListDialog::accept()
{
    const QList<QListWidgetItem*> chosen = m_list->selectedItems();
    if (chosen.isEmpty()) {
        CQoTools::MessageBoxError(SelectionText(SelText::SelectItem));
        return;
    }
    if (chosen.size() > 1) {
        CQoTools::MessageBoxError(SelectionText(SelText::OneItemOnly));
        return;
    }
    m_strName = chosen.front()->text();
    if (m_kind == Kind::Filter)
        m_filter = SelectionLibrary::Filter(m_displayName, m_strName);
    else
        m_strSql = SelectionLibrary::SqlText(m_kind, m_displayName, m_strName);
    QDialog::accept();
}

void CLoadListDialog::OnDelete()
{
    if (m_list->selectedItems().isEmpty()) {
        CQoTools::MessageBoxError(SelectionText(SelText::SelectItem));
        return;
    }
    while (!m_list->selectedItems().isEmpty()) {
        QListWidgetItem* item = m_list->selectedItems().front();
        SelectionLibrary::Remove(m_kind, m_displayName, item->text());
        delete item;
    }
    SelStores().Save();
}
