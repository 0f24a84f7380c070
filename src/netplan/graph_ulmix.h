#pragma once
// The server's meta model: a node per display, a link per navigation between two displays, built by the
// generic builder. Its annotation is a table: the line commands there and back on top, the join pairs
// below, their columns lined up and one pair a line.

#include "netplan/net_ctrl.h"

class CNetCtrlGraphUlmix : public CNetCtrl {
public:
    using CNetCtrl::CNetCtrl;

    // _NUM_LEFT, _TXT_LEFT, _NUM_RIGHT, _TXT_RIGHT: the listed join pairs, one a line.
    void AddDerivedFields(CRecordData& record) const override;
    bool GetLinkFormat(TextMeasurer& measurer, const CRecordData& record, CNetFormat& format, CLinkAttr& attr,
        const QString& typeId) override;
};
