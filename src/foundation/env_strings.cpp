#include "foundation/files.h"

#include <QProcessEnvironment>

namespace CQoTools {

QString ExpandEnvStrings(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype open = text.indexOf(u'%', pos);
        qsizetype close = open < 0 ? -1 : text.indexOf(u'%', open + 1);
        if (close < 0) {
            out += QStringView(text).mid(pos);
            break;
        }
        out += QStringView(text).mid(pos, open - pos);
        QString name = text.mid(open + 1, close - open - 1);
        if (!name.isEmpty() && qEnvironmentVariableIsSet(name.toLocal8Bit().constData())) {
            out += qEnvironmentVariable(name.toLocal8Bit().constData());
            pos = close + 1;
        } else {
            // Not a reference: keep the first "%" and look again from the second.
            out += u'%';
            pos = open + 1;
        }
    }
    return out;
}

}  // namespace CQoTools
