#include "model/DesignStep.h"

DesignStep::DesignStep(const Design &before, const Design &after, Kind kind, const QString &key, Show show)
    : FBefore(before)
    , FAfter(after)
    , FKind(kind)
    , FKey(key)
    , FShow(std::move(show))
{
}

void DesignStep::undo() { FShow(FBefore); }

void DesignStep::redo()
{
    if (FMade) {
        FMade = false;
        return;
    }
    FShow(FAfter);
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
