// Time-bar charts as script pictures: the windowless twin of the display's bar class over the snapshot,
// built like the bar view's chart and exported whole.
#include "batch/bif_parser.h"
#include "batch/run_state.h"
#include "batch/script_host.h"
#include "batch/script_pictures.h"

#include "foundation/display_lookup.h"
#include "foundation/log.h"
#include "timebar/bar_ctrl_bif.h"

namespace {

// A host without a window: the configuration and the script logon's server version.
class ScriptBarHost : public BarCtrlHost {
public:
    ScriptBarHost(const CCfg& cfg, const CTcpHPSayVersion* version) : m_cfg(cfg), m_version(version) { }
    const CCfg& Config() const override { return m_cfg; }
    const CTcpHPSayVersion* ServerVersion() const override { return m_version; }

private:
    const CCfg& m_cfg;
    const CTcpHPSayVersion* m_version;
};

class BarPicture : public ScriptPicture {
public:
    BarPicture(std::unique_ptr<ScriptBarHost> host, std::unique_ptr<CBarCtrlBif> bar, bool batch)
        : m_host(std::move(host)), m_bar(std::move(bar)), m_batch(batch)
    {
    }
    ~BarPicture() override { m_bar.reset(); }  // before its host
    ScriptImage Export(
        const QString& extension, const QString& target, bool targetIsFile, const ScriptImageSize& size) override
    {
        LoggedBoxes boxes(m_batch);
        const BarExportResult written = m_bar->Export(extension, target, size.width, targetIsFile);
        return {written.path, written.width, written.height, written.message};
    }

private:
    std::unique_ptr<ScriptBarHost> m_host;
    std::unique_ptr<CBarCtrlBif> m_bar;
    bool m_batch;
};

}  // namespace

void RegisterBarPictures(const CCfg& cfg)
{
    RegisterScriptPicture(PictureKind::Bar, [&cfg](const PictureRequest& request) -> std::unique_ptr<ScriptPicture> {
        QO_TRACE(QStringLiteral("CBifCmdCreateFile::WriteBarchart"));
        const CTcpHPTPnl* table = request.snapshot.GetTPnl();
        const QString barClass =
            CQoTools::GetBarChartClass(table ? table->DSPL_NAME : QString(), request.snapshot.GetDisplayVersion());
        const bool batch = request.statement.m_pParser->m_nBatch != 0;
        LoggedBoxes boxes(batch);
        ScriptHost* scriptHost = request.statement.m_pParser->m_pHost;
        const CTcpHPSayVersion* version = scriptHost ? scriptHost->Logon().version.get() : nullptr;
        auto host = std::make_unique<ScriptBarHost>(cfg, version);
        std::unique_ptr<CBarCtrlBif> bar = CBarCtrlBif::CreateBifInstance(host.get(), &request.snapshot, barClass);
        if (!bar)
            return nullptr;
        bar->InitAll();
        if (!bar->IsInitialized())
            return nullptr;
        return std::make_unique<BarPicture>(std::move(host), std::move(bar), batch);
    });
}
