// A serving process's acceptance of a logon on the connection handed to it: the hand-over answer, the
// client's second record and credentials, the login check and the verdict. Credentials are never traced.

#include "foundation/basekit/dll_loader.h"
#include "foundation/basekit/error.h"
#include "libnetcomm/codepage_list.h"
#include "libnetcomm/crypter.h"
#include "libnetcomm/karvex.h"
#include "libnetcomm/libvanta/logger.h"
#include "libnetcomm/return_codes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr const char* login_library = "libumrodbc.so";

// The library's two forms of ODBCCheckLogin: database, user, password; and TNS name, database, user, password.
// A C++ library exports both as overloads; a C library can export one name only, taken as the three-argument
// form, since calling it with four would shift every argument by one.
using check3_fn = int (*)(const char*, const char*, const char*);
using check4_fn = int (*)(const char*, const char*, const char*, const char*);
constexpr const char* check3_symbols[] = {"_Z14ODBCCheckLoginPKcS0_S0_", "ODBCCheckLogin"};
constexpr const char* check4_symbols[] = {"_Z14ODBCCheckLoginPKcS0_S0_S0_"};

// The server ends here; its standard error says why, since the trace may be switched off.
[[noreturn]] void end_without_login_check(const char* text)
{
    std::fprintf(stderr, "%s", text);
    std::exit(1);
}

// Loaded on the first check, by the system's search or else from beside this library, and kept; a library or form that
// is missing ends the process.
template <size_t N> void* login_symbol(const char* const (&symbols)[N])
{
    static const char here = 0;
    Tvl::DllLoader* library = nullptr;
    char text[600];
    try {
        library = &Tvl::DllLoaderSvc::instance().get_loader(login_library, &here);
    } catch (const Tvl::SysError& e) {
        std::snprintf(text, sizeof text, "Could not open '%s': %s\n", login_library, e.code().detail().c_str());
        KV_ERROR("Karvex::get_and_check_credentials", "%s", text);
        end_without_login_check(text);
    }
    std::string detail;
    for (const char* symbol : symbols) {
        try {
            return library->get_sym(symbol);
        } catch (const Tvl::SysError& e) {
            detail = e.code().detail();
        }
    }
    std::snprintf(text, sizeof text, "Cannot load symbol '%s': %s\n", "ODBCCheckLogin", detail.c_str());
    KV_ERROR("Karvex::get_and_check_credentials", "%s", text);
    end_without_login_check(text);
}

int check_login(const KarvexSettings& s, const char* user, const char* password)
{
    if (std::strcmp(s.db_type.str(), "ORACLE") == 0 && !s.tns.empty()) {
        static const auto check4 = reinterpret_cast<check4_fn>(login_symbol(check4_symbols));
        return check4(s.tns.str(), s.db_name.str(), user, password);
    }
    static const auto check3 = reinterpret_cast<check3_fn>(login_symbol(check3_symbols));
    return check3(s.db_name.str(), user, password);
}

void copy_out(char* target, int size, const char* text)
{
    if (!target || size < 1)
        return;
    const int n = size < 101 ? size : 101;
    std::memset(target, 0, static_cast<size_t>(size));
    std::memcpy(target, text, strnlen(text, static_cast<size_t>(n - 1)));
}

}  // namespace

void Karvex::get_and_check_credentials(
    uint32_t* rc, String& answer, char* user, int user_size, char* password_out, int password_size)
{
    static thread_local char record[EZA_BUF_MAX + 1];
    std::memset(record, ' ', payload_max);
    rcv(record, -1, rc, 0, 1);
    if (*rc) {
        answer = "";
        return;
    }
    if (crypt_mode == 4) {
        // The card's certificate stood for the credentials in the handshake; the client's turn ends here.
        rcv(record, -1, rc, 0, 1);
        answer = *rc ? "" : "PWD=OK";
        return;
    }
    const bool change = std::strstr(record, "PWDCHGWANTED=Y") != nullptr;
    if (change)
        KV_INFO("Karvex::get_and_check_credentials", "PWDCHGWANTED but not supported\n");
    if (std::strstr(record, "PASCHK=NO")) {
        KV_INFO("Karvex::get_and_check_credentials", "PASCHK=NO is not supported\n");
        answer = "PWD=NOT_OK";
        *rc = Rc::NO_PASSWORD_CHECK;
        return;
    }
    char user_text[101] = {};
    char password_text[101] = {};
    char block[EZA_BUF_MAX + 1];
    const int32_t blocks = change ? 3 : 2;
    for (int32_t i = 0; i < blocks && *rc == 0; ++i) {
        const int32_t n = rcv(block, -1, rc, 1, 1);
        if (*rc == 0 && n > 0) {
            char plain[101] = {};
            decrypt(plain, block, 1, 101);
            if (i == 0)
                std::memcpy(user_text, plain, sizeof plain);
            else if (i == 1)
                std::memcpy(password_text, plain, sizeof plain);
            secure_zero(plain, sizeof plain);
        }
        secure_zero(block, sizeof block);
    }
    if (*rc == 0 && protocol == 1)
        rcv(block, -1, rc, 1, 1);
    copy_out(user, user_size, user_text);
    copy_out(password_out, password_size, password_text);
    if (*rc == 0 && change) {
        answer = "PWD=NO_NPW";
        *rc = Rc::PWCHANGE_NOT_SUPPORTED_SERVER;
    } else if (*rc == 0 && !karvex_settings().db_check) {
        answer = "PWD=OK";
    } else if (*rc == 0) {
        KarvexSettings& s = karvex_settings();
        int result = -1;
        if (s.db_type.empty())
            KV_ERROR("Karvex::get_and_check_credentials", "db_type is not set!\n");
        if (s.db_name.empty())
            KV_ERROR("Karvex::get_and_check_credentials", "db_name is not set!\n");
        if (!s.db_type.empty() && !s.db_name.empty())
            result = check_login(s, user_text, password_text);
        answer = result == 0 ? "PWD=OK" : "PWD=NOT_OK";
        if (result != 0)
            *rc = static_cast<uint32_t>(-1);
    }
    secure_zero(user_text, sizeof user_text);
    secure_zero(password_text, sizeof password_text);
}

void Karvex::accp_get_credentials(
    void** handle, uint32_t* rc, char* user, int user_size, char* password_out, int password_size, int timeout)
{
    *rc = 0;
    init_protocol();
    KarvexSettings& s = karvex_settings();
    const int protocol_number = s.protocol;
    if (protocol_number == 1) {
        if (init_server_parms() != 0) {
            *rc = Rc::CM_PROGRAM_PARAMETER_CHECK;
            return;
        }
        init_server_codepage();
    } else {
        if (const char* codepage = std::getenv("CODEPAGE"))
            s.codepage = codepage;
        init_server_codepage();
        init_crypt_mode();
        if (s.crypt_mode == 1 && !has_kvl_dll()) {
            *rc = Rc::CM_PROGRAM_PARAMETER_CHECK;
            return;
        }
        if (s.crypt_mode > 2)
            s.use_tls = true;
    }
    const char* given = std::getenv("GIVEN_SOCKET");
    Karvex* k = nullptr;
    if (protocol_number == 1) {
        if (!given) {
            *rc = Rc::CM_ALLOCATE_FAILURE_NO_RETRY;
            return;
        }
        const int descriptor = std::atoi(given);
        char give[32] = "00018B00007GIVE=OK00006N";
        CodePageList::base_to_host(give, 24);
        SocketSimple raw;
        raw.attach(descriptor);
        const bool sent = raw.send(give, 24, 0) == 24;
        raw.release_handle();
        k = init(handle, "DUMMYSYM", rc);
        if (!k)
            return;
        if (!sent || !k->active_->attach(descriptor)) {
            *rc = static_cast<uint32_t>(
                sent && k->active_->error_code() ? k->active_->error_code() : Rc::CM_ALLOCATE_FAILURE_NO_RETRY);
            return;
        }
    } else {
        k = init(handle, "DUMMYSYM", rc);
        if (!k)
            return;
        const char* mode = std::getenv("CONNECTMODE");
        if (mode && std::strcmp(mode, "CALLBACK") != 0) {
            if (!given || !k->active_->attach(std::atoi(given))) {
                *rc = static_cast<uint32_t>(
                    given && k->active_->error_code() ? k->active_->error_code() : Rc::CM_ALLOCATE_FAILURE_NO_RETRY);
                return;
            }
        } else {
            const char* port = std::getenv("UMRPORT");
            const char* ip = std::getenv("UMRIP");
            if (!port || !ip || std::strlen(ip) > 254) {
                *rc = Rc::CM_ALLOCATE_FAILURE_NO_RETRY;
                return;
            }
            k->initclient(rc, static_cast<uint16_t>(std::atoi(port)), ip, timeout, false, true);
        }
    }
    if (*rc)
        return;
    if (protocol_number != 1) {
        const char* blocks = std::getenv("USESNDBLK");
        const char* conf = std::getenv("SENDCONF");
        const uint8_t keep = k->use_send_blocks;
        k->use_send_blocks = 0;
        const char* answer = conf && std::strcmp(conf, "Y") == 0 ? "CONFIG:BLK=Y;PWD=OK;PWDCHG=N;PWDLONG=Y" : "OK";
        k->send_filter(
            answer, static_cast<uint32_t>(std::strlen(answer)), static_cast<uint32_t>(std::strlen(answer)), rc, 0, 0);
        k->use_send_blocks = blocks && std::strcmp(blocks, "Y") == 0 ? 1 : keep;
        if (user && user_size > 0)
            std::memset(user, 0, static_cast<size_t>(user_size));
        if (password_out && password_size > 0)
            std::memset(password_out, 0, static_cast<size_t>(password_size));
        k->read_ahead = *rc == 0;
        return;
    }
    k->protocol = 1;
    const char* config = "CONFIG:PWDCHG=N";
    k->send_filter(config, 15, 15, rc, 0, 0);
    if (*rc)
        return;
    String answer;
    k->get_and_check_credentials(rc, answer, user, user_size, password_out, password_size);
    const uint32_t code = *rc;
    if (!answer.empty()) {
        uint32_t sent = 0;
        k->send_filter(
            answer.str(), static_cast<uint32_t>(answer.length()), static_cast<uint32_t>(answer.length()), &sent, 0, 0);
        if (code == 0)
            *rc = sent;
    }
    if (*rc != 0) {
        uint32_t ignored = 0;
        k->tcp_deal(&ignored, true);
        *rc = code ? code : *rc;
    }
    k->read_ahead = *rc == 0;
}
