#pragma once

#include "formats/XmlHandler.h"

#include <QStringList>
#include <utility>

// What an XML reader reports, one line an event, runs of character data inside the root
// joined: two readers may cut a run in different places. The tests and the fuzz harness
// compare the quick reader's log with the stream reader's.
class TXmlEventLog : public TXmlHandler {
public:
    void StartElement(const TXmlStartTag &tag) override
    {
        EndText();
        ++FDepth;
        FLog << QStringLiteral("start %1 %2-%3").arg(tag.Name).arg(tag.From).arg(tag.To);
        for (const TXmlAttribute &a : tag.Attributes)
            FLog << QStringLiteral("  %1 {%2}%3=%4").arg(a.QualifiedName, a.NamespaceUri, a.Name, a.Value);
    }
    void EndElement(QStringView name, qsizetype from, qsizetype to) override
    {
        EndText();
        --FDepth;
        FLog << QStringLiteral("end %1 %2-%3").arg(name).arg(from).arg(to);
    }
    void Characters(QStringView text) override
    {
        if (FDepth > 0)
            FText += text;
    }
    void UndefinedEntity(QStringView name, qsizetype) override { FLog << QStringLiteral("entity %1").arg(name); }

    QStringList Take()
    {
        EndText();
        return std::exchange(FLog, {});
    }

private:
    void EndText()
    {
        if (!FText.isEmpty())
            FLog << QStringLiteral("text [%1]").arg(std::exchange(FText, {}));
    }

    QStringList FLog;
    QString FText;
    int FDepth = 0;
};
