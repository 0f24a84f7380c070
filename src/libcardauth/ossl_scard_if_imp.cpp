#include "libcardauth/ossl_scard_if_imp.h"

#include "foundation/basekit/cons_select_menu.h"
#include "foundation/basekit/error.h"
#include "foundation/basekit/logger.h"
#include "libcardauth/ossl_scard_mgr.h"

namespace Tvl {

namespace {
const char* const qualifier = "Tvl::OsslScardIfImp::";

void log_call(const char* operation, const char* arguments)
{
    TVL_LOG(trace_info) << "called: " << qualifier << operation << "(" << arguments << ")" << std::endl;
}

Error bad_key_num(size_t key_num)
{
    return Error(ErrorCode(bad_argument), "invalid key_num (" + std::to_string(key_num) + ")",
        TVL_LOCATION("ossl_scard_if_imp", "Tvl::OsslScardIfImp::key_at"));
}

Error null_out()
{
    return Error(ErrorCode(bad_argument), "out argument is a null pointer",
        TVL_LOCATION("ossl_scard_if_imp", "Tvl::OsslScardIfImp"));
}
}  // namespace

OsslScardIfImp::OsslScardIfImp()
{
    Logger& logger = Logger::instance();
    logger.start_buffering();
    logger.set_severity(60);
    TVL_LOG(trace_info) << "using OpenSSL smart card interface version " << if_version_ << std::endl;
    OsslScardMgr::instance();
}

OsslScardIfImp::~OsslScardIfImp()
{
    key_list_.clear();
    OsslScardMgr::release();
    Logger::destroy();
}

uint32_t OsslScardIfImp::run(
    const char* operation, const char* arguments, bool needs_manager, const std::function<void()>& work)
{
    log_call(operation, arguments);
    last_rc_ = 0;
    try {
        if (needs_manager)
            OsslScardMgr::instance();
        work();
    } catch (const std::exception& e) {
        last_error_msg_ = e.what();
        TVL_LOG(trace_error) << last_error_msg_ << std::endl;
        last_rc_ = 1;
    } catch (...) {
        last_error_msg_ = "unhandled exception";
        TVL_LOG(trace_error) << last_error_msg_ << std::endl;
        last_rc_ = 255;
    }
    if (last_rc_ == 0)
        last_error_msg_.clear();
    return last_rc_;
}

void OsslScardIfImp::short_frame(const char* operation)
{
    log_call(operation, "");
    last_rc_ = 0;
    last_error_msg_.clear();
}

const PkoId* OsslScardIfImp::key_at(size_t key_num) const
{
    if (key_list_.empty() || key_num > key_list_.size() - 1)
        throw bad_key_num(key_num);
    return key_list_[key_num];
}

uint32_t OsslScardIfImp::version_check(uint32_t version)
{
    return run("version_check", "", false, [&] {
        if (version != if_version_)
            throw ErrorString("interface version incompatibility detected: specified=" + std::to_string(version) +
                ", expected=" + std::to_string(if_version_));
        TVL_LOG(trace_info) << "interface version check successful: specified=" << version
                            << ", expected=" << if_version_ << std::endl;
    });
}

OsslScardCfg* OsslScardIfImp::get_config_default()
{
    short_frame("get_config_default");
    return OsslScardMgr::instance().get_config_default();
}

OsslScardCfg* OsslScardIfImp::get_config_used()
{
    short_frame("get_config_used");
    return OsslScardMgr::instance().get_config_used();
}

uint32_t OsslScardIfImp::init(OsslScardCfg* cfg)
{
    bool was_uninitialized = false;
    uint32_t rc = run("init", "", true, [&] {
        OsslScardMgr& mgr = OsslScardMgr::instance();
        was_uninitialized = mgr.cfg_state() == OsslScardMgr::uninitialized;
        mgr.init(cfg);
    });
    // A refused second init leaves the running log alone.
    if (!was_uninitialized)
        return rc;
    Logger& logger = Logger::instance();
    logger.discard_output();
    const OsslScardCfg& used = *OsslScardMgr::instance().get_config_used();
    std::string logfile = used.get_logfile();
    if (!logfile.empty() && logfile != " ") {
        logger.set_severity(used.get_logfile_severity());
        try {
            logger.register_sink(logfile, used.get_logfile_append());
        } catch (const std::exception& e) {
            last_error_msg_ = e.what();
            last_rc_ = 1;
        }
    }
    return last_rc_;
}

uint32_t OsslScardIfImp::read_scard()
{
    return run("read_scard", "", true, [&] {
        // The manager's key objects go now; keep no pointers to them.
        key_list_.clear();
        OsslScardMgr::instance().read_scard();
    });
}

bool OsslScardIfImp::is_pin_required()
{
    short_frame("is_pin_required");
    return OsslScardMgr::instance().is_pin_required();
}

uint32_t OsslScardIfImp::set_pin(const char* pin)
{
    return run("set_pin", "", true, [&] {
        std::string copy = pin ? pin : "";
        OsslScardMgr::instance().set_pin(copy);
        for (char& c : copy)
            c = 'x';
        asm volatile("" : : "r"(copy.data()) : "memory");
    });
}

uint32_t OsslScardIfImp::discover_keys(size_t* num_keys)
{
    return run("discover_keys", "", true, [&] {
        key_list_.clear();
        if (!num_keys)
            throw null_out();
        OsslScardMgr& mgr = OsslScardMgr::instance();
        mgr.discover_keys();
        for (const PkoId* key = mgr.find_first(PkoId::private_key); key; key = mgr.find_next(PkoId::private_key, key))
            key_list_.push_back(key);
        *num_keys = key_list_.size();
    });
}

const char* OsslScardIfImp::get_key_name(size_t key_num)
{
    const char* name = nullptr;
    run("get_key_name", "", false, [&] { name = key_at(key_num)->display_name.c_str(); });
    return last_rc_ == 0 ? name : nullptr;
}

uint32_t OsslScardIfImp::set_key(uint32_t key_type, const char* key_id)
{
    return run("set_key", "key_type, key_id", true, [&] {
        OsslScardMgr& mgr = OsslScardMgr::instance();
        const PkoId* key = mgr.find(PkoId::private_key, key_type, key_id ? key_id : "");
        if (!key)
            throw Error(ErrorCode(not_found), "specified key not found",
                TVL_LOCATION("ossl_scard_if_imp", "Tvl::OsslScardIfImp::set_key"));
        mgr.set_key_type(key);
        mgr.set_priv_key_name(key);
        mgr.set_cert_name_from_priv_key(key);
    });
}

uint32_t OsslScardIfImp::set_key(size_t key_num)
{
    return run("set_key", "key_num", true, [&] {
        const PkoId* key = key_at(key_num);
        OsslScardMgr& mgr = OsslScardMgr::instance();
        mgr.set_key_type(key);
        mgr.set_priv_key_name(key);
        mgr.set_cert_name_from_priv_key(key);
    });
}

uint32_t OsslScardIfImp::notify_config_done()
{
    return run("notify_config_done", "", true, [] { OsslScardMgr::instance().notify_config_done(); });
}

uint32_t OsslScardIfImp::ossl_load()
{
    return run("ossl_load", "", true, [] { OsslScardMgr::instance().ossl_load(); });
}

uint32_t OsslScardIfImp::ossl_unload()
{
    return run("ossl_unload", "", true, [] { OsslScardMgr::instance().ossl_unload(); });
}

uint32_t OsslScardIfImp::ossl_get_private_key(EVP_PKEY** key)
{
    return run("ossl_get_private_key", "", true, [&] {
        if (!key)
            throw null_out();
        *key = OsslScardMgr::instance().private_key();
    });
}

uint32_t OsslScardIfImp::ossl_get_certificate(X509** cert)
{
    return run("ossl_get_certificate", "", true, [&] {
        if (!cert)
            throw null_out();
        *cert = OsslScardMgr::instance().certificate();
    });
}

const char* OsslScardIfImp::get_version()
{
    short_frame("get_version");
    return OsslScardMgr::instance().version().c_str();
}

void OsslScardIfImp::destroy()
{
    log_call("destroy", "");
    release();
}

const char* OsslScardIfImp::get_last_error_msg()
{
    log_call("get_last_error_msg", "");
    return last_error_msg_.c_str();
}

uint32_t OsslScardIfImp::select_key_from_console(size_t* key_num)
{
    return run("select_key_from_console", "", false, [&] {
        using Menu = ConsSelectMenu<size_t>;
        std::vector<Menu::Item> items;
        // One character per key: '0'-'9', 'A'-'Z', 'a'-'z', then on to '~'.
        char key = '0';
        for (size_t i = 0; i < key_list_.size() && key <= '~'; ++i) {
            items.push_back({key, i, key_list_[i]->display_name});
            key = key == '9' ? 'A' : key == 'Z' ? 'a' : static_cast<char>(key + 1);
        }
        if (items.size() < key_list_.size())
            TVL_LOG(trace_warn) << "console menu shows the first " << items.size() << " of " << key_list_.size()
                                << " keys" << std::endl;
        items.push_back({'.', 255, "exit"});
        size_t chosen = Menu::select(
            "Please select from available keys:", items, [](const size_t& v) { return std::to_string(v); });
        if (!key_num)
            throw null_out();
        *key_num = chosen;
    });
}

}  // namespace Tvl

extern "C" Tvl::OsslScardIf* get_ossl_scard_if() { return &Tvl::OsslScardIfImp::instance(); }
