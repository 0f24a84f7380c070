// Nets as script pictures: the windowless twin of the display's net class over the snapshot, built and
// exported by the net control itself.
#include "batch/bif_parser.h"
#include "batch/run_state.h"
#include "batch/script_host.h"
#include "batch/script_pictures.h"

#include "foundation/display_lookup.h"
#include "foundation/log.h"
#include "netplan/net_ctrl.h"

namespace {

// A host without a window: the configuration and the script logon's server version.
class ScriptNetHost : public NetCtrlHost {
public:
    ScriptNetHost(const CCfg& cfg, const CTcpHPSayVersion* version) : m_cfg(cfg), m_version(version) { }
    const CCfg& Config() const override { return m_cfg; }
    const CTcpHPSayVersion* ServerVersion() const override { return m_version; }

private:
    const CCfg& m_cfg;
    const CTcpHPSayVersion* m_version;
};

class NetPicture : public ScriptPicture {
public:
    NetPicture(std::unique_ptr<ScriptNetHost> host, std::unique_ptr<CNetCtrl> net, bool batch)
        : m_host(std::move(host)), m_net(std::move(net)), m_batch(batch)
    {
    }
    ~NetPicture() override { m_net.reset(); }  // before its host
    ScriptImage Export(
        const QString& extension, const QString& target, bool targetIsFile, const ScriptImageSize& size) override
    {
        ScriptImage image;
        LoggedBoxes boxes(m_batch);
        const CNetCtrl::BifExportResult written =
            m_net->BifExport(extension, target, size.width, image.message, targetIsFile);
        image.path = written.path;
        image.width = written.width;
        image.height = written.height;
        return image;
    }

private:
    std::unique_ptr<ScriptNetHost> m_host;
    std::unique_ptr<CNetCtrl> m_net;
    bool m_batch;
};

}  // namespace

void RegisterNetPictures(const CCfg& cfg)
{
    RegisterScriptPicture(PictureKind::Net, [&cfg](const PictureRequest& request) -> std::unique_ptr<ScriptPicture> {
        QO_TRACE(QStringLiteral("CBifCmdCreateFile::WriteNetplan"));
        const CTcpHPTPnl* table = request.snapshot.GetTPnl();
        const QString netClass = CQoTools::GetNetplanClass(table->DSPL_NAME, request.snapshot.GetDisplayVersion());
        const bool batch = request.statement.m_pParser->m_nBatch != 0;
        LoggedBoxes boxes(batch);
        ScriptHost* scriptHost = request.statement.m_pParser->m_pHost;
        const CTcpHPSayVersion* version = scriptHost ? scriptHost->Logon().version.get() : nullptr;
        auto host = std::make_unique<ScriptNetHost>(cfg, version);
        std::unique_ptr<CNetCtrl> net = CNetCtrl::CreateBifInstance(host.get(), &request.snapshot, netClass);
        if (!net)
            return nullptr;
        net->InitAll();
        if (!net->IsInitialized())
            return nullptr;
        return std::make_unique<NetPicture>(std::move(host), std::move(net), batch);
    });
}
