// The server's part: listening and accepting one client, and a serving process's acceptance of a logon on
// the connection its dispatcher handed over. A server INI that names a file it cannot read refuses the logon
// rather than switching its checks off.

#include "libnetcomm/codepage_list.h"
#include "libnetcomm/crypt_mode_checker.h"
#include "libnetcomm/karvex.h"
#include "libnetcomm/libvanta/ini.h"
#include "libnetcomm/libvanta/logger.h"
#include "libnetcomm/return_codes.h"

#include <cstdlib>
#include <cstring>

void Karvex::initserver(uint32_t* rc, uint16_t port, const char* host)
{
    KV_TRACE("Karvex::initserver", "initserver: port = %ld\n", static_cast<long>(port));
    if (host)
        KV_TRACE("Karvex::initserver", "initserver: host = %s\n", host);
    *rc = 0;
    KV_TRACE("Karvex::initserver", "Listen socket type = %s\n", active_->name());
    if (!active_->listen(port, host)) {
        *rc = static_cast<uint32_t>(active_->error_code());
        KV_TRACE("Karvex::initserver", "%s\n", active_->error_text());
    }
    KV_TRACE("Karvex::initserver", "rc = %s\n", Rc::cm_rc2str(static_cast<int32_t>(*rc)));
}

Karvex* Karvex::accept(void** new_handle, uint32_t* rc)
{
    *rc = 0;
    std::unique_ptr<SocketBase> accepted = active_->accept();
    Karvex* k = nullptr;
    if (accepted) {
        uint32_t ignored = 0;
        k = init(new_handle, "DUMMY", &ignored);
        KV_TRACE("Karvex::set_base", "Set socket type = %s\n", accepted->name());
        if (std::strcmp(accepted->name(), "simple") == 0) {
            k->plain_socket.take_over(*accepted);
            k->active_ = &k->plain_socket;
        } else if (std::strcmp(accepted->name(), "secure") == 0) {
            k->tls_socket.take_over(static_cast<SocketSecure&>(*accepted));
            k->active_ = &k->tls_socket;
        } else {
            String text;
            text.format("Invalid base type '%s'", accepted->name());
            abort(text.str());
        }
        k->enabled = enabled;
    } else {
        KV_TRACE("Karvex::accept", "Could not accept: %s\n", active_->error_text());
        *rc = static_cast<uint32_t>(active_->error_code());
    }
    active_->close();
    KV_TRACE("Karvex::accept", "rc = %s\n", Rc::cm_rc2str(static_cast<int32_t>(*rc)));
    return k;
}

int Karvex::init_server_parms()
{
    KarvexSettings& s = karvex_settings();
    init_crypt_mode();
    const char* client_env = std::getenv("TCPCRYPT_CLT");
    const int client_mode = client_env ? std::atoi(client_env) : 0;
    const char* ini_file = std::getenv("INI_FILE");
    const char* section = std::getenv("SYMDEST");
    if (!ini_file)
        return 0;
    Ini ini(ini_file, Ini::duplicate_error);
    if (!ini.load()) {
        KV_ERROR("Karvex::init_server_parms", "cannot read INI file '%s': %s\n", ini_file, ini.errorText());
        return 1;
    }
    if (!section)
        section = "GLOBAL";
    String value;
    if (!get_ini_value(ini, section, "TCPCRYPT", value, nullptr, false))
        return 1;
    if (!value.empty()) {
        CryptModeChecker modes(value.str());
        modes.print();
        if (!modes.accepts(client_mode)) {
            KV_ERROR("Karvex::init_server_parms", "client crypt_mode=%d rejected\n", client_mode);
            return 1;
        }
        s.crypt_mode = client_mode;
        KV_TRACE("Karvex::init_server_parms", "client crypt_mode=%d accepted\n", client_mode);
        if (client_mode == 1 && !has_kvl_dll())
            return 1;
    }
    KV_TRACE("Karvex::init_server_parms", "s_crypt_mode=%d\n", s.crypt_mode);
    // In the order the server reads them; a key that is absent leaves its setting, but for the database check.
    struct Key {
        const char* name;
        String* text;
        int* number = nullptr;
        bool* flag = nullptr;
    };
    const Key keys[] = {{"TCPCRYPTKEY", &s.crypt_key}, {"TCPCOMMONNAME", &s.common_name}, {"TCPPEMCA", &s.pem_ca},
        {"TCPPEMCHAIN", &s.pem_chain}, {"TCPPEMKEY", &s.pem_key}, {"TCPTLSSECLEVEL", nullptr, &s.security_level},
        {"CODEPAGE", &s.codepage}, {"DBMSTYPE", &s.db_type}, {"DBNAME", &s.db_name},
        {"TCPSEC", nullptr, nullptr, &s.db_check}, {"TNS", &s.tns}};
    s.db_check = false;
    for (const Key& key : keys) {
        if (!get_ini_value(ini, section, key.name, value, nullptr, false))
            return 1;
        if (key.flag)
            *key.flag = value.str()[0] == 'Y' || value.str()[0] == 'y';
        else if (value.absent())
            continue;
        else if (key.number)
            *key.number = std::atoi(value.str());
        else
            *key.text = value;
    }
    if (s.crypt_mode > 2)
        s.use_tls = true;
    return 0;
}

void Karvex::init_server_codepage()
{
    KarvexSettings& s = karvex_settings();
    if (s.codepage.empty())
        KV_INFO("Karvex::init_server_codepage", "codepage not specified -> using default\n");
    int index = print_codepages(s.codepage.str());
    if (index < 0) {
        if (!s.codepage.empty())
            KV_ERROR("Karvex::init_server_codepage", "codepage '%s' not found -> using #%02d\n", s.codepage.str(), 0);
        index = 0;
    }
    KV_INFO("Karvex::init_server_codepage", "using codepage #%02d\n", index);
    CodePageList::instance().set_table(index);
}
