// What a settings file holds that XML does not allow. The reader keeps texts as they stand, so a name no
// XML name can be makes the file damaged, and a reference that means nothing is said but kept.

#include "config/settings_file.h"
#include "foundation/log.h"
#include "foundation/xml.h"

namespace cfg {

namespace {

bool NameStart(QChar c) { return c.isLetter() || c == u'_' || c == u':'; }

bool NameChar(QChar c) { return NameStart(c) || c.isDigit() || c == u'-' || c == u'.' || c.isMark(); }

bool IsName(const QString& name)
{
    if (name.isEmpty() || !NameStart(name[0]))
        return false;
    for (const QChar c : name)
        if (!NameChar(c))
            return false;
    return true;
}

bool XmlChar(uint code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
        (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// The references of a text that are neither one of the five entities nor a character XML has. A lone "&"
// that starts no reference is left alone: the program writes such values itself.
QStringList BadReferences(const QString& text)
{
    QStringList bad;
    for (qsizetype at = text.indexOf(u'&'); at >= 0; at = text.indexOf(u'&', at + 1)) {
        const qsizetype end = text.indexOf(u';', at);
        if (at + 1 < text.size() && text[at + 1] == u'#') {
            const QString digits = end < 0 ? QString() : text.mid(at + 2, end - at - 2);
            bool ok = false;
            const bool hex = digits.startsWith(u'x');
            const uint code = (hex ? digits.mid(1) : digits).toUInt(&ok, hex ? 16 : 10);
            const bool plain = !digits.isEmpty() && !digits.contains(u'+') && !digits.contains(u'-');
            if (!ok || !plain || !XmlChar(code))
                bad << text.mid(at, end < 0 ? 8 : end - at + 1);
            continue;
        }
        const QString name = end < 0 ? QString() : text.mid(at + 1, end - at - 1);
        if (!IsName(name))
            continue;
        static const QStringList known {"lt", "gt", "amp", "quot", "apos"};
        if (!known.contains(name))
            bad << text.mid(at, end - at + 1);
    }
    return bad;
}

QString CheckLevel(const CXmlElements& level, const QString& path)
{
    for (const auto& element : level) {
        if (element->GetType() == CXmlElement::Text) {
            for (const QString& reference : BadReferences(static_cast<const CXmlText&>(*element).m_text))
                CLog::Process().Warning(
                    QStringLiteral("Settings: text of %1 holds %2, which is no known reference; kept as it stands")
                        .arg(path, reference));
            continue;
        }
        if (element->GetType() != CXmlElement::Section)
            continue;
        const auto& section = static_cast<const CXmlSection&>(*element);
        if (!IsName(section.GetName()))
            return QStringLiteral("the element name \"%1\" is no XML name").arg(section.GetName());
        const QString here = path.isEmpty() ? section.GetName() : path + u' ' + section.GetName();
        for (const auto& [name, value] : section.Attributes()) {
            if (!IsName(name))
                return QStringLiteral("the attribute name \"%1\" of <%2> is no XML name").arg(name, here);
            for (const QString& reference : BadReferences(value))
                CLog::Process().Warning(QStringLiteral("Settings: %1 of %2 holds %3, which is no known "
                                                       "reference; kept as it stands")
                                            .arg(name, here, reference));
        }
        if (QString reason = CheckLevel(section.Children(), here); !reason.isEmpty())
            return reason;
    }
    return {};
}

}  // namespace

QString CheckSettingsNames(const CXmlDoc& doc) { return CheckLevel(doc.Elements(), {}); }

}  // namespace cfg
