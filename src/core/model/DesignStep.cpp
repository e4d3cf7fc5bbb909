/*
 * Keeps the design on both sides of an edit and puts either back through the document's show(); a
 * merge keeps the first before and takes the latest after.
 */
#include "core/model/DesignStep.h"

#include "core/model/DesignDocument.h"

DesignStep::DesignStep(DesignDocument &document, const Design &before, const Design &after, Kind kind,
                       const QString &key)
    : m_document(document)
    , m_before(before)
    , m_after(after)
    , m_kind(kind)
    , m_key(key)
{
}

void DesignStep::undo() { m_document.show(m_before); }

void DesignStep::redo()
{
    if (m_made) {
        m_made = false;
        return;
    }
    m_document.show(m_after);
}

bool DesignStep::mergeWith(const QUndoCommand *other)
{
    // QUndoStack offers a merge only between equal ids other than -1, so the kinds already match
    // here.
    const auto *next = static_cast<const DesignStep *>(other);
    if (next->m_key != m_key)
        return false;
    m_after = next->m_after;
    // Typed and typed away again: nothing left to undo.
    setObsolete(m_after == m_before);
    return true;
}
