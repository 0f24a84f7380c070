#pragma once
// The lists that the display look-ups read: the displays received at logon and the display definitions of
// the configuration. Both live above the foundation, so the application registers one source for them; without
// one there are no displays and every display is a table.

#include <QString>

#include <map>
#include <optional>

namespace CQoTools {

// The definition maps a graph id can be found in.
enum class DefinitionKind { Netplan, TableNetplanExplorer, NetplanExplorer, BarChart, NetDefinition };

class DisplayLookup {
public:
    virtual ~DisplayLookup() = default;
    // Display number -> name and name -> version, as received at logon; empty before.
    virtual std::map<int, QString> DisplayNames() const = 0;
    virtual std::map<QString, int> DisplayVersions() const = 0;
    virtual bool HasDefinition(DefinitionKind kind, const QString& graphId) const = 0;
    // The label of exactly that version of a definition, or nothing.
    virtual std::optional<QString> DefinitionLabel(DefinitionKind kind, const QString& graphId, int version) const = 0;
    // The class attribute (net_class, exp_class) of exactly that version of a definition, or nothing.
    virtual std::optional<QString> DefinitionClass(DefinitionKind, const QString&, int) const { return std::nullopt; }
};

void SetDisplayLookup(const DisplayLookup* lookup);
const DisplayLookup* GetDisplayLookup();

// Display kinds, numbered as the document templates that show them, so a kind opens its own view on every road.
constexpr int DisplayKindTable = 1;
constexpr int DisplayKindNetplan = 2;
constexpr int DisplayKindNetplanExplorer = 3;  // the JCL explorer
constexpr int DisplayKindTableNetplanExplorer = 4;  // the COBOL and PL/I explorers
constexpr int DisplayKindBarChart = 5;

int GetDisplayId(const QString& name);
int GetDisplayVersion(const QString& name);
int GetDisplayKind(const QString& graphId);
int GetDisplayKindById(int displayNumber);
QString GetNetplanLabel(const QString& graphId, int version);
QString GetExplorerLabel(const QString& graphId, int version);
QString GetBarChartLabel(const QString& graphId, int version);
// The class of exactly that version; empty when there is none. Explorers: the netplan explorers first.
QString GetNetplanClass(const QString& graphId, int version);
QString GetExplorerClass(const QString& graphId, int version);
// The bar_class of exactly that version of a time-bar definition; empty for the plain control or none.
QString GetBarChartClass(const QString& graphId, int version);

}  // namespace CQoTools
