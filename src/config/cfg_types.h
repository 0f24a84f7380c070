#pragma once
// The names of the configuration's records, as the rest of the program spells them: CCfg::_TCP_SECURITY,
// CCfg::_DEF::_NETPLAN, CCfg::_USR::_GLOBAL and so on. CCfg derives from this holder, so each family of
// records can be defined in its own header (definition_records.h, user_records.h) and still be reached through
// the configuration's name. Records read from a file name their fields after the file's attributes.

#include "foundation/simple_parser.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

struct CCfgTypes {
    // Connection security: from the INI file, or from a connection file over the INI's values.
    struct _TCP_SECURITY {
        int tcpcrypt = 1;  // -1 leaves the library's mode alone; 0 to 4
        int tcpprotocol = -1;
        int tcptlsseclevel = 1;
        QString tcpcommonname;  // at most 255 characters
        QString tcppemca;  // at most 255 characters
    };

    // One web link of a display (INI section web_link_ln_cmd).
    struct _WEB_LINK_LN_CMD {
        QString display;  // its INI key in upper case
        QString name;  // the menu text
        QString link_base;  // the template
        QString tcp_file;
        // Parameter name -> its parsed value; shared so that the record copies cheaply.
        std::map<QString, std::shared_ptr<const CSimpleParser::CValue>> link_parm;
    };

    // One version of a universal netplan (INI section universal_netplans): labels of node formats, link
    // formats and fields, and the detail and search columns of each node format.
    struct _UNIVERSAL_NETPLAN {
        QString label;
        std::map<QString, QString> nodes;
        std::map<QString, QString> links;
        std::map<QString, QString> fields;
        std::map<QString, QStringList> details;
        std::map<QString, QStringList> search;
    };

    struct _NET_GRAPH;
    struct _DEF;
    struct _USR;
};
