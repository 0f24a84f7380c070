#pragma once
// Web links: a line command configured per display that turns each selected row into a URL for the browser
// or a program call. The template is classed and split before any row text goes in, and row texts go in
// once, literally: into a URL percent-encoded, into a program call inside one argument. So a row can neither
// choose the program nor add arguments. A template that begins with a placeholder takes the row's text as
// the whole address and opens it only when it is an http(s) URL.

#include "conversation/record_data.h"
#include "foundation/simple_parser.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// What one row opens.
struct WebLinkAction {
    bool isUrl = false;
    QUrl url;
    QString program;
    QStringList arguments;
};

class CWebLink {
public:
    using Parameters = std::map<QString, std::shared_ptr<const CSimpleParser::CValue>>;

    CWebLink(std::vector<CRecordData> records, QString linkBase, Parameters parameters);
    virtual ~CWebLink() = default;

    // One action per row whose parameters could all be evaluated, in row order; a failed row has shown its
    // message (at most one) and is skipped.
    std::vector<WebLinkAction> Plan();
    // Hands the planned actions to open, in order. When the first opened a URL, the others follow 2 s later,
    // so that the browser has started before more addresses arrive; the window stays live meanwhile.
    using Launch = std::function<void(const WebLinkAction&)>;
    void Open(const Launch& open);
    static constexpr int kBrowserStartMs = 2000;

    // A parameter's value for one row; nothing is NULL (a bare name).
    using Values = std::map<QString, std::optional<QString>>;
    bool EvalParameters(Values& values, const CRecordData& record);
    bool EvalFnc(const QString& name, const std::vector<std::unique_ptr<CSimpleParser::CValue>>& args, QString& output,
        const CRecordData& record);
    bool GetDataField(const QString& name, CRecordData::CField*& field, const CRecordData& record);

    // The template's placeholders "${NAME}" filled in one pass; names the row lacks stay as they are.
    static QString Fill(const QString& text, const CRecordData& record, bool percentEncode);
    // The program call of a template: the program word as written, every other word one argument.
    static std::optional<WebLinkAction> ProgramCall(
        const QString& linkBase, const CRecordData& record, const Values& values);

private:
    std::optional<WebLinkAction> Build(const CRecordData& record, const Values& values) const;
    std::vector<CRecordData> m_records;
    QString m_linkBase;
    Parameters m_parameters;
};
