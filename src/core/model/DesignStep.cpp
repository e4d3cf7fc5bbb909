#include "core/model/DesignStep.h"

#include "core/model/DesignDocument.h"

DesignStep::DesignStep(DesignDocument &document, const Design &before, const Design &after, Kind kind,
                       const QString &key)
    : FDocument(document)
    , FBefore(before)
    , FAfter(after)
    , FKind(kind)
    , FKey(key)
{
}

void DesignStep::undo() { FDocument.show(FBefore); }

void DesignStep::redo()
{
    if (FMade) {
        FMade = false;
        return;
    }
    FDocument.show(FAfter);
}

bool DesignStep::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const DesignStep *>(other);
    if (next->FKey != FKey)
        return false;
    FAfter = next->FAfter;
    // Typed and typed away again: nothing left to undo.
    setObsolete(FAfter == FBefore);
    return true;
}
