#pragma once

#include "formats/XmlHandler.h"

#include <QString>

#include <vector>

// Reads the XML that subtitle files are made of several times faster than the general
// stream reader: elements and attributes with ASCII names and namespaces, character data
// with the five predefined entities and character references, comments and processing
// instructions. At anything else (a document type declaration, CDATA, another entity,
// other names, carriage returns, or anything not well-formed) it stops and answers false,
// and the document is for the general reader, which gives the cause. What it reports up
// to there is then to be forgotten.
class TXmlQuickReader {
public:
    static bool Read(QStringView document, TXmlHandler &handler);

private:
    struct TOpen {
        QStringView QualifiedName;
        QStringView Name;
        size_t Bindings;   // namespace bindings in force outside it
    };
    struct TBinding {
        QStringView Prefix;
        QStringView Uri;
    };

    TXmlQuickReader(QStringView document, TXmlHandler &handler) : FDoc(document), FHandler(handler) {}
    bool ReadDocument();
    bool Declaration();
    bool EqualSign();
    bool Miscellaneous();
    bool Comment();
    bool ProcessingInstruction();
    bool StartTag();
    bool AttributeValue(QStringView &value, size_t index, bool &decoded);
    bool Bind(QStringView prefix, QStringView uri, size_t bindingsBefore);
    bool ResolveNamespaces(QStringView qualified);
    bool EndTag();
    bool Text();
    QStringView NameAt(qsizetype at) const;
    QStringView QualifiedNameAt(qsizetype at) const;
    bool SkipSpace();
    const QStringView *Lookup(QStringView prefix) const;

    QStringView FDoc;
    TXmlHandler &FHandler;
    qsizetype FAt = 0;
    std::vector<TOpen> FOpen;
    std::vector<TBinding> FBindings;
    std::vector<TXmlAttribute> FAttributes;
    std::vector<QString> FValues;   // attribute values that references or white space changed
};
