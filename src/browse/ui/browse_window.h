#pragma once
// The data-set browse window: the text of a browse answer in a read-only editor with line numbers and the
// colours of its language, a search that marks every match and steps from match line to match line, copy,
// print and save as a text file. It keeps copies of what it shows, belongs to no document and deletes itself
// when closed or when its owner goes. It reaches the program only through the services it is given.

#include "browse/highlighter.h"
#include "conversation/answers.h"

#include <QDialog>

#include <functional>
#include <memory>

class CBrowse2EditCtrl;
class CCaptionBar;
class CMenuButtonEx;
class PrintSource;
class QLabel;
class QLineEdit;
class QPushButton;

struct BrowseServices {
    HighlightColourMap colours;
    int fontPoints = 10;  // the configured text font size (the table font's)
    // The print dialog, then the pages under the print-abort dialog showing the text.
    std::function<void(PrintSource& source, const QString& text, QWidget* owner)> print;
};

class CBrowse2 : public QDialog {
    Q_OBJECT
public:
    // rowsCut: the server cut the text at the configured number of browse lines. language: "JCL", "COBOL",
    // another name (no colours) or empty (JCL when it looks like JCL, else COBOL when it looks like COBOL).
    // owner: the window it stays in front of and closes with; none for a window of its own.
    CBrowse2(const CTcpHPSayBrowseDsn& answer, const CTcpHPSayLegend* legend, const ResultRows& rows, bool rowsCut,
        const QString& language, BrowseServices services, QWidget* owner = nullptr);
    ~CBrowse2() override;

    CBrowse2EditCtrl* Editor() const { return m_editor; }
    QLineEdit* SearchField() const { return m_search; }
    QPushButton* SearchButton() const { return m_searchButton; }
    CCaptionBar* MessageBar() const { return m_bar; }

    void OnSearch();
    void OnCopy(int command);
    void OnPrint(int command);
    void OnSaveAs();
    // Writes the whole text; box 159 when that failed.
    bool SaveTo(const QString& path);

    // Menu commands of the Copy and Print buttons.
    enum Command { CopyAll = 32901, CopySelected = 32902, CopyFileName = 33027, PrintAll = 32903, PrintSelected };

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateSearchButton();
    void UpdateMenus();

    std::unique_ptr<CTcpHPSayBrowseDsn> m_answer;
    std::unique_ptr<CTcpHPSayLegend> m_legend;
    BrowseServices m_services;
    QString m_lastSearched;
    CCaptionBar* m_bar = nullptr;
    CBrowse2EditCtrl* m_editor;
    QLabel* m_label;
    QLineEdit* m_search;
    QPushButton* m_searchButton;
    QPushButton* m_previous;
    QPushButton* m_next;
    QPushButton* m_ok;
    CMenuButtonEx* m_copy;
    CMenuButtonEx* m_print;
    QPushButton* m_saveAs;
    bool m_started = false;
};
