#pragma once
// The program's one icon set: SVGs drawn for it, kept in the resources and rendered at the size and
// device-pixel ratio asked for, so that they stay sharp at any scale. Their ink and paper colours follow
// the theme, which keeps outlines readable on dark backgrounds.

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>

namespace Icons {

// The icon of a name in the set ("logon", "table", ...); a missing name gives a null icon.
QIcon Get(const QString& name);
bool Has(const QString& name);
QStringList Names();

// The colours that replace the drawings' ink and paper; set by the theme before windows are built.
void SetInk(const QColor& ink, const QColor& paper);

// The application strip: 0 table, 1 net, 2 time bar, 3 folder, 4 job, 5 library DD, 6 DD, 7 program or step,
// 8 file, 9 copy, 10 proc, 11 call, 12 CICS, 13 element, 14 explorer.
QIcon ApplicationImage(int index);
constexpr int ApplicationImageCount = 15;

}  // namespace Icons
