#pragma once
// The fields of a search over a control's shown rows (the net's nodes, the time bars' rows), which the search
// dialog offers: one entry each, checked against its column's type and format.

#include <QString>

// A field of the node search: column, caption and what its entry needs (data type, format, length).
struct NetSearchColumn {
    QString name;
    QString title;
    int type = 0;
    int format = 0;
    int length = 0;
    int alignment = 0;  // 1 right
    int width = 20;  // characters
};
