#pragma once
// "Program information" (what the program is and with what it runs) and the administrator's notice.

#include "shell/admin_info.h"

#include <QDialog>
#include <QFont>

class QPlainTextEdit;
class QPushButton;

struct AboutInfo {
    QString title = QStringLiteral("Quarvix PC Client");
    QString notice;  // the maker's one-line legal notice
    QString version;  // the configuration's version text
    QString pkiVersion;  // empty: "PKI not initialized"
    QString serverVersion;  // empty without a connection
    QString chartKit;  // the graph kit's version text; empty line when none
    // The program's build stamp, as the log's header gives it; empty: this file's own, which an incremental build
    // may have compiled at another time.
    QString buildDate;
    QString buildTime;
    QFont font;  // of the text: the user's table font
};

class CAbout : public QDialog {
    Q_OBJECT
public:
    explicit CAbout(const AboutInfo& info, QWidget* parent = nullptr);
    QString Text() const;
    static QString BuildText(const AboutInfo& info);

private:
    QPlainTextEdit* m_text;
};

class CAdminInfo : public QDialog {
    Q_OBJECT
public:
    // font: of the text, the user's table font.
    CAdminInfo(const admin::Notice& notice, const QFont& font, QWidget* parent = nullptr);
    QPlainTextEdit* Edit() const { return m_edit; }
    QPushButton* OkButton() const { return m_ok; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    admin::Notice m_notice;
    QPlainTextEdit* m_edit;
    QPushButton* m_ok;
};
