#include "foundation/bidi.h"

#include <unicode/ubidi.h>

#include <memory>
#include <vector>

namespace CQoTools {

QString ReorderBidi(const QString& text)
{
    if (text.isEmpty())
        return text;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_open(), ubidi_close);
    if (!bidi)
        return text;
    const auto* source = reinterpret_cast<const UChar*>(text.utf16());
    ubidi_setPara(bidi.get(), source, static_cast<int32_t>(text.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
    std::vector<UChar> out(static_cast<size_t>(text.size()) + 1);
    const int32_t length = ubidi_writeReordered(
        bidi.get(), out.data(), static_cast<int32_t>(out.size()), UBIDI_DO_MIRRORING, &status);
    if (U_FAILURE(status))
        return text;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(out.data()), length);
}

}  // namespace CQoTools
