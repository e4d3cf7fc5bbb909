#pragma once

#include "core/model/Design.h"
#include "core/model/DesignStep.h"

#include <QObject>

class QUndoStack;

// A design being edited: the design as of its last edit, the steps that led there (undo
// and redo), and a signal for every change, whoever made it. What shows the design follows
// the signals; what saves or prints it reads it here.
class DesignDocument : public QObject
{
    Q_OBJECT
public:
    explicit DesignDocument(QObject *parent = nullptr);
    ~DesignDocument() override;

    const Design &design() const { return m_design; }
    QUndoStack &steps() { return *m_steps; }

    // An edit made: `next` becomes the design, as one step (merged into the step before it
    // when both are of the same kind and key). An edit that changes nothing is no step.
    void edit(const Design &next, DesignStep::Kind kind = DesignStep::Kind::Other, const QString &key = {});
    // A new or opened design: nothing to undo.
    void reset(const Design &design);

signals:
    // An edit made `after` of `before`: what shows the design must follow.
    void edited(const Design &before, const Design &after);
    // An undo or a redo put `after` in place of `before`: what shows the design must follow.
    void stepShown(const Design &before, const Design &after);
    // Any change of the design: an edit, an undo, a redo, a reset.
    void changed();

private:
    friend class DesignStep;
    void show(const Design &design);  // undo and redo

    Design m_design;
    QUndoStack *m_steps;
};
