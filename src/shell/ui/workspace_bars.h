#pragma once
// The four workspace bars: the display tree (grouped by the display texts), the sorted display list, the
// favourites and the shortcuts. They tell the main frame what the user asked for through signals that carry
// a copy of the item's display entry; the favourites and shortcuts show their models and change them only
// through the frame.

#include "shell/workspace_model.h"

#include <QMetaType>
#include <QWidget>

Q_DECLARE_METATYPE(workspace::Display)

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CWorkSpaceTree : public QWidget {
    Q_OBJECT
public:
    explicit CWorkSpaceTree(QWidget* parent = nullptr);
    void Fill(const std::vector<workspace::Display>& shown, QString (*convert)(const QString&) = nullptr);
    void Clear();
    QTreeWidget* Tree() const { return m_tree; }

signals:
    void selectDisplay(const workspace::Display& display);
    void addToFavourites(const workspace::Display& display);

private:
    QTreeWidget* m_tree;
};

class CWorkSpaceList : public QWidget {
    Q_OBJECT
public:
    explicit CWorkSpaceList(QWidget* parent = nullptr);
    void Fill(const std::vector<workspace::Display>& shown, QString (*convert)(const QString&) = nullptr);
    void Clear();
    QListWidget* List() const { return m_list; }

signals:
    void selectDisplay(const workspace::Display& display);
    void addToFavourites(const workspace::Display& display);

private:
    QListWidget* m_list;
};

// The favourites and shortcuts bars: a list in the user's order and the buttons up, down, A -> Z, Z -> A and
// Save below it.
class CWorkSpaceOrdered : public QWidget {
    Q_OBJECT
public:
    CWorkSpaceOrdered(workspace::BarModel& model, QWidget* parent = nullptr);
    // Shows the model's items again, keeping the selected row where it can.
    void Refresh(int select = -1);
    QListWidget* List() const { return m_list; }
    QPushButton* UpButton() const { return m_up; }
    QPushButton* DownButton() const { return m_down; }
    QPushButton* SortUpButton() const { return m_az; }
    QPushButton* SortDownButton() const { return m_za; }
    QPushButton* SaveButton() const { return m_save; }

signals:
    void selectDisplay(const workspace::Display& display);
    void removeItem(const workspace::Display& display);
    void saveRequested();

private:
    void UpdateButtons();
    workspace::BarModel& m_model;
    QListWidget* m_list;
    QPushButton* m_up;
    QPushButton* m_down;
    QPushButton* m_az;
    QPushButton* m_za;
    QPushButton* m_save;
};

using CWorkSpaceFav = CWorkSpaceOrdered;
using CWorkSpaceScat = CWorkSpaceOrdered;
