// Deep copies of chart definitions and the virtual-column function texts.
#include "config/chart_records.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

template <class P> std::unique_ptr<P> CopyPage(const std::unique_ptr<P>& page)
{
    return page ? std::make_unique<P>(*page) : nullptr;
}

// A count as the pattern caught it; one that cannot be read is -1.
int Count(const QString& digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? value : -1;
}

}  // namespace

ChartLineDefinition::ChartLineDefinition(const ChartLineDefinition& other)
    : data(CopyPage(other.data)),
      single_curve(CopyPage(other.single_curve)),
      multi_curve(CopyPage(other.multi_curve)),
      constants(CopyPage(other.constants)),
      intersection(CopyPage(other.intersection)),
      vertical(CopyPage(other.vertical)),
      options(CopyPage(other.options))
{
}

ChartLineDefinition& ChartLineDefinition::operator=(const ChartLineDefinition& other)
{
    if (this != &other)
        *this = ChartLineDefinition(other);  // moved in
    return *this;
}

void ChartLineDefinition::DeletePages()
{
    data.reset();
    single_curve.reset();
    multi_curve.reset();
    constants.reset();
    intersection.reset();
    vertical.reset();
    options.reset();
}

ChartPieDefinition::ChartPieDefinition(const ChartPieDefinition& other)
    : data(CopyPage(other.data)), segment(CopyPage(other.segment)), options(CopyPage(other.options))
{
}

ChartPieDefinition& ChartPieDefinition::operator=(const ChartPieDefinition& other)
{
    if (this != &other)
        *this = ChartPieDefinition(other);  // moved in
    return *this;
}

void ChartPieDefinition::DeletePages()
{
    data.reset();
    segment.reset();
    options.reset();
}

ChartBarDefinition::ChartBarDefinition(const ChartBarDefinition& other)
    : data(CopyPage(other.data)),
      bundle(CopyPage(other.bundle)),
      single_series(CopyPage(other.single_series)),
      multi_series(CopyPage(other.multi_series)),
      options(CopyPage(other.options))
{
}

ChartBarDefinition& ChartBarDefinition::operator=(const ChartBarDefinition& other)
{
    if (this != &other)
        *this = ChartBarDefinition(other);  // moved in
    return *this;
}

void ChartBarDefinition::DeletePages()
{
    data.reset();
    bundle.reset();
    single_series.reset();
    multi_series.reset();
    options.reset();
}

bool VirtualColumnRecord::_FNC::Parse(const QString& source)
{
    *this = _FNC();
    // The patterns as the settings and exchange files have always been read; each must match the whole text,
    // so "$" may not stop before a final line feed.
    const auto whole = [](const char* pattern) {
        return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    };
    static const QRegularExpression left = whole(R"re(^LEFT[[:blank:]]*\([[:blank:]]*([0-9]+)[[:blank:]]*\)$)re");
    static const QRegularExpression right = whole(R"re(^RIGHT[[:blank:]]*\([[:blank:]]*([0-9]+)[[:blank:]]*\)$)re");
    static const QRegularExpression mid =
        whole(R"re(^MID[[:blank:]]*\([[:blank:]]*([0-9]+)[[:blank:]]*,[[:blank:]]*([0-9]+)[[:blank:]]*\)$)re");
    static const QRegularExpression append =
        whole(R"re(^LEFT_APPEND[[:blank:]]*\([[:blank:]]*([0-9]+)[[:blank:]]*,[[:blank:]]*"(.*)"[[:blank:]]*\)$)re");
    QRegularExpressionMatch m;
    if ((m = left.match(source)).hasMatch()) {
        kind = 1;
        this->left = Count(m.captured(1));
    } else if ((m = right.match(source)).hasMatch()) {
        kind = 2;
        this->right = Count(m.captured(1));
    } else if ((m = mid.match(source)).hasMatch()) {
        kind = 3;
        midStart = Count(m.captured(1));
        midCount = Count(m.captured(2));
    } else if ((m = append.match(source)).hasMatch()) {
        kind = 4;
        this->left = Count(m.captured(1));
        this->append = m.captured(2);
    } else {
        return false;
    }
    // A count that cannot be read, or one that would pad every row to a huge length, is refused. The counts
    // come first, so that the length is added only from counts that fit.
    bool fits = true;
    for (int count : {this->left, this->right, midStart, midCount})
        fits = fits && count >= 0 && count <= kMaxVirtualColumnLength;
    fits = fits && GetLength() <= kMaxVirtualColumnLength;
    if (!fits)
        *this = _FNC();
    return fits;
}

QString VirtualColumnRecord::_FNC::Format() const
{
    switch (kind) {
    case 1:
        return QStringLiteral("LEFT(%1)").arg(left);
    case 2:
        return QStringLiteral("RIGHT(%1)").arg(right);
    case 3:
        return QStringLiteral("MID(%1,%2)").arg(midStart).arg(midCount);
    case 4:
        return QStringLiteral("LEFT_APPEND(%1,\"%2\")").arg(left).arg(append);
    default:
        return {};
    }
}

int VirtualColumnRecord::_FNC::GetLength() const
{
    switch (kind) {
    case 1:
        return left;
    case 2:
        return right;
    case 3:
        return midCount;
    case 4:
        // In 64 bits: a record filled by hand may hold any count.
        return int(std::min<qint64>(qint64(left) + append.size(), std::numeric_limits<int>::max()));
    default:
        return 0;
    }
}

void VirtualColumnRecord::Restore()
{
    length = printLength = fnc.GetLength();
    type = VirtualColumnFormatToKind(format);
    serverFormat = VirtualColumnFormatToType(format);
    start = precision = 0;
}

int VirtualColumnFormatToType(int format)
{
    switch (format) {
    case 2:
        return 2;
    case 104:
        return 34;
    case 103:
        return 35;
    case 102:
    case 106:
        return 31;
    case 101:
        return 30;
    case 8:
        return 8;
    case 7:
        return 7;
    default:
        return 0;
    }
}

int VirtualColumnFormatToKind(int format)
{
    switch (format) {
    case 2:
        return 1;
    case 104:
    case 103:
    case 102:
    case 101:
    case 106:
    case 8:
    case 7:
        return 4;
    default:
        return 0;
    }
}
