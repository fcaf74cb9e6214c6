/*
 * Keeps a name-to-runner table that test classes fill during static initialization, and main runs
 * the one named by its first argument. The chosen name is stored so RunningName can report it
 * later.
 */
#include "TestMain.h"

#include <QFileInfo>
#include <cstdio>
#include <map>
#include <string>

namespace {

// A function-local static is built on first use, so it exists before any other translation unit's
// static initializer registers into it.
std::map<std::string, TestMain::TRun> &Registry()
{
    static std::map<std::string, TestMain::TRun> registry;
    return registry;
}

std::string &Running()
{
    static std::string name;
    return name;
}

// "…/tests/app/grid/tst_editpanel.cpp" -> "editpanel"
std::string NameOfSource(const char *sourceFile)
{
    QString name = QFileInfo(QString::fromLocal8Bit(sourceFile)).completeBaseName();
    if (name.startsWith(QLatin1String("tst_")))
        name.remove(0, 4);
    return name.toStdString();
}

void PrintNames(const char *program)
{
    std::fprintf(stderr, "usage: %s NAME [QtTest arguments]\nNAME is one of:\n", program);
    for (const auto &entry : Registry())
        std::fprintf(stderr, "  %s\n", entry.first.c_str());
}

} // namespace

bool TestMain::Register(const char *sourceFile, TRun run)
{
    const std::string name = NameOfSource(sourceFile);
    // Two source files with the same base name would clash, so the program stops at startup.
    if (!Registry().emplace(name, run).second) {
        std::fprintf(stderr, "two test classes are registered as %s\n", name.c_str());
        std::abort();
    }
    return true;
}

QString TestMain::RunningName()
{
    return QString::fromStdString(Running());
}

int main(int argc, char *argv[])
{
    // With no argument or an unknown name, main lists the registered names and exits with 2.
    const auto found = argc > 1 ? Registry().find(argv[1]) : Registry().end();
    if (found == Registry().end()) {
        PrintNames(argv[0]);
        return 2;
    }
    Running() = found->first;
    // QtTest reads its own arguments after the program's name, which takes the test's place.
    argv[1] = argv[0];
    return found->second(argc - 1, argv + 1);
}
