#include "formats/CharsetDetector.h"

#include "formats/TextEncoding.h"

#include <uchardet.h>

#include <algorithm>
#include <memory>

namespace CharsetDetector {

namespace {

// More than enough for a sure guess; a detector over a whole large file only costs time.
constexpr qsizetype SampleSize = 1 << 20;

struct TDetectorDeleter {
    void operator()(uchardet_t detector) const { uchardet_delete(detector); }
};

// Files labelled ISO-8859-1 are in practice Windows-1252, which reads the same bytes and
// gives the curly quotes and dashes of 0x80..0x9F instead of control characters.
QByteArray Preferred(const QByteArray &name)
{
    if (name.compare("ISO-8859-1", Qt::CaseInsensitive) == 0)
        return QByteArrayLiteral("windows-1252");
    return name;
}

} // namespace

QByteArray GuessCodePage(QByteArrayView bytes)
{
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, TDetectorDeleter> detector(uchardet_new());
    if (!detector)
        return {};
    const QByteArrayView sample = bytes.first(std::min(bytes.size(), SampleSize));
    if (uchardet_handle_data(detector.get(), sample.data(), size_t(sample.size())) != 0)
        return {};
    uchardet_data_end(detector.get());
    const QByteArray name = Preferred(QByteArray(uchardet_get_charset(detector.get())));
    if (name.isEmpty() || name.startsWith("UTF-") || name.compare("ASCII", Qt::CaseInsensitive) == 0)
        return {};
    return TTextEncoding::IsKnownCodePage(name) ? name : QByteArray();
}

} // namespace CharsetDetector
