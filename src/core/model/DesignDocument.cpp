#include "core/model/DesignDocument.h"

#include <QUndoStack>

DesignDocument::DesignDocument(QObject *parent)
    : QObject(parent)
    , FSteps(new QUndoStack(this))
{
}

DesignDocument::~DesignDocument() = default;

void DesignDocument::edit(const Design &next, DesignStep::Kind kind, const QString &key)
{
    if (next == FDesign)
        return;
    const Design before = FDesign;
    FDesign = next;
    FSteps->push(new DesignStep(*this, before, next, kind, key));
    emit edited(before, FDesign);
    emit changed();
}

void DesignDocument::reset(const Design &design)
{
    FSteps->clear();
    const bool differs = design != FDesign;
    FDesign = design;
    if (differs)
        emit changed();
}

void DesignDocument::show(const Design &design)
{
    const Design before = FDesign;
    FDesign = design;
    emit stepShown(before, design);
    emit changed();
}
