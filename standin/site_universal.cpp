#include "site_universal.h"

#include <QStringList>

namespace standin {

namespace {

// The node formats the job net uses (see v_jobnet): one per job class, and the critical jobs.
const char* const kNodes[][2] = {{"rect", "Job, class A"}, {"rounded-rect", "Job, class B"},
    {"parallelogram", "Job, class C"}, {"oval", "Job, class P"}, {"if", "Critical job"}};

}  // namespace

QString SampleUniversalNetplans()
{
    QStringList lines {QStringLiteral("[universal_netplans]"), QStringLiteral("graphuni.1.label = Job net"),
        QStringLiteral("graphuni.1.link.link-solid = Dependency"),
        QStringLiteral("graphuni.1.link.link-dashed = Conditional dependency"),
        QStringLiteral("graphuni.1.field.unisucc = Job name"),
        QStringLiteral("graphuni.1.field.unifield01 = Application"),
        QStringLiteral("graphuni.1.field.unifield02 = Planned start"),
        QStringLiteral("graphuni.1.field.unifield03 = Description"),
        QStringLiteral("graphuni.1.field.unifield04 = Owner"),
        QStringLiteral("graphuni.1.field.unifield05 = Job class")};
    for (const auto& [id, label] : kNodes) {
        lines << QStringLiteral("graphuni.1.node.%1 = %2").arg(QLatin1String(id), QLatin1String(label));
        lines << QStringLiteral("graphuni.1.details.%1 = UNISUCC;UNIFIELD03;UNIFIELD01;UNIFIELD02;UNIFIELD04;"
                                "UNIFIELD05;UNISYSTEM;UMRDATENV;UMRDATCLIENT")
                     .arg(QLatin1String(id));
        lines
            << QStringLiteral("graphuni.1.search.%1 = UNISUCC;UNIFIELD01;UNIFIELD03;UNIFIELD04").arg(QLatin1String(id));
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

}  // namespace standin
