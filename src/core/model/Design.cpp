#include "model/Design.h"

const DesignItem *Design::item(const QString &name) const
{
    for (const DesignItem &i : backToFront) {
        if (i.name == name)
            return &i;
    }
    return nullptr;
}
