#include "batch/ui/bif_var_set.h"

#include "foundation/connection_password.h"

#include "foundation/message_boxes.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const char* const kHelpTopic = "hlp_ui_ribbon_script_varset";

QString CellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

// The name dialog.

CBifVarSetName::CBifVarSetName(const QString& nameOnEntry, const BifVarSets& sets, QWidget* parent)
    : QDialog(parent), m_strName(nameOnEntry), m_strOld(nameOnEntry), m_sets(sets)
{
    setObjectName(QStringLiteral("var_set_name"));
    setWindowTitle(nameOnEntry.isEmpty() ? tr("Enter a name of the new variable set")
                                         : tr("Enter a new name of the variable set"));
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(tr("&Name"), this);
    m_edit = new QLineEdit(nameOnEntry, this);
    m_edit->setObjectName(QStringLiteral("set_name"));
    label->setBuddy(m_edit);
    row->addWidget(label);
    row->addWidget(m_edit, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CBifVarSetName::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    setMinimumWidth(460);
}

void CBifVarSetName::accept()
{
    m_strName = m_edit->text().trimmed();
    auto refuse = [this](const QString& text) {
        CQoTools::MessageBoxError(text);
        m_edit->setFocus();
    };
    if (m_strName.isEmpty())
        return refuse(tr("The name is empty."));
    const QString lower = m_strName.toLower();
    if (lower == CBifVarSet::NotSelected().toLower().trimmed())
        return refuse(tr("You have entered a name that is not allowed."));
    if (m_strName == m_strOld)
        return QDialog::accept();
    for (const auto& [name, variables] : m_sets)
        if (name.toLower() == lower)
            return refuse(tr("The set with entered name already exists."));
    QDialog::accept();
}

void CBifVarSetName::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && help) {
        help(QString::fromLatin1(kHelpTopic));
        return;
    }
    QDialog::keyPressEvent(event);
}

// The variable manager.

void CBifVarValueDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = ShownText(index, option->text);
}

QString CBifVarValueDelegate::ShownText(const QModelIndex& index, const QString& text) const
{
    return m_owner.IsSecret(index.row()) && !text.isEmpty() ? QString(text.size(), QChar(0x25CF)) : text;
}

QWidget* CBifVarValueDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && m_owner.IsSecret(index.row()))
        line->setEchoMode(QLineEdit::Password);
    return editor;
}

void CBifVarSet::SetSecretNames(const std::set<QString>& names)
{
    m_secret.clear();
    for (const QString& name : names)
        m_secret.insert(name.toUpper());
    m_grid->viewport()->update();
}

bool CBifVarSet::IsSecret(int row) const
{
    // A name that says password counts at once, also for a variable typed in just now.
    const QTableWidgetItem* name = m_grid->item(row, 0);
    return name && (m_secret.count(name->text().trimmed().toUpper()) > 0 || CQoTools::NameSaysPassword(name->text()));
}

CBifVarSet::CBifVarSet(const QString& preselected, BifVarSets sets, const BifVarSets& saved,
    std::function<void(const BifVarSets&)> store, QWidget* parent)
    : QDialog(parent), m_sets(std::move(sets)), m_saved(saved), m_store(std::move(store))
{
    setObjectName(QStringLiteral("var_manager"));
    setWindowTitle(tr("Variable Manager"));
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(tr("Variable &Set"), this);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("var_sets"));
    m_combo->setMinimumWidth(250);
    label->setBuddy(m_combo);
    auto* create = new QPushButton(tr("&New..."), this);
    create->setObjectName(QStringLiteral("var_new"));
    m_rename = new QPushButton(tr("&Rename..."), this);
    m_rename->setObjectName(QStringLiteral("var_rename"));
    m_delete = new QPushButton(tr("&Delete"), this);
    m_delete->setObjectName(QStringLiteral("var_delete"));
    top->addWidget(label);
    top->addWidget(m_combo, 1);
    top->addWidget(create);
    top->addWidget(m_rename);
    top->addWidget(m_delete);

    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("var_grid"));
    m_grid->setHorizontalHeaderLabels({tr("Name"), tr("Value")});
    auto* values = new CBifVarValueDelegate(*this);
    values->setParent(m_grid);
    m_grid->setItemDelegateForColumn(1, values);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->setSortingEnabled(false);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    SetRows(MinRows);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CBifVarSet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons, 0, Qt::AlignHCenter);
    resize(640, 480);
    m_grid->setColumnWidth(0, 200);

    connect(create, &QPushButton::clicked, this, &CBifVarSet::OnNew);
    connect(m_rename, &QPushButton::clicked, this, &CBifVarSet::OnRename);
    connect(m_delete, &QPushButton::clicked, this, &CBifVarSet::OnDelete);
    connect(m_combo, &QComboBox::activated, this, &CBifVarSet::OnSelChangeSet);

    QStringList names;
    for (const auto& [name, variables] : m_sets)
        if (name != NotSelected())
            names << name;
    names.sort(Qt::CaseInsensitive);
    m_combo->addItems(names);
    m_combo->setCurrentIndex(-1);
    const int at = preselected.isEmpty() ? -1 : m_combo->findText(preselected, Qt::MatchFixedString);
    if (at >= 0) {
        m_combo->setCurrentIndex(at);
        m_strCurrent = m_combo->itemText(at);
        ShowSet(m_strCurrent);
    }
    EnableControls();
}

void CBifVarSet::SetRows(int rows)
{
    const int old = m_grid->rowCount();
    m_grid->setRowCount(rows);
    for (int row = old; row < rows; ++row)
        for (int column = 0; column < 2; ++column)
            m_grid->setItem(row, column, new QTableWidgetItem);
}

int CBifVarSet::AddSorted(const QString& name)
{
    int at = 0;
    while (at < m_combo->count() && m_combo->itemText(at).compare(name, Qt::CaseInsensitive) < 0)
        ++at;
    m_combo->insertItem(at, name);
    return at;
}

void CBifVarSet::EnableControls()
{
    const bool current = !m_strCurrent.isEmpty();
    m_rename->setEnabled(current);
    m_delete->setEnabled(current);
    m_grid->setEnabled(current);
}

void CBifVarSet::ClearGrid()
{
    for (int row = 0; row < m_grid->rowCount(); ++row)
        for (int column = 0; column < 2; ++column)
            m_grid->item(row, column)->setText(QString());
    m_grid->clearSelection();
    m_grid->setCurrentItem(nullptr);
}

void CBifVarSet::ShowSet(const QString& name)
{
    ClearGrid();
    auto found = m_sets.find(name);
    if (found == m_sets.end())
        return;
    // A set larger than the grid (the command line's may be) gets rows enough, so storing keeps it whole.
    if (int(found->second.size()) > m_grid->rowCount())
        SetRows(int(found->second.size()));
    int row = 0;
    for (const auto& [variable, value] : found->second) {
        m_grid->item(row, 0)->setText(variable);
        m_grid->item(row, 1)->setText(value);
        ++row;
    }
}

void CBifVarSet::StoreGrid()
{
    if (m_strCurrent.isEmpty())
        return;
    std::map<QString, QString>& variables = m_sets[m_strCurrent];
    variables.clear();
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const QString name = CellText(m_grid, row, 0).trimmed();
        if (!name.isEmpty())
            variables.emplace(name, CellText(m_grid, row, 1));
    }
}

void CBifVarSet::OnSelChangeSet()
{
    StoreGrid();
    if (m_combo->currentIndex() < 0) {
        ClearGrid();
        m_strCurrent.clear();
    } else {
        m_strCurrent = m_combo->currentText();
        ShowSet(m_strCurrent);
    }
    EnableControls();
}

bool CBifVarSet::AskName(const QString& nameOnEntry, QString& name)
{
    CBifVarSetName dialog(nameOnEntry, m_sets, this);
    dialog.help = help;
    const bool ok = runNameDialog ? runNameDialog(dialog) : dialog.exec() == QDialog::Accepted;
    name = dialog.m_strName;
    return ok;
}

void CBifVarSet::OnNew()
{
    StoreGrid();
    QString name;
    if (!AskName(QString(), name))
        return;
    m_sets[name];
    m_combo->setCurrentIndex(AddSorted(name));
    m_strCurrent = name;
    ShowSet(name);
    EnableControls();
}

void CBifVarSet::OnRename()
{
    StoreGrid();
    QString name;
    if (!AskName(m_strCurrent, name) || name == m_strCurrent)
        return;
    m_sets[name] = m_sets[m_strCurrent];
    m_sets.erase(m_strCurrent);
    m_combo->removeItem(m_combo->findText(m_strCurrent, Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_combo->setCurrentIndex(AddSorted(name));
    m_strCurrent = name;
}

void CBifVarSet::OnDelete()
{
    m_sets.erase(m_strCurrent);
    m_combo->removeItem(m_combo->findText(m_strCurrent, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // The list would move on to a neighbour; a deleted set leaves none chosen and the grid empty.
    m_combo->setCurrentIndex(-1);
    m_strCurrent.clear();
    ClearGrid();
    EnableControls();
}

void CBifVarSet::accept()
{
    StoreGrid();
    BifVarSets result;
    for (const auto& [name, variables] : m_sets)
        if (!variables.empty())
            result.emplace(name, variables);
    if (result != m_saved && m_store)
        m_store(result);
    QDialog::accept();
}

void CBifVarSet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && help) {
        help(QString::fromLatin1(kHelpTopic));
        return;
    }
    QDialog::keyPressEvent(event);
}
