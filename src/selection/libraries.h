#pragma once
// The named stores of the selection side in the user settings: saved filters and SQLs per display, the
// free SQL library, shortcuts; and the two memories of statements, the last SQL sent per display (for the
// run of the program) and the SQL console's last statement (kept between runs).

#include "selection/selection_settings.h"

#include <QStringList>

namespace SelectionLibrary {

enum class Kind { Filter, Sql, FreeSql };

QStringList Names(Kind kind, const QString& displayName);
bool Exists(Kind kind, const QString& displayName, const QString& name);
// The stored text of an SQL (Sql, FreeSql); empty when none.
QString SqlText(Kind kind, const QString& displayName, const QString& name);
const FilterContent* Filter(const QString& displayName, const QString& name);

// New entries, or the existing one's content replaced; a display's entry is made when missing.
void StoreFilter(const QString& displayName, const QString& name, const FilterContent& filter);
void StoreSql(Kind kind, const QString& displayName, const QString& name, const QString& text);
// Removes the name; a display left without names loses its entry.
void Remove(Kind kind, const QString& displayName, const QString& name);

// Whether a shortcut of that name, compared without regard to case, exists for any display.
bool ShortcutExists(const QString& name);
// Drops the first shortcut of that name (without regard to case, over all displays, and a display it
// leaves empty), then files the new one under the display at position 0.
void AddShortcut(const QString& displayName, const QString& name, FilterContent filter);

// The SQL last sent with OK for a display during this run; empty when none.
QString LastSql(int displayId);
void SetLastSql(int displayId, const QString& sql);

// The SQL console's remembered statement (Base64 of its ANSI bytes, no length limit).
QString ReadRememberedSql();
bool RememberSql(const QString& sql);

}  // namespace SelectionLibrary
