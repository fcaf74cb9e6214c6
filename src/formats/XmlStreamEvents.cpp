/*
 * Turns QXmlStreamReader's tokens into handler calls and gives each element's tags as character
 * offsets into a copy of the document, which has the same offsets as `document`. A start element's
 * span runs from its '<' to the reader's offset after the token. Reading stops at a document type
 * declaration, which it returns with the offset of its "<!", and otherwise after the last token,
 * with the reader's line and message when there was an error.
 */
#include "formats/XmlStreamEvents.h"

#include <QXmlStreamReader>

#include <vector>

namespace {

// Where the tag that ends just before `to` starts: '<' cannot stand inside a tag, and the
// reader's offset before a root element may still be in the white space of the prolog.
qsizetype TagStart(QStringView document, qsizetype to)
{
    return std::max<qsizetype>(document.first(to).lastIndexOf(u'<'), 0);
}

} // namespace

TXmlStreamEnd ReadXmlStream(QStringView document, TXmlHandler &handler)
{
    const QString source = document.toString();
    QXmlStreamReader xml(source);
    std::vector<TXmlAttribute> attributes;
    while (!xml.atEnd()) {
        // The offset before the token is where an undefined entity reference is reported and where
        // the search for a declaration's "<!" begins.
        const qsizetype before = xml.characterOffset();
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // When no "<!" follows `before`, the offset falls back to 0.
            return {TXmlStreamEnd::DocumentType, std::max<qsizetype>(source.indexOf(u"<!", before), 0), 0, {}};
        case QXmlStreamReader::EntityReference:
            handler.UndefinedEntity(xml.name(), before);
            break;
        case QXmlStreamReader::StartElement: {
            const QXmlStreamAttributes list = xml.attributes();
            // One vector is cleared and refilled for each start element, so its storage is reused.
            attributes.clear();
            for (const QXmlStreamAttribute &a : list)
                attributes.push_back({a.qualifiedName(), a.name(), a.namespaceUri(), a.value()});
            const qsizetype to = xml.characterOffset();
            handler.StartElement({xml.name(), attributes, TagStart(source, to), to});
            break;
        }
        case QXmlStreamReader::EndElement: {
            const qsizetype to = xml.characterOffset();
            // An empty-element tag such as <a/> yields its end without consuming more characters,
            // so `before` equals `to` and the end gets a zero-width span at `to`.
            handler.EndElement(xml.name(), to == before ? to : TagStart(source, to), to);
            break;
        }
        case QXmlStreamReader::Characters:
            handler.Characters(xml.text());
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        return {TXmlStreamEnd::Malformed, 0, int(xml.lineNumber()), xml.errorString()};
    return {};
}
