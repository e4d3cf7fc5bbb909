#pragma once

#include "core/platform/FontAliases.h"

#include <QApplication>
#include <QTest>

// Widget tests need our font rules loaded before the application exists, as main() does.
#define KAZARU_WIDGET_TEST_MAIN(TestClass) \
    int main(int argc, char *argv[]) \
    { \
        installFontAliases(); \
        QApplication app(argc, argv); \
        TestClass test; \
        return QTest::qExec(&test, argc, argv); \
    }
