/*
 * Runs every fuzz harness once on each input file kept for it, one Qt Test data row per file. The
 * data function looks in the "corpus" and "regressions" folders under the inputs root for a
 * subfolder named after each harness, and the test passes that file's bytes to the harness.
 * initTestCase has to run before any row, so that a broken property throws std::runtime_error and
 * the test reports it as a failure of that row.
 */
#include "FuzzHarnesses.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <stdexcept>

// Replays every input kept for the harnesses: the seeds the fuzzer starts from and the inputs
// that once broke a property or crashed, so none of those faults comes back unnoticed.
class TestFuzzRegressions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keptInputsHold_data();
    void keptInputsHold();
};

void TestFuzzRegressions::initTestCase()
{
    // The handler turns a harness's failure report into an exception, so the catch in
    // keptInputsHold can fail just that row. It is installed once and kept for every row after it.
    FuzzHarness::SetFailureHandler([](const std::string &what) { throw std::runtime_error(what); });
}

void TestFuzzRegressions::keptInputsHold_data()
{
    QTest::addColumn<int>("harness");
    QTest::addColumn<QString>("path");
    const QDir root(QStringLiteral(CUEMILL_FUZZ_INPUTS));
    const auto &harnesses = FuzzHarness::All();
    for (int h = 0; h < int(harnesses.size()); ++h) {
        int inputs = 0;
        for (const char *kind : {"corpus", "regressions"}) {
            // The folder is <root>/<kind>/<harness name>. If that folder does not exist, entryList
            // gives an empty list and it adds no rows.
            const QDir dir(root.filePath(QStringLiteral("%1/%2").arg(QLatin1String(kind), QLatin1String(harnesses[h].Name))));
            for (const QString &file : dir.entryList(QDir::Files, QDir::Name)) {
                // The row stores the harness's index h rather than the harness itself.
                // keptInputsHold looks the harness up again in FuzzHarness::All() by that index.
                QTest::addRow("%s/%s/%s", kind, harnesses[h].Name, qPrintable(file)) << h << dir.filePath(file);
                ++inputs;
            }
        }
        // A harness with no files in either folder still gets one row, with an empty path. That
        // row fails the QVERIFY2 in keptInputsHold, so a harness with no inputs shows up as a
        // failure instead of as zero rows.
        if (inputs == 0)
            QTest::addRow("%s has no inputs", harnesses[h].Name) << h << QString();
    }
}

void TestFuzzRegressions::keptInputsHold()
{
    QFETCH(int, harness);
    QFETCH(QString, path);
    QVERIFY2(!path.isEmpty(), "every harness keeps at least one input");
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray input = file.readAll();
    try {
        FuzzHarness::All()[harness].Run(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
    } catch (const std::runtime_error &broken) {
        QFAIL(broken.what());
    }
}

CUEMILL_TEST_GUILESS_MAIN(TestFuzzRegressions)
#include "tst_fuzzregressions.moc"
