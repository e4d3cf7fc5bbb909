/*
 * Holds the current design and its undo stack: an edit sets the design and pushes a step, while
 * undo and redo return from that step through show(), which pushes nothing.
 */
#include "core/model/DesignDocument.h"

#include <QUndoStack>

DesignDocument::DesignDocument(QObject *parent)
    : QObject(parent)
    , m_steps(new QUndoStack(this))
{
}

DesignDocument::~DesignDocument() = default;

void DesignDocument::edit(const Design &next, DesignStep::Kind kind, const QString &key)
{
    if (next == m_design)
        return;
    const Design before = m_design;
    m_design = next;
    // push() calls the step's redo() at once and takes ownership; a merged step is deleted there.
    m_steps->push(new DesignStep(*this, before, next, kind, key));
    emit edited(before, m_design);
    emit changed();
}

void DesignDocument::reset(const Design &design)
{
    m_steps->clear();
    const bool differs = design != m_design;
    m_design = design;
    if (differs)
        emit changed();
}

void DesignDocument::show(const Design &design)
{
    const Design before = m_design;
    m_design = design;
    emit stepShown(before, design);
    emit changed();
}
