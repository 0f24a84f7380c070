#pragma once
// "Windows": every open document in tab order, to activate, save or close several at once.

#include <QDialog>

class FrameWindow;
class QListWidget;
class QPushButton;

class WindowsDialog : public QDialog {
    Q_OBJECT
public:
    explicit WindowsDialog(FrameWindow& frame);
    QListWidget* List() const { return m_list; }

private:
    void Fill();
    void UpdateButtons();
    void Activate();
    void SaveSelected();
    void CloseSelected();

    FrameWindow& m_frame;
    QListWidget* m_list;
    QPushButton* m_activate;
    QPushButton* m_save;
    QPushButton* m_close;
};
