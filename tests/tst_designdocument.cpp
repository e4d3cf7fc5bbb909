// The design document without any window: edits become steps, undo and redo put designs
// back and say so, keystrokes merge, a new design starts afresh.
#include "core/docs/DesignFile.h"
#include "core/model/DesignDocument.h"

#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

using namespace Qt::StringLiterals;

namespace {

// Drives a DesignDocument through edit, undo, redo and reset, and compares whole Design values
// after the moves. Designs are plain values here: a test copies one, changes the copy and hands it
// to edit, which turns the difference into a step on the undo stack. Signal spies count how often
// the document reports a change and what it passes along. A test makes its own document, so no
// state runs from one to the next.
Design withInscription(Design design, const QString &text)
{
    design.inscription = text;
    return design;
}

} // namespace

class TstDesignDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editsUndoneAndRedone()
    {
        DesignDocument document;
        const Design start = document.design();
        QSignalSpy shown(&document, &DesignDocument::stepShown);
        QSignalSpy changed(&document, &DesignDocument::changed);

        const Design first = withInscription(start, u"御祝"_s);
        document.edit(first);
        Design second = first;
        second.mizuhikiKind = 3;
        document.edit(second);
        document.edit(second);  // nothing changed: no step
        QCOMPARE(document.steps().count(), 2);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(shown.count(), 0);  // an edit is already on show where it was made

        document.steps().undo();
        QCOMPARE(document.design(), first);
        QCOMPARE(shown.count(), 1);
        // The signal carries the design left behind first and the design now shown second, so
        // undoing the second edit reports second, then first.
        QCOMPARE(shown.last().at(0).value<Design>(), second);
        QCOMPARE(shown.last().at(1).value<Design>(), first);
        document.steps().undo();
        QCOMPARE(document.design(), start);
        QVERIFY(!document.steps().canUndo());
        document.steps().redo();
        document.steps().redo();
        QCOMPARE(document.design(), second);
        // Two edits, two undos and two redos make six; the edit that changed nothing sent no
        // signal.
        QCOMPARE(changed.count(), 6);

        // A new edit after an undo drops what could have been redone.
        document.steps().undo();
        document.edit(withInscription(first, u"寿"_s));
        QVERIFY(!document.steps().canRedo());
    }

    // Keystrokes in one field are one step; typed away again, no step at all.
    void typingMerges()
    {
        DesignDocument document;
        const Design start = document.design();
        // The field string is the key for merging: typing steps join only while it stays the same.
        const QString field = u"cmbOmote/PaintBoxEL1"_s;
        // Each turn builds on start, not on the turn before, so the typed text replaces the last
        // one as a field's content would.
        for (const QString &typed : {u"御"_s, u"御祝"_s, u"御祝い"_s})
            document.edit(withInscription(start, typed), DesignStep::Kind::Typing, field);
        QCOMPARE(document.steps().count(), 1);
        // Another field is another step.
        Design names = document.design();
        names.names = {u"山田"_s};
        document.edit(names, DesignStep::Kind::Typing, u"memNagaki/PaintBoxEL2"_s);
        QCOMPARE(document.steps().count(), 2);
        document.steps().undo();
        // One undo takes back only the names, because the inscription was typed under another
        // field and is a step of its own.
        QCOMPARE(document.design().inscription, u"御祝い"_s);
        document.steps().undo();
        QCOMPARE(document.design(), start);

        document.steps().redo();
        document.steps().redo();
        // The top step belongs to the names field, so this typing opens a third step. The next
        // edit returns to the design that step began from, and the step vanishes: the count goes
        // from 3 back to 2.
        document.edit(withInscription(names, u"御祝い!"_s), DesignStep::Kind::Typing, field);
        document.edit(names, DesignStep::Kind::Typing, field);
        QCOMPARE(document.steps().count(), 2);  // typed and typed away: nothing to undo of it
    }

    void resetStartsAfresh()
    {
        DesignDocument document;
        document.edit(withInscription(Design(), u"御祝"_s));
        // Attached after the first edit, so the single signal counted below comes from reset.
        QSignalSpy changed(&document, &DesignDocument::changed);
        const Design opened = withInscription(Design(), u"内祝"_s);
        document.reset(opened);
        QCOMPARE(document.design(), opened);
        QVERIFY(!document.steps().canUndo());
        QCOMPARE(changed.count(), 1);
    }

    // A thousand edits, all undone: the design saved is the one at the start, byte for byte.
    void bringToFront()
    {
        Design five;
        for (const QString &name : {u"ImageEL1"_s, u"PaintBoxEL3"_s, u"PaintBoxEL2"_s, u"ImageEL2"_s, u"PaintBoxEL1"_s}) {
            DesignItem item;
            item.name = name;
            five.backToFront.append(item);
        }
        const auto order = [](const Design &design) {
            QStringList names;
            for (const DesignItem &item : design.backToFront)
                names.append(item.name);
            return names;
        };
        Design front = five;
        front.bringToFront(u"ImageEL1"_s);
        QCOMPARE(order(front), QStringList({u"PaintBoxEL3"_s, u"PaintBoxEL2"_s, u"ImageEL2"_s, u"PaintBoxEL1"_s,
                                            u"ImageEL1"_s}));
        QCOMPARE(order(five).first(), u"ImageEL1"_s);  // the copy it came from keeps its order
        // No item has this name, so nothing moves and ImageEL1 stays in front.
        front.bringToFront(u"PaintBoxEL9"_s);
        QCOMPARE(order(front).last(), u"ImageEL1"_s);
    }

    void thousandEditsUndone()
    {
        DesignDocument document;
        Design design;
        design.names = {u"山田太郎"_s};
        DesignItem extra;
        extra.name = u"PaintBoxEL3"_s;
        extra.text = u"内祝"_s;
        design.backToFront = {extra};
        // Gives the document an item before the loop starts, since the loop moves backToFront[0]
        // and would index an empty list otherwise.
        document.reset(design);
        const QStringList start = DesignFile::designLines(document.design());
        for (int i = 0; i < 1000; ++i) {
            Design next = document.design();
            switch (i % 4) {
            case 0: next.inscription += QChar(u'一' + i % 40); break;
            case 1: next.offsetX = (i % 200 - 100) / 10.0; break;
            // The shift can be nothing: i = 122 gives 122 % 7 - 3 = 0 and 122 % 5 - 2 = 0. Such an
            // edit makes no step, so the loops below ask canUndo and canRedo instead of counting
            // to a thousand.
            case 2: next.backToFront[0].position += QPoint(i % 7 - 3, i % 5 - 2); break;
            default: next.nameSpacing = (i % 90) / 10.0; break;
            }
            document.edit(next, i % 8 == 0 ? DesignStep::Kind::Typing : DesignStep::Kind::Other,
                          u"field"_s);
        }
        const QStringList end = DesignFile::designLines(document.design());
        // Without a real difference the comparison after the undos would prove nothing.
        QVERIFY(end != start);
        while (document.steps().canUndo())
            document.steps().undo();
        QCOMPARE(DesignFile::designLines(document.design()), start);
        while (document.steps().canRedo())
            document.steps().redo();
        QCOMPARE(DesignFile::designLines(document.design()), end);
    }
};

QTEST_GUILESS_MAIN(TstDesignDocument)
#include "tst_designdocument.moc"
