#pragma once
// What the three general option pages edit, without their windows: the texts the basic page shows for the
// general block and how it reads them back, the list codes of the netplan page, and the option groups the
// administrator can lock with the controls each group covers. A control is named by its object name, which
// the pages give their widgets, so a fault can name the control that gets the focus.

#include "config/cfg.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <set>
#include <vector>

// A validation failure: the message box text and the control to focus.
struct OptFault {
    QString message;
    QString control;
};

// An option group and the controls (with their labels) it disables.
struct OptLock {
    const char* group;
    std::vector<const char*> controls;
};

// The names of the controls whose groups are among the disabled options; keys match exactly.
std::set<QString> LockedControls(const std::vector<OptLock>& locks, const std::set<QString>& disabled);

namespace general {

// The fixed items of the basic page's lists, in their order.
const QStringList& LevelItems();  // "0" to "3"
const QStringList& ViewItems();  // "Table", "Graphic"
const QStringList& TabViewItems();  // "Table", "Chart if it exists"
const QStringList& DateFormatItems();  // "Server", "Windows"

// The basic page's input: one text per edit, the chosen item's text per list (empty: none chosen), one
// flag per check box.
struct Input {
    QString outputLines, maxRows, browseLines;
    QString wildAll, wildOne, csv;
    QString msgLevel, defaultView, defaultViewTab, codePage, dateFormat;
    bool trace = false, network = false, startupLogon = false, keepFilter = false;
};

// What the page shows of a block. The code page is the stored name; the page selects the item that equals
// it in any case.
Input InputOf(const CCfg::_USR::_GLOBAL& global);

// The code page's position among the library's tables (a custom code page counts as its source), or -1.
using TableIndex = std::function<int(const QString& name)>;

// Validates the input in the page's order and completes `working` from it; the first fault is returned, and
// fields read before it keep their new values.
std::optional<OptFault> Read(const Input& input, CCfg::_USR::_GLOBAL& working, const TableIndex& tableIndex);

// The code-page list: the library's tables except the 930<->943 and 939<->943 conversions, then the custom
// code pages.
QStringList CodePageChoices(const QStringList& tables, const QStringList& custom);

// The groups of the basic page.
const std::vector<OptLock>& Locks();

}  // namespace general

namespace general_net {

// "Pickmarks", "Surround", "Inverted colors", "Selected colors" and the mark style each stores.
const QStringList& StyleItems();
// "Disable", "Enable", "Enable with Ctrl" and the tooltip code each stores.
const QStringList& TooltipItems();
int MarkStyleAt(int index);  // 0 for no such item
int StyleIndexOf(int markStyle);  // -1 for an unknown code
int TooltipsAt(int index);
int TooltipIndexOf(int tooltips);
constexpr int kSelectedColors = 3;  // the item whose colours count

// The page's choices; a colour list without a selection gives no colour.
struct Input {
    int style = -1;
    int tooltips = -1;
    std::optional<int> background;
    std::optional<int> line;
};

// Completes `working` from the choices; only "Selected colors" keeps colours, the other styles store a white
// background and a black line.
std::optional<OptFault> Read(const Input& input, CCfg::_USR::_NET_GENERAL& working);

const std::vector<OptLock>& Locks();

}  // namespace general_net

namespace general_tab {
const std::vector<OptLock>& Locks();
}
