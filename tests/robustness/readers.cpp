// One line per reader of outside text. A reader swallows the errors it is meant to give; anything else
// escaping is a fault.

#include "support/mutation.h"

using qorin::test::mutation_samples;

#include "foundation/basekit/ossl_scard_if.h"
#include "libnetcomm/libvanta/ini.h"
#include "libnetcomm/libvanta/xml.h"

#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// A certificate-store entry of libcardauth's folder back-end, read by key discovery and loaded by its engine.
void read_card_store_entry(std::string_view text)
{
    static const qorin::test::TempDir dir;
    std::filesystem::create_directories(dir.file("qorin/cardauth/stores/MY"));
    ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    dir.write("qorin/cardauth/stores/MY/entry.pem", std::string(text));
    Tvl::OsslScardIf* card = get_ossl_scard_if();
    Tvl::OsslScardCfg* cfg = card->get_config_default();
    cfg->set_crypto_if(Tvl::OsslScardCfg::capi_store);
    cfg->set_logfile(" ");
    size_t keys = 0;
    uint32_t rc = card->init(cfg);
    if (rc == 0)
        rc = card->read_scard();
    if (rc == 0)
        rc = card->discover_keys(&keys);
    if (rc == 0 && keys > 0) {
        rc = card->set_key(size_t {0});
        if (rc == 0)
            rc = card->notify_config_done();
        if (rc == 0)
            rc = card->ossl_load();
    }
    std::string message = card->get_last_error_msg();
    card->destroy();
    if (rc == 255)
        throw std::runtime_error("card store entry: " + message);
}

}  // namespace

QORIN_MUTATION_READER(vanta_ini,
    mutation_samples("vanta_ini", {"[s]\na = 'x y' # n\nb=\"q\"\"q\" ; c\n[t]\nk=1\nk=2\n"}),
    [](std::string_view text) { Ini(".", Ini::duplicate_error).load(std::string(text).c_str()); });
QORIN_MUTATION_READER(vanta_xml,
    mutation_samples("vanta_xml",
        {"<?xml version='1.0'?><talvora><!-- a > b --><logger maxMsgLength='99'>"
         "<target formatter='line' sender='test' level='5' include='type;msgNr'>"
         "<line fileLength='3'/></target></logger><x v='a&lt;b'>t</x></talvora>"}),
    [](std::string_view text) { Xml::ConfigDocument("string", "prog").load(std::string(text).c_str()); });
QORIN_MUTATION_READER(card_store, mutation_samples("card_store"), read_card_store_entry);

#include "foundation/date_input.h"
#include "foundation/dates.h"

QORIN_MUTATION_READER(dates, mutation_samples("dates", {"29.2.2024", "2024-03-05 07:08:09", "TODAY-12:00", "*.2.*"}),
    [](std::string_view bytes) {
        const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        for (unsigned type : {4u, 5u, 6u, 7u, 11u, 14u, 101u, 105u}) {
            QString input = text, value;
            int digits = 0;
            CQoTools::ParseDateInput(input, value, digits, 8, type, true);
        }
        int date = 0, time = 0, fraction = 0;
        CQoTools::Str2Timestamp(text, date, time, fraction);
        CQoTools::Str2HHMMSS(text, time);
    });
