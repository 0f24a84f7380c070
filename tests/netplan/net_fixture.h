#pragma once
// A host for net controls under test over a FixtureSource: the
// configuration loaded from definitions given as XML text, and a record of what the control reported.

#include "config/cfg.h"
#include "netplan/net_ctrl.h"
#include "support/result_fixture.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

#include <QStringList>

#include <fstream>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace qorin::test {

class FixtureHost : public NetCtrlHost {
public:
    // Loads the definitions of `xml` (one qorin_init document), or the built-in ones when it is empty.
    explicit FixtureHost(const std::string& xml = {})
    {
        if (xml.empty()) {
            loaded = config.LoadDef();
        } else {
            dir.write("definitions.xml", xml);
            loaded = config.LoadDef({QString::fromStdString(dir.file("definitions.xml"))});
        }
    }
    const CCfg& Config() const override { return config; }
    void ShowProgress(const QString& text) override { progress.push_back(text); }
    void BeginBusy() override { ++busy; }
    void AddSearchResult(std::unique_ptr<CResultData> tab) override { tabs.push_back(std::move(tab)); }
    bool AskSearchLevels(bool, bool, int& pred, int& succ) override
    {
        pred = levels.first;
        succ = levels.second;
        return true;
    }
    bool AskSearchValues(
        const QString&, const std::vector<NetSearchColumn>&, std::vector<std::pair<QString, QString>>& entered) override
    {
        entered = values;
        return true;
    }
    const CTcpHPSayVersion* ServerVersion() const override { return version.m_mapValues.empty() ? nullptr : &version; }
    // The rows of the last tab, as "cell|cell" texts in order.
    QStringList LastTab() const
    {
        QStringList out;
        if (tabs.empty())
            return out;
        for (int id : tabs.back()->order)
            out << tabs.back()->rows.at(id).join(QLatin1Char('|'));
        return out;
    }
    void EndBusy() override { --busy; }

    TempDir dir;
    CCfg config;
    bool loaded = false;
    QStringList progress;
    int busy = 0;
    std::vector<std::unique_ptr<CResultData>> tabs;
    std::pair<int, int> levels {999999, 999999};
    std::vector<std::pair<QString, QString>> values;
    CTcpHPSayVersion version;
};

// A plain control built over the source; the boxes it shows are those of the prompter.
inline std::unique_ptr<CNetCtrl> Build(FixtureHost& host, FixtureSource& source)
{
    auto control = std::make_unique<CNetCtrl>(&host, &source);
    control->SetWindowSize(QSizeF(800, 600), 96);
    control->InitAll();
    return control;
}

}  // namespace qorin::test
