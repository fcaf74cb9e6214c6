/*
 * Checks TXmlQuickReader::Read against the general ReadXmlStream with data-driven Qt tests.
 * Documents in the quick reader's subset must be accepted and must log the same events into a
 * TXmlEventLog as the general reader. Documents outside that subset, whether malformed or simply
 * using features such as DOCTYPE, CDATA or XML 1.1, must make Read return false.
 */
#include "TestMain.h"
#include "formats/XmlQuickReader.h"
#include "formats/XmlStreamEvents.h"
#include "XmlEventLog.h"

#include <QTest>

// Each private slot ending in _data supplies the rows for the slot of the same name without the
// suffix.
class TestXmlQuickReader : public QObject {
    Q_OBJECT

private slots:
    void reportsWhatTheStreamReaderReports_data();
    void reportsWhatTheStreamReaderReports();
    void leavesTheRestToTheStreamReader_data();
    void leavesTheRestToTheStreamReader();
};

void TestXmlQuickReader::reportsWhatTheStreamReaderReports_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("declaration, namespaces, empty elements")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone='yes'?>\n<!-- made by hand -->\n"
           "<tt xmlns=\"http://www.w3.org/ns/ttml\" xmlns:tts=\"http://www.w3.org/ns/ttml#styling\" xml:lang=\"en\">\n"
           "<body><p begin=\"1s\" end = '2s' tts:color=\"red\">a<br/>b <span tts:fontStyle=\"italic\">c</span></p></body>\n"
           "</tt>\n<?tail processing instruction?>\n";
    QTest::newRow("references in text and values")
        << "<tt><p title=\"&quot;x&quot; &amp; &#65;&#x42;\">&lt;a&gt; &amp; &apos;b&apos; &#x4E2D;&#20013; &#x1F600;</p></tt>";
    QTest::newRow("white space in values becomes spaces, a referenced one stays")
        << "<tt><p a=\"one\ttwo\nthree\" b=\"&#10;&#9;\"/></tt>";
    // The inner xmlns:a on p rebinds a to urn:two for p and its child s, while the sibling q falls
    // back to urn:one.
    QTest::newRow("declarations on inner elements and their scope")
        << "<tt xmlns:a=\"urn:one\"><p a:x=\"1\" xmlns:a=\"urn:two\"><a:s a:y=\"2\"/></p><q a:z=\"3\"/></tt>";
    // Namespace declarations apply to the whole start tag whatever their order, so a:x must still
    // resolve to urn:one.
    QTest::newRow("declaration after the attribute that uses it") << "<tt a:x=\"1\" xmlns:a=\"urn:one\"/>";
    QTest::newRow("comments and processing instructions in content")
        << "<tt><p>a<!-- note -->b<?pi data?>c</p><!----></tt>";
    // The emoji takes a surrogate pair in QString; a bare > or ]> is legal text, but ]]> is not,
    // so its > is escaped.
    QTest::newRow("text beyond the Basic Multilingual Plane, CJK, greater-than signs")
        << QStringLiteral("<tt><p>中文 \U0001F600 a > b ]> ]]&gt;</p></tt>");
    QTest::newRow("prefixed elements") << "<t:tt xmlns:t=\"urn:t\"><t:p>x</t:p></t:tt>";
    QTest::newRow("empty root") << "<tt/>";
}

// The quick reader reads what it can exactly as the general reader does, offsets included.
void TestXmlQuickReader::reportsWhatTheStreamReaderReports()
{
    QFETCH(QString, document);
    TXmlEventLog quick;
    // QVERIFY ends the row here on false, so the logs are only compared for accepted documents.
    QVERIFY(TXmlQuickReader::Read(document, quick));
    TXmlEventLog general;
    const TXmlStreamEnd end = ReadXmlStream(document, general);
    // Requiring the general reader to finish the document shows that the row is well-formed, so
    // any mismatch lies with the quick reader.
    QCOMPARE(end.Kind, TXmlStreamEnd::Complete);
    QCOMPARE(quick.Take(), general.Take());
}

void TestXmlQuickReader::leavesTheRestToTheStreamReader_data()
{
    QTest::addColumn<QString>("document");
    // Rows mix malformed input with well-formed input the quick reader declines, such as the
    // DOCTYPE, CDATA, carriage return and non-ASCII name cases.
    QTest::newRow("document type") << "<?xml version=\"1.0\"?>\n<!DOCTYPE tt [<!ENTITY e \"x\">]>\n<tt>&e;</tt>";
    QTest::newRow("entity beyond the five") << "<tt><p>&nbsp;</p></tt>";
    QTest::newRow("CDATA") << "<tt><p><![CDATA[a]]></p></tt>";
    QTest::newRow("carriage return") << "<tt>\r\n<p>a</p></tt>";
    QTest::newRow("mismatched end tag") << "<tt><p>a</span></tt>";
    QTest::newRow("unterminated") << "<tt><p>a</p>";
    QTest::newRow("undeclared prefix") << "<tt><p x:a=\"1\"/></tt>";
    QTest::newRow("attribute twice") << "<tt><p a=\"1\" a=\"2\"/></tt>";
    QTest::newRow("same attribute by two prefixes") << "<tt xmlns:a=\"urn:x\" xmlns:b=\"urn:x\"><p a:c=\"1\" b:c=\"2\"/></tt>";
    QTest::newRow("attributes without space") << "<tt><p a=\"1\"b=\"2\"/></tt>";
    QTest::newRow("less-than in a value") << "<tt><p a=\"<\"/></tt>";
    QTest::newRow("bare ampersand") << "<tt><p>a & b</p></tt>";
    QTest::newRow("character reference to a control") << "<tt><p>&#1;</p></tt>";
    QTest::newRow("control character") << QStringLiteral("<tt><p>a\u0001</p></tt>");
    QTest::newRow("lone surrogate") << QStringLiteral("<tt><p>a") + QChar(0xD800) + QStringLiteral("</p></tt>");
    QTest::newRow("cdata end in text") << "<tt><p>a ]]> b</p></tt>";
    QTest::newRow("name beyond ASCII") << QStringLiteral("<tt><段/></tt>");
    QTest::newRow("text after the root") << "<tt/>x";
    QTest::newRow("two roots") << "<tt/><tt/>";
    QTest::newRow("double hyphen in a comment") << "<tt><!-- a -- b --></tt>";
    QTest::newRow("another XML version") << "<?xml version=\"1.1\"?><tt/>";
    // The leading newline puts the XML declaration after other content, where it is not allowed.
    QTest::newRow("declaration not first") << "\n<?xml version=\"1.0\"?><tt/>";
    QTest::newRow("prefix bound to nothing") << "<tt xmlns:a=\"\"/>";
}

void TestXmlQuickReader::leavesTheRestToTheStreamReader()
{
    QFETCH(QString, document);
    TXmlEventLog quick;
    // Only the refusal is checked; whatever the log holds after a false return is not examined.
    QVERIFY(!TXmlQuickReader::Read(document, quick));
}

// The Q_OBJECT class is declared in this source file, so its moc output is included below.
CUEMILL_TEST_GUILESS_MAIN(TestXmlQuickReader)
#include "tst_xmlquickreader.moc"
