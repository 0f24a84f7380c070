#pragma once
// The skeleton of the graph kinds that read fixed result columns: every row is read once for nodes and once
// for links, and a kind differs only by its tables (the columns it needs, how a row's keys and type ids are
// formed) and the two row steps. The helpers keep the rules every kind shares: a node is found by its key
// in the map of its type or made from the row that first names it; a hidden node type makes no node and a
// hidden link type no link; a missing column fails the build with a trace line and the error box.

#include "netplan/net_ctrl.h"

class CNetCtrlKind : public CNetCtrl {
public:
    using CNetCtrl::CNetCtrl;
    using Key = std::vector<QString>;
    using NodeMap = std::map<Key, int>;

protected:
    bool CreateNodesAndLinks(TextMeasurer& measurer) override;

    // The columns the kind reads; checked against the first row before anything is made.
    virtual QStringList RequiredColumns() const = 0;
    // The two passes; false ends the build (the helpers have reported why).
    virtual bool NodeRow(int row, const CRecordData& record) = 0;
    virtual bool LinkRow(int row, const CRecordData& record) = 0;
    // Called before the first pass, to empty the kind's maps, and between the passes.
    virtual void StartBuild() { }
    // The progress text of a pass, null for none.
    virtual const QString* PassText(int pass) const { return pass == 0 ? &kCreatingNodes : &kCreatingLinks; }
    virtual bool AfterNodes() { return true; }

    // The text of one column; empty when the record lacks it.
    static QString Cell(const CRecordData& record, const QString& column);
    // The node of a key, 0 when it has none.
    static int Find(const NodeMap& nodes, const Key& key);
    // The field texts of the columns, in order.
    static Key KeyOf(const CRecordData& record, const QStringList& columns);
    // The node of the key in `nodes`, or a new one of the type made from this row (0 for a hidden type,
    // which enters nothing, so that a later row of the key tries again; -1 when the build must stop). A
    // further row of the key only adds its row.
    int FindOrMakeNode(
        NodeMap& nodes, const Key& key, const CRecordData& record, int row, const QString& typeId, bool cluster);
    // A link of the type between two nodes (either 0: none); with `oncePerPair` a second link of a pair is
    // left out. With `formatEveryRow` the type's format is asked for even when the row gets no link, so a
    // type missing from the definition fails the build whatever the rows hold. False when the build must
    // stop.
    bool Link(int pred, int succ, const CRecordData& record, const QString& typeId, bool oncePerPair,
        bool formatEveryRow = false);

    TextMeasurer& BuildMeasurer() { return *m_buildMeasurer; }
    // The method a failed build names in its trace line, and the text of a missing column.
    virtual const char* TraceMethod() const { return "CNetCtrlKind::CreateNodesAndLinks"; }
    virtual QString MissingColumnText() const { return QStringLiteral("Failed to find data field: "); }
    bool TraceFailure(const QString& text, int line) const;

private:
    TextMeasurer* m_buildMeasurer = nullptr;
    std::set<std::pair<int, int>> m_linked;
    std::map<QString, std::set<QString>> m_layoutFields;
};
