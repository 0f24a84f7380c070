#include "shell/session.h"

void Session::SetDisplays(const CTcpHPDsplNames& names)
{
    displayNames = names.GetDisplayNames();
    displayVersions = names.GetDisplayVersions();
    displayTexts = names.GetDisplayTexts();
    displayList.m_mapDisplays = names.m_mapDisplays;
    if (displaysChanged)
        displaysChanged(*this);
}

void Session::ClearDisplays()
{
    displayNames.clear();
    displayVersions.clear();
    displayTexts.clear();
    displayList.m_mapDisplays.clear();
    if (displaysChanged)
        displaysChanged(*this);
}

void Session::Logoff()
{
    tcp.reset();
    version.reset();
    ClearDisplays();
}

void Session::Drop()
{
    if (tcp) {
        tcp->Touch();
        tcp->m_strError.clear();
        tcp->m_nRc = 0;
        // Shut the socket first, so that releasing the connection sends nothing more to the server.
        tcp->Shutdown();
        tcp.reset();
    }
    version.reset();
    ClearDisplays();
}
