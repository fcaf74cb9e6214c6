#pragma once

#include "formats/XmlHandler.h"

#include <QString>

// How a reading by the stream reader ended.
struct TXmlStreamEnd {
    enum TKind { Complete, DocumentType, Malformed };
    TKind Kind = Complete;
    qsizetype Offset = 0;   // where the document type declaration starts
    int Line = 0;           // of the error
    QString Error;
};

// Reads any XML document with QXmlStreamReader, namespaces processed, reporting to the
// handler. It stops before a document type declaration, whose entities are never expanded,
// and at the first error.
TXmlStreamEnd ReadXmlStream(QStringView document, TXmlHandler &handler);
