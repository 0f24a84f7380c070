#include "foundation/last_values.h"

#include "foundation/string_table.h"

#include <QSettings>

namespace CQoTools {

namespace {

// "Talvora\QORIN\" names the organisation and the application.
QSettings Store()
{
    const QStringList path = LoadResString(StringId::RegistryPath).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return QSettings(QSettings::UserScope, path.value(0), path.value(1));
}

QString Key(const QString& section, const QString& name)
{
    return QStringLiteral("LastValues/") + section + QLatin1Char('/') + name;
}

bool Write(const QString& section, const QString& name, const QVariant& value)
{
    QSettings store = Store();
    store.setValue(Key(section, name), value);
    store.sync();
    return store.status() == QSettings::NoError;
}

}  // namespace

bool WriteLastValue(const QString& section, const QString& name, const QString& text)
{
    return Write(section, name, text);
}

bool WriteLastValueInt(const QString& section, const QString& name, uint32_t number)
{
    return Write(section, name, number);
}

QString ReadLastValue(const QString& section, const QString& name)
{
    return Store().value(Key(section, name)).toString();
}

QString ReadLastText(const QString& section, const QString& name)
{
    constexpr qsizetype kBufferBytes = 2028;
    QString text = ReadLastValue(section, name);
    // Two bytes a character and the terminating one.
    return (text.size() + 1) * 2 > kBufferBytes ? QString() : text;
}

uint32_t ReadLastValueInt(const QString& section, const QString& name)
{
    return Store().value(Key(section, name), 0u).toUInt();
}

bool DeleteLastValues(const QString& section)
{
    if (section.isEmpty())
        return false;
    QSettings store = Store();
    store.remove(QStringLiteral("LastValues/") + section);
    store.sync();
    return store.status() == QSettings::NoError;
}

}  // namespace CQoTools
