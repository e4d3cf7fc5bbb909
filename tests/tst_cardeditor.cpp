// Editing the design on the card without any window: the commands on items, the steps they
// make, and the page the card would show, measured once per change.
#include "core/card/CardLayout.h"
#include "core/docs/CardEditor.h"
#include "core/docs/DesignLayout.h"
#include "core/model/DesignDocument.h"
#include "core/platform/FontAliases.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

using namespace Qt::StringLiterals;

namespace {

PrinterPage a4Landscape()
{
    PrinterPage page;
    page.dpiX = page.dpiY = 600;
    page.paperWidth = page.pageWidth = 297 * 600 * 10 / 254;
    page.paperHeight = page.pageHeight = 210 * 600 * 10 / 254;
    return page;
}

const QString Extra = u"PaintBoxEL3"_s;
const QString Picture = u"ImageEL1"_s;

} // namespace

class TstCardEditor : public QObject
{
    Q_OBJECT
    DesignDocument *m_document = nullptr;
    CardEditor *m_editor = nullptr;

    const Design &design() const { return m_document->design(); }
    const DesignItem &item(const QString &name) const { return *design().item(name); }
    QUndoStack &steps() { return m_document->steps(); }

private Q_SLOTS:
    void init()
    {
        m_document = new DesignDocument(this);
        m_editor = new CardEditor(*m_document);
        m_editor->setCard(a4Landscape(), 96);
        QCOMPARE(m_editor->cardSize(), CardLayout::shownCardSize(a4Landscape(), 96));
        Design start = DesignLayout::freshDesign(m_editor->cardSize(), 96,
                                               {DefaultFont{u"@IPAexMincho"_s, 48, 0},
                                                DefaultFont{u"@IPAexMincho"_s, 36, 0},
                                                DefaultFont{u"@IPAexMincho"_s, 11, 0}});
        start.inscription = u"御祝"_s;
        start.names = {u"山田太郎"_s};
        DesignItem extra;
        extra.name = Extra;
        extra.text = u"吉日"_s;
        extra.position = QPoint(40, 40);
        start.backToFront.append(extra);
        DesignItem picture;
        picture.kind = DesignItem::Kind::Picture;
        picture.name = Picture;
        picture.geometry = QRect(100, 100, 80, 60);
        start.backToFront.append(picture);
        m_document->reset(start);
    }
    void cleanup()
    {
        delete m_editor;
        delete m_document;
    }

    // The moves of one drag are one step however many they are; the next drag is another.
    void gesturesMergeByKey()
    {
        const Design start = design();
        for (int i = 1; i <= 5; ++i)
            m_editor->placeItem(Picture, QRect(100 + i, 100 + 2 * i, 80, 60), DesignStep::Kind::Drag, u"ImageEL1#1"_s);
        QCOMPARE(item(Picture).geometry, QRect(105, 110, 80, 60));
        for (int i = 1; i <= 3; ++i)
            m_editor->moveItem(Extra, QPoint(0, 1), DesignStep::Kind::Nudge, Extra);
        m_editor->placeItem(Picture, QRect(0, 0, 40, 30), DesignStep::Kind::Drag, u"ImageEL1#2"_s);
        QCOMPARE(steps().count(), 3);
        QCOMPARE(item(Extra).position, QPoint(40, 43));
        steps().undo();
        QCOMPARE(item(Picture).geometry, QRect(105, 110, 80, 60));
        steps().undo();
        steps().undo();
        QVERIFY(design() == start);
    }

    // Centring puts the item's middle on the card's; a text stays meant to be centred.
    void centring()
    {
        m_editor->centreItem(Picture);
        QCOMPARE(item(Picture).geometry.center().x(), m_editor->cardSize().width() / 2 - 1);
        m_editor->centreItem(Extra);
        QVERIFY(item(Extra).centred);
        const PageContent::Item *shown = [&] {
            m_editor->composePage();
            return m_editor->composedPage().item(Extra);
        }();
        QVERIFY(shown);
        QVERIFY(qAbs(shown->text.geometry.center().x() - m_editor->cardSize().width() / 2) <= 1);
        m_editor->centreItem(u"nothing of that name"_s);
        QCOMPARE(steps().count(), 2);
    }

    // Every card keeps its inscription and names; other items go, and come back on undo.
    void removing()
    {
        QVERIFY(!m_editor->removeItem(Design::InscriptionName));
        QVERIFY(!m_editor->removeItem(Design::NamesName));
        QCOMPARE(steps().count(), 0);
        QVERIFY(m_editor->removeItem(Extra));
        QVERIFY(!design().item(Extra));
        m_editor->bringToFront(Design::NamesName);
        QCOMPARE(design().backToFront.last().name, Design::NamesName);
        steps().undo();
        steps().undo();
        QVERIFY(design().item(Extra));
    }

    // Whoever edits, the document tells what changed from what; the page the card shows is
    // the design's as it now is.
    void editsAreAnnounced()
    {
        QSignalSpy edited(m_document, &DesignDocument::edited);
        m_editor->edit([](Design &next) { next.inscription = u"御出産御祝"_s; }, DesignStep::Kind::Typing, u"omote"_s);
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.at(0).at(0).value<Design>().inscription, u"御祝"_s);
        QCOMPARE(edited.at(0).at(1).value<Design>().inscription, u"御出産御祝"_s);
        m_editor->edit([](Design &) {});  // nothing changed: no step, nothing announced
        QCOMPARE(edited.count(), 1);
        m_editor->composePage();
        QVERIFY(m_editor->composedPage().holds(design(), m_editor->paper(), m_editor->ppi()));
        m_editor->tidy();
        QVERIFY(!m_editor->composedPage().holds(design(), m_editor->paper(), m_editor->ppi()));
        m_editor->composePage();
        QVERIFY(m_editor->composedPage().holds(design(), m_editor->paper(), m_editor->ppi()));
    }
};

int main(int argc, char **argv)
{
    installFontAliases();
    QGuiApplication app(argc, argv);
    TstCardEditor test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cardeditor.moc"
