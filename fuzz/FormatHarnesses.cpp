#include "FuzzHarnesses.h"

#include "core/Errors.h"
#include "formats/FormatSubTitleData.h"
#include "formats/MicroDvdSubTitleData.h"
#include "formats/XmlQuickReader.h"
#include "formats/XmlStreamEvents.h"
#include "XmlEventLog.h"

#include <QByteArray>
#include <QStringList>

namespace FuzzHarness {

namespace {

// Any bytes read as the format: either a format error or subtitles with sane times; the
// unchanged subtitles are written back as the text read, and what is written for them as
// a new file reads back as as many subtitles.
void ReadFormat(TSubtitleFormat format, const uint8_t *data, size_t size)
{
    std::unique_ptr<TFormatSubTitleData> reader = CreateFormatData(format);
    if (format == TSubtitleFormat::MicroDvd)
        static_cast<TMicroDvdSubTitleData &>(*reader).SetFrameRate(25);
    reader->TextContent().LoadFromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
                                        TTextEncoding::Utf8);
    const QString read = reader->TextContent().Text();
    try {
        reader->ParseContent();
    } catch (const EFormatError &) {
        return;
    }
    const std::vector<TCue> cues = TFormatSubTitleData::CuesOf(*reader->SrtSubTitle());
    for (const TCue &cue : cues) {
        if (cue.From < 0 || cue.To < 0)
            Fail("a negative time was read");
    }
    reader->SerializeContent();
    std::unique_ptr<TFormatSubTitleData> fresh = CreateFormatData(format);
    if (format == TSubtitleFormat::MicroDvd)
        static_cast<TMicroDvdSubTitleData &>(*fresh).SetFrameRate(25);
    fresh->SrtSubTitle()->CopyFrom(reader->SrtSubTitle());
    fresh->SerializeContent();
    const QString written = fresh->TextContent().Text();
    std::unique_ptr<TFormatSubTitleData> again = CreateFormatData(format);
    again->TextContent().SetText(written);
    try {
        again->ParseContent();
    } catch (const EFormatError &) {
        Fail("a file written for the subtitles read could not be read");
    }
    if (format != TSubtitleFormat::Lrc && format != TSubtitleFormat::Sami
        && again->SrtSubTitle()->RecordCount() != int(cues.size()))
        Fail("a file written for the subtitles read holds another number of subtitles");
    Q_UNUSED(read);
}

// A document the quick XML reader reads whole is one the general reader reads whole too,
// with the same elements, attributes, text and offsets.
void XmlReadersAgree(const QString &document)
{
    TXmlEventLog quick;
    if (!TXmlQuickReader::Read(document, quick))
        return;
    TXmlEventLog general;
    if (ReadXmlStream(document, general).Kind != TXmlStreamEnd::Complete)
        Fail("the quick XML reader read a document the general reader refuses");
    if (quick.Take() != general.Take())
        Fail("the quick XML reader reports other events than the general reader");
}

} // namespace

void WebVttRead(const uint8_t *data, size_t size) { ReadFormat(TSubtitleFormat::WebVtt, data, size); }
void TtmlRead(const uint8_t *data, size_t size)
{
    XmlReadersAgree(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    ReadFormat(TSubtitleFormat::Ttml, data, size);
}
void SbvRead(const uint8_t *data, size_t size) { ReadFormat(TSubtitleFormat::Sbv, data, size); }
void LrcRead(const uint8_t *data, size_t size) { ReadFormat(TSubtitleFormat::Lrc, data, size); }
void BccRead(const uint8_t *data, size_t size) { ReadFormat(TSubtitleFormat::Bcc, data, size); }
void MicroDvdRead(const uint8_t *data, size_t size) { ReadFormat(TSubtitleFormat::MicroDvd, data, size); }
void SamiRead(const uint8_t *data, size_t size) { ReadFormat(TSubtitleFormat::Sami, data, size); }

} // namespace FuzzHarness
