#pragma once
// One list of the output pane: log lines in a deque, bounded by the user's line limit. Lines arrive in
// batches; a batch drops the oldest lines it displaces in one step and appends in one step, so a burst of
// lines costs one model change and one scroll, not one per line.

#include <QAbstractListModel>
#include <QColor>

#include <deque>
#include <functional>
#include <vector>

class OutputListModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Item {
        QString text;
        char colour = 'K';  // 'R' red, 'B' blue, 'G' green, else the theme's text colour
    };

    explicit OutputListModel(QObject* parent = nullptr);

    // 0 or less: no limit.
    void SetLimit(int limit);
    int Limit() const { return m_limit; }
    // Cuts the text at line feeds (no empty last line for a final one) and appends the lines.
    void AddLines(char colour, const QString& text);
    void Append(const std::vector<Item>& items);
    void Clear();
    const std::deque<Item>& Items() const { return m_items; }
    // The texts of the given rows (all rows when empty), each ended by CR LF.
    QString CopyText(const std::vector<int>& rows) const;

    // The shown colour of a letter; by default the plain colours of the letters.
    std::function<QColor(char)> colourOf;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::deque<Item> m_items;
    int m_limit = 10000;
};
