#pragma once
// The few settings the conversation reads. The configuration layer fills this record at start-up (before any
// request runs); until then the defaults hold. A plain record keeps the conversation free of the INI reader.

#include <QDateTime>
#include <QString>

struct ConversationSettings {
    QString configDirectory;  // config_directory; empty: the program's folder
    QString logDirectory;  // where the protocol trace "Data" goes; empty: none is written
    bool localeDates = false;  // date_format "W": received date formats become the locale forms
    int maxRows = 0;  // maxrows, the configured line limit (0: none)
    int browseLines = 0;  // browselines
    int defaultCryptMode = 1;  // tcpcrypt
    int defaultProtocol = -1;  // tcpprotocol
    int defaultTlsSecLevel = 1;  // tcptlsseclevel
    QString defaultCommonName;  // tcpcommonname
    QString defaultPemCa;  // tcppemca
    int killTimeoutSeconds = 10;  // how long a stopped request may drain before its socket is shut
    bool batch = false;  // messages go to the log instead of a box
    int netLevel = 0;  // netlevel: 0 no traffic trace, 1 the B N / K N lines, 2 rows too
    int archiveLogHours = 0;  // archive_log_files: 0 "Data.log", else the run's dated "Data" file
    QDateTime startTime;  // the program's start and run number, which the dated log names hold
    QString runNumber;
};

ConversationSettings& ConversationConfig();
