#pragma once

// The main() of our Google Benchmark programs: a Qt application (offscreen
// unless a platform is named), what the program sets up before its first
// case, then the cases the command line asks for.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

inline int runBenchmarks(int argc, char **argv, const std::function<void()> &setUp = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (setUp)
        setUp();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
