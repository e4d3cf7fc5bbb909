// The customs of noshi, each one step: 用途 (what a gift is for) sets the mizuhiki, the kind
// of inscription, the inscription with its usual alternatives and the ink, from the data
// folder's table; 外一同 and 夫婦 rewrite several givers' names as custom writes them, and
// 肩書 sets the first line smaller as a company name or title; 縦中横 sets short runs of
// digits or capitals upright in one cell of a column.
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowPrivate.h"

#include "ui/card/CardFrame.h"
#include "ui/card/TextItemFrame.h"
#include "core/docs/DesignLayout.h"
#include "core/model/DesignDocument.h"
#include "core/model/NameCustoms.h"
#include "ui/platform/MessageBoxes.h"
#include "core/settings/AppSettings.h"
#include "core/settings/SettingsModel.h"
#include "core/settings/TextFile.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QMenu>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

const QString kChooseOccasion = u"（用途を選ぶ）"_s;

} // namespace

void MainWindow::buildOccasionChoice(QFrame *panel)
{
    d->cmbYouto = new QComboBox(panel);
    d->cmbYouto->setObjectName(u"cmbYouto"_s);
    d->cmbYouto->setMinimumWidth(140);
    d->cmbYouto->setMaxVisibleItems(24);
    setHint(d->cmbYouto, u"用途|贈る用途を選ぶと、水引・表書き・文字色をその用途の習わしに合わせます。"_s);
    connect(d->cmbYouto, &QComboBox::activated, this, [this](int index) {
        if (index > 0)
            chooseOccasion(d->cmbYouto->itemText(index));
    });

    d->actRegionalCondolence = new QAction(u"弔事の水引を関西・北陸の習わしにする"_s, this);
    d->actRegionalCondolence->setObjectName(u"actRegionalCondolence"_s);
    d->actRegionalCondolence->setCheckable(true);
    setHint(d->actRegionalCondolence, u"法要や香典返しの用途を選んだとき、黒白の代わりに紫黄の水引にします。"_s);
    d->Setting->insertAction(d->N3, d->actRegionalCondolence);  // under 設定画面
    connect(d->ssbOthers, &QToolButton::clicked, this, &MainWindow::writeRepresentativeAndOthers);
    connect(d->ssbCouple, &QToolButton::clicked, this, &MainWindow::alignCouple);
    connect(d->ssbTitle, &QToolButton::clicked, this, &MainWindow::setNamesTitle);
    connect(d->memNagaki, &QPlainTextEdit::textChanged, this, &MainWindow::offerNameCustoms);
    offerNameCustoms();

    connect(d->actRegionalCondolence, &QAction::toggled, this, [this](bool on) {
        if (on != settings().regionalCondolence)
            d->m_settings->edit([on](AppSettings &values) { values.regionalCondolence = on; });
    });
}

void MainWindow::loadOccasions()
{
    d->occasions = OccasionTable::load(settings().dataFolder);
    {
        const MainWindowPrivate::ProgramFill fill(*d);
        d->cmbYouto->clear();
        d->cmbYouto->addItem(kChooseOccasion);
        for (const OccasionTable::Occasion &occasion : d->occasions.occasions())
            d->cmbYouto->addItem(occasion.name);
        d->actRegionalCondolence->setChecked(settings().regionalCondolence);
    }
    // Once a run, after the window is up: a shop's own line that cannot be read is named,
    // the rest of the table is used.
    if (!d->occasions.skipped().isEmpty()) {
        const QString text =
            DataTable::skippedLinesMessage(u"用途の一覧"_s, OccasionTable::FileName, d->occasions.skipped());
        QMetaObject::invokeMethod(
            this, [this, text] { MessageBoxes::show(this, {u"Kazaru"_s, text, QMessageBox::Warning, QMessageBox::Ok}); },
            Qt::QueuedConnection);
    }
}

QStringList MainWindow::occasionNames() const
{
    QStringList names;
    for (const OccasionTable::Occasion &occasion : d->occasions.occasions())
        names.append(occasion.name);
    return names;
}

bool MainWindow::chooseOccasion(const QString &name)
{
    const OccasionTable::Occasion *occasion = d->occasions.find(name);
    if (!occasion)
        return false;
    // Dressed for the occasion and laid out as a shop would, in one step.
    editDesign([&](Design &next) {
        next = OccasionTable::applied(next, *occasion, settings().regionalCondolence);
        DesignLayout::tidy(next, d->FraSetDisp1->cardSize(), ppi());
    });
    {
        const MainWindowPrivate::ProgramFill fill(*d);
        offerInscriptions(occasion->inscriptions);
        d->cmbYouto->setCurrentIndex(d->cmbYouto->findText(name));
    }
    // The panel shows the inscription's new ink and words.
    selectTextItem(d->PaintBoxEL1);
    return true;
}

void MainWindow::offerInscriptions(const QStringList &words)
{
    const QString text = d->cmbOmote->currentText();
    // The word list of the kind in force, the occasion's words first.
    for (QRadioButton *kind : {d->rbOmoteSyu1, d->rbOmoteSyu2, d->rbOmoteSyu3}) {
        if (kind->isChecked())
            showInscriptionKind(kind);
    }
    for (qsizetype i = words.size() - 1; i >= 0; --i) {
        const int present = d->cmbOmote->findText(words.at(i));
        if (present >= 0)
            d->cmbOmote->removeItem(present);
        d->cmbOmote->insertItem(0, words.at(i));
    }
    d->cmbOmote->setCurrentIndex(-1);
    d->cmbOmote->setEditText(text);
}

void MainWindow::offerNameCustoms()
{
    const QStringList givers =
        NameCustoms::givers(TextFile::splitLines(d->memNagaki->toPlainText()), d->document->design().namesTitle);
    d->ssbOthers->setEnabled(NameCustoms::offersOthers(givers));
    d->ssbCouple->setEnabled(NameCustoms::offersCouple(givers));
}

void MainWindow::writeRepresentativeAndOthers() { rewriteGivers(NameCustoms::representativeAndOthers); }

void MainWindow::alignCouple() { rewriteGivers(NameCustoms::coupleAligned); }

void MainWindow::setNamesTitle(bool on)
{
    editDesign([on](Design &next) { next.namesTitle = on; });
    d->ssbTitle->setChecked(d->document->design().namesTitle);
}

void MainWindow::rewriteGivers(QStringList (*rewrite)(const QStringList &))
{
    editDesign([rewrite](Design &next) {
        next.names = NameCustoms::withGivers(next.names, next.namesTitle,
                                             rewrite(NameCustoms::givers(next.names, next.namesTitle)));
    });
}

void MainWindow::showUprightRuns(UprightRuns upright)
{
    d->actUprightDigits->setChecked(upright.testFlag(UprightRun::Digits));
    d->actUprightLongNumbers->setChecked(upright.testFlag(UprightRun::LongNumbers));
    d->actUprightLongNumbers->setEnabled(upright.testFlag(UprightRun::Digits));
    d->actUprightCapitals->setChecked(upright.testFlag(UprightRun::Capitals));
}

void MainWindow::setUprightRun(UprightRun run, bool on)
{
    const DesignItem *item =
        qobject_cast<TextItemFrame *>(d->m_actObj) ? d->document->design().item(d->m_actObj->objectName()) : nullptr;
    if (!item)
        return;
    UprightRuns upright = item->uprightRuns;
    upright.setFlag(run, on);
    // Longer numbers are a widening of the numbers' setting, never on without it.
    if (!upright.testFlag(UprightRun::Digits))
        upright.setFlag(UprightRun::LongNumbers, false);
    showUprightRuns(upright);
    const QString name = item->name;
    editDesign([&](Design &next) {
        if (DesignItem *changed = next.item(name))
            changed->uprightRuns = upright;
    });
}
