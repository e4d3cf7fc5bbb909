#pragma once

#include "core/base/ItemAlignment.h"
#include "core/base/PrinterSettings.h"
#include "core/model/DesignItem.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

// A noshi design as its file holds it, without any window: what the card, the page and the
// file are made from. Starts as a fresh card does.
struct Design {
    static inline const QString InscriptionName = QStringLiteral("PaintBoxEL1");
    static inline const QString NamesName = QStringLiteral("PaintBoxEL2");

    int kind = 1;  // 1 慶事, 2 仏事, 3 その他: which inscription word list is offered
    ItemAlignment namesAlignment = ItemAlignment::Right;
    double nameSpacing = 5.0;  // millimetres, one decimal
    int mizuhikiKind = 0;      // 0: none
    double offsetX = 0;        // millimetres, one decimal, within ±10
    double offsetY = 0;
    static constexpr double MaxOffset = 10.0;
    QString inscription;
    QStringList names;             // one line each, empty lines included
    bool namesTitle = false;       // the first line is a company name or title, set smaller
    QList<DesignItem> backToFront;  // the items, the last one in front
    // The printer and paper, as the design's .kzrp holds them; nothing when not known (the
    // design file alone does not hold them).
    std::optional<PrinterSettingsData> paper;

    // The item of that name, or nullptr.
    const DesignItem *item(const QString &name) const;
    DesignItem *item(const QString &name);
    // The item of that name in front of every other (a name not here changes nothing).
    void bringToFront(const QString &name);
    // Whether the text item of that name looks the same in `other`: the item itself, and
    // the inscription or the names it shows.
    bool showsTextAlike(const Design &other, const QString &name) const;
    // The whole-page offset on paper in tenths of a millimetre (x right, y down).
    QPoint offsetTenths() const;
    // Sets it from tenths, kept within ±MaxOffset.
    void setOffsetTenths(QPoint tenths);

    friend bool operator==(const Design &, const Design &) = default;
};
