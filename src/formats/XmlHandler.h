#pragma once

#include <QStringView>

#include <span>

// An attribute of a start tag: its value has references replaced and white space
// normalised as XML does. Namespace declarations are not attributes here.
struct TXmlAttribute {
    QStringView QualifiedName;
    QStringView Name;           // without the prefix
    QStringView NamespaceUri;   // empty for an attribute without a prefix
    QStringView Value;
};

// A start tag as a reader meets it: the element's local name, its attributes, and where the
// tag stands in the document, `To` just after its '>'.
struct TXmlStartTag {
    QStringView Name;
    std::span<const TXmlAttribute> Attributes;
    qsizetype From = 0;
    qsizetype To = 0;

    // The value of the attribute in that namespace, or a null view.
    QStringView Value(QStringView namespaceUri, QStringView name) const
    {
        for (const TXmlAttribute &a : Attributes) {
            if (a.Name == name && a.NamespaceUri == namespaceUri)
                return a.Value;
        }
        return {};
    }
};

// What a document holds, in order, as either XML reader reports it. The views stay valid
// only during the call.
class TXmlHandler {
public:
    virtual ~TXmlHandler() = default;
    virtual void StartElement(const TXmlStartTag &tag) = 0;
    // The end tag stands from `from` to `to`; an empty element's end has from == to.
    virtual void EndElement(QStringView name, qsizetype from, qsizetype to) = 0;
    // Character data with references replaced; one run may come in several pieces.
    virtual void Characters(QStringView text) = 0;
    // A reference to an entity that no declaration defines (only the stream reader meets one).
    virtual void UndefinedEntity(QStringView name, qsizetype at)
    {
        Q_UNUSED(name);
        Q_UNUSED(at);
    }
};
