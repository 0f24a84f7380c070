#include "toolkit/windows_dialog.h"

#include "toolkit/frame_window.h"
#include "toolkit/tab_groups.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kViewRole = Qt::UserRole + 1;
}

WindowsDialog::WindowsDialog(FrameWindow& frame)
    : QDialog(&frame),
      m_frame(frame),
      m_list(new QListWidget),
      m_activate(new QPushButton(tr("&Activate"))),
      m_save(new QPushButton(tr("&Save"))),
      m_close(new QPushButton(tr("&Close Window(s)")))
{
    setWindowTitle(tr("Windows"));
    m_list->setObjectName(QStringLiteral("windows_list"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_activate, m_save, m_close})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* done = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->addWidget(done);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    connect(m_activate, &QPushButton::clicked, this, &WindowsDialog::Activate);
    connect(m_save, &QPushButton::clicked, this, &WindowsDialog::SaveSelected);
    connect(m_close, &QPushButton::clicked, this, &WindowsDialog::CloseSelected);
    connect(m_list, &QListWidget::itemActivated, this, &WindowsDialog::Activate);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &WindowsDialog::UpdateButtons);
    connect(done, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Fill();
    resize(460, 300);
}

void WindowsDialog::Fill()
{
    m_list->clear();
    DocumentView* active = m_frame.ActiveDocument();
    for (DocumentView* view : m_frame.Documents()) {
        auto* item = new QListWidgetItem(view->Icon(), view->Widget()->windowTitle(), m_list);
        item->setData(kViewRole, view->ObjectNumber());
        item->setSelected(view == active);
        if (view == active)
            m_list->setCurrentItem(item);
    }
    UpdateButtons();
}

void WindowsDialog::UpdateButtons()
{
    const int selected = int(m_list->selectedItems().size());
    m_activate->setEnabled(selected == 1);
    m_save->setEnabled(selected > 0);
    m_close->setEnabled(selected > 0);
}

void WindowsDialog::Activate()
{
    const QList<QListWidgetItem*> items = m_list->selectedItems();
    if (items.size() != 1)
        return;
    if (DocumentView* view = m_frame.FindDocument(items.front()->data(kViewRole).toInt()))
        m_frame.Tabs().Activate(view->Widget());
    accept();
}

void WindowsDialog::SaveSelected()
{
    // Saving is the document's own command, run while it is the active one.
    for (QListWidgetItem* item : m_list->selectedItems())
        if (DocumentView* view = m_frame.FindDocument(item->data(kViewRole).toInt())) {
            m_frame.Tabs().Activate(view->Widget());
            m_frame.Commands().Run(QStringLiteral("ID_FILE_SAVE"));
        }
    Fill();
}

void WindowsDialog::CloseSelected()
{
    for (QListWidgetItem* item : m_list->selectedItems())
        if (DocumentView* view = m_frame.FindDocument(item->data(kViewRole).toInt()))
            m_frame.CloseDocument(view);
    Fill();
}
