#pragma once

#include "core/model/Design.h"

#include <QUndoCommand>

class DesignDocument;

// One step of editing a design, kept as the design before and after it: undoing puts the
// one back in its document, redoing the other. Steps of the same kind and key in a row
// (keystrokes in one field, arrow-key nudges of one item, the moves of one drag) merge into
// one, as text editors do.
class DesignStep : public QUndoCommand
{
public:
    enum class Kind { Other = -1, Typing = 1, Nudge = 2, Drag = 3 };

    // The step has already been made: the first redo (QUndoStack::push) does nothing.
    DesignStep(DesignDocument &document, const Design &before, const Design &after, Kind kind, const QString &key);

    void undo() override;
    void redo() override;
    int id() const override { return int(m_kind); }
    bool mergeWith(const QUndoCommand *other) override;

    const Design &before() const { return m_before; }
    const Design &after() const { return m_after; }

private:
    DesignDocument &m_document;
    Design m_before;
    Design m_after;
    Kind m_kind;
    QString m_key;
    bool m_made = true;
};
