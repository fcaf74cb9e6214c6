/*
 * Tests `SubtitleToHtml` by loading its HTML into a `QTextDocument` and flattening the rendered
 * document into runs of text, each marked with its italic, bold, underline and colour. The
 * expected lists describe what a reader sees rather than the HTML string. The generated markup may
 * therefore change as long as it renders the same.
 */
#include "TestMain.h"
#include "app/widgets/SubtitleMarkup.h"

#include <QTextDocument>
#include <QTextFragment>
#include <QtTest>

// The memo under the video shows a subtitle's formatting tags as formatting.
class TestSubtitleMarkup : public QObject {
    Q_OBJECT

private slots:
    void tagsBecomeFormatting_data();
    void tagsBecomeFormatting();
};

namespace {

// Each run of the shown text with its formatting: "text[ibu#colour]".
QStringList Runs(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    QStringList runs;
    // Blocks are paragraphs. Within a block, each fragment is a longest span of one character
    // format, so "a<u>b</u>" inside bold yields the two runs "a[b]" and "b[bu]".
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            QString marks;
            if (format.fontItalic())
                marks += u'i';
            // Any weight at or above Bold counts, so heavier weights also mark "b".
            if (format.fontWeight() >= QFont::Bold)
                marks += u'b';
            if (format.fontUnderline())
                marks += u'u';
            // A colour is added only when the format sets a foreground brush, so text in the
            // default colour gets no mark. `QColor::name()` gives #rrggbb in lower case, which is
            // why "blue" is expected as "#0000ff".
            if (format.hasProperty(QTextFormat::ForegroundBrush))
                marks += format.foreground().color().name();
            runs << fragment.text() + (marks.isEmpty() ? QString() : u'[' + marks + u']');
        }
        // A pilcrow follows every block and the last one is removed, so it only separates blocks:
        // single-block input yields no pilcrow at all.
        runs << QStringLiteral("¶");
    }
    runs.removeLast();
    return runs;
}

} // namespace

void TestSubtitleMarkup::tagsBecomeFormatting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("runs");

    QTest::newRow("plain") << "a < b & c" << QStringList{"a < b & c"};
    QTest::newRow("italic, any case") << "x <I>y</i> z" << QStringList{"x ", "y[i]", " z"};
    QTest::newRow("bold and underline nested") << "<b>a<u>b</u></b>" << QStringList{"a[b]", "b[bu]"};
    QTest::newRow("font colour, quoted or not")
        << "<font color=\"#ff0000\">r</font><font color=blue>b</font>" << QStringList{"r[#ff0000]", "b[#0000ff]"};
    // The expected U+2028 line separator shows that CR LF becomes a line break inside the same
    // block, not a new paragraph, and that the CR leaves no character behind.
    QTest::newRow("line breaks, CR LF included")
        << "one\r\n<i>two</i>" << QStringList{QStringLiteral("one\u2028"), QStringLiteral("two[i]")};
    // Tags other than the supported ones are escaped, so the whole input stays one plain run.
    QTest::newRow("other tags show as typed") << "<script>x</script><s>y</s>"
                                              << QStringList{"<script>x</script><s>y</s>"};
    // The opening tag with an unnamed colour is shown as typed, while its closing tag does not
    // appear, as the expected run records.
    QTest::newRow("a colour nobody can name shows as typed")
        << "<font color=\"nosuch\">x</font>" << QStringList{"<font color=\"nosuch\">x"};
}

void TestSubtitleMarkup::tagsBecomeFormatting()
{
    QFETCH(QString, text);
    QFETCH(QStringList, runs);
    QCOMPARE(Runs(SubtitleToHtml(text)), runs);
}

CUEMILL_TEST_MAIN(TestSubtitleMarkup)
#include "tst_subtitlemarkup.moc"
