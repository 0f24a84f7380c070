#pragma once
// The content of one tab of the search-result pane: what a net or time-bar search found, named by the number
// of the view that made it. The pane knows nothing of nets or bars; it hands identifiers back to that view.
// It lives here, below the views that build it and the frame that shows it.

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class CResultData {
public:
    struct _COLUMN {
        QString heading;
        int alignment = 0;  // 0 left, 1 right
        int width = 20;  // in characters; the pane sizes its columns by measuring
    };

    virtual ~CResultData() = default;

    int kind = 0;  // 1 found nodes, 2 redundant links, 3 loops, 4 found bars
    int viewNumber = 0;
    int creatorNumber = 0;
    QString title;
    std::map<int, QStringList> rows;  // object identifier -> one text per column
    std::vector<int> order;  // identifiers in the order of first insertion
    std::vector<_COLUMN> columns;

    // Adds a row; an identifier already present keeps its first texts.
    void AddRow(int id, QStringList texts)
    {
        if (rows.emplace(id, std::move(texts)).second)
            order.push_back(id);
    }
    // Adds or replaces a row, keeping the order of first insertion.
    void SetRow(int id, QStringList texts)
    {
        auto [it, inserted] = rows.insert_or_assign(id, std::move(texts));
        if (inserted)
            order.push_back(id);
    }
};

// The process-wide counter that views, net controls and time-bar controls draw their numbers from; the
// first number is 1.
int NextObjectNumber();
