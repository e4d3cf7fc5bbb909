// The whole-page offset without a window: the design's own, one step per change, clamped at
// ±10 mm, and kept for the printer and paper it was set on.
#include "core/docs/CardEditor.h"
#include "core/model/DesignDocument.h"
#include "ui/print/CurrentPrinter.h"
#include "ui/print/PrintOffsetController.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using Offsets = PrinterOffsets::Offsets;
using Step = PrintOffsetController::Step;

class TstPrintOffsetController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stepsSetsAndKeeps()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        DesignDocument document;
        CardEditor editor(document);
        CurrentPrinter printer;
        printer.useSystemPrinter();  // no print server here: the built-in PDF printer
        QVERIFY(!printer.PrinterName().isEmpty() && !printer.PaperName().isEmpty());
        editor.setCard(printer.page(), 96);

        PrintOffsetController offsets(editor, printer);
        offsets.load(data.path() + u'/');
        QCOMPARE(offsets.keptForPrinter(), std::nullopt);

        offsets.step(Step::Right);
        offsets.step(Step::Up);
        QCOMPARE(offsets.offsets(), (Offsets{1, -1}));
        QCOMPARE(document.design().offsetTenths(), QPoint(1, -1));
        QCOMPARE(document.steps().count(), 2);  // each press a step of the design
        QCOMPARE(offsets.keptForPrinter(), (Offsets{1, -1}));

        // At the limit a press changes nothing and makes no step.
        offsets.set({100, -100});
        const int steps = document.steps().count();
        offsets.step(Step::Right);
        offsets.step(Step::Up);
        QCOMPARE(offsets.offsets(), (Offsets{100, -100}));
        QCOMPARE(document.steps().count(), steps);

        // Undone, the design goes back; what was kept for the printer stays until set again.
        document.steps().undo();
        QCOMPARE(offsets.offsets(), (Offsets{1, -1}));

        // Another start reads the pair back from the data folder.
        PrintOffsetController again(editor, printer);
        again.load(data.path() + u'/');
        QCOMPARE(again.keptForPrinter(), (Offsets{100, -100}));
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TstPrintOffsetController test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printoffsetcontroller.moc"
