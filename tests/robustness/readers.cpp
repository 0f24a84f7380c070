// One line per reader of outside text. A reader swallows the errors it is meant to give; anything else
// escaping is a fault.

#include "support/mutation.h"

using qorin::test::mutation_samples;

#include "libnetcomm/libvanta/ini.h"
#include "libnetcomm/libvanta/xml.h"

#include <string>

QORIN_MUTATION_READER(vanta_ini,
    mutation_samples("vanta_ini", {"[s]\na = 'x y' # n\nb=\"q\"\"q\" ; c\n[t]\nk=1\nk=2\n"}),
    [](std::string_view text) { Ini(".", Ini::duplicate_error).load(std::string(text).c_str()); });
QORIN_MUTATION_READER(vanta_xml,
    mutation_samples("vanta_xml",
        {"<?xml version='1.0'?><talvora><!-- a > b --><logger maxMsgLength='99'>"
         "<target formatter='line' sender='test' level='5' include='type;msgNr'>"
         "<line fileLength='3'/></target></logger><x v='a&lt;b'>t</x></talvora>"}),
    [](std::string_view text) { Xml::ConfigDocument("string", "prog").load(std::string(text).c_str()); });
