#pragma once

#include <QtTest>

// The test classes of a layer share one program. Each registers itself under the name of its
// source file (tst_editpanel.cpp: "editpanel"), and the program runs the class named by its
// first argument, passing the rest to QtTest; CTest runs every class in a process of its own.
namespace TestMain {
using TRun = int (*)(int argc, char *argv[]);
bool Register(const char *sourceFile, TRun run);
// The name this process runs, to start a child process of the same test.
QString RunningName();
} // namespace TestMain

#if defined(QT_WIDGETS_LIB)
#define CUEMILL_TEST_APPLICATION QApplication
#elif defined(QT_GUI_LIB)
#define CUEMILL_TEST_APPLICATION QGuiApplication
#else
#define CUEMILL_TEST_APPLICATION QCoreApplication
#endif

// The body of a test's main as QTEST_MAIN writes it, after `setup`, which may make the
// application object and return early.
#define CUEMILL_TEST_RUN(TestObject, ...)                                                       \
    namespace {                                                                                \
    int Run##TestObject(int argc, char *argv[])                                                \
    {                                                                                          \
        QTest::Internal::callInitMain<TestObject>();                                          \
        __VA_ARGS__                                                                            \
        TestObject tc;                                                                         \
        QTEST_SET_MAIN_SOURCE_PATH                                                             \
        return QTest::qExec(&tc, argc, argv);                                                  \
    }                                                                                          \
    [[maybe_unused]] const bool Registered##TestObject = TestMain::Register(__FILE__, &Run##TestObject); \
    }

#define CUEMILL_TEST_APPLICATION_SETUP(Application)                                              \
    Application app(argc, argv);                                                               \
    app.setAttribute(Qt::AA_Use96Dpi, true);

#define CUEMILL_TEST_MAIN(TestObject) \
    CUEMILL_TEST_RUN(TestObject, CUEMILL_TEST_APPLICATION_SETUP(CUEMILL_TEST_APPLICATION))
#define CUEMILL_TEST_GUILESS_MAIN(TestObject) \
    CUEMILL_TEST_RUN(TestObject, CUEMILL_TEST_APPLICATION_SETUP(QCoreApplication))
#define CUEMILL_TEST_APPLESS_MAIN(TestObject) CUEMILL_TEST_RUN(TestObject)
