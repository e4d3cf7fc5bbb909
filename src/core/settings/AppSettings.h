#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The face, size and colour a new text item starts with.
struct DefaultFont
{
    QString name = QStringLiteral("@ＭＳ 明朝");
    int size = 11;
    quint32 color = 0; // Windows order 0x00BBGGRR

    friend bool operator==(const DefaultFont &, const DefaultFont &) = default;
};

// The program's settings (KZRU.INI and the word lists in the data folder); SettingsModel
// holds them while the program runs.
struct AppSettings
{
    QString dataFolder;               // always ends with "/"
    double horizontalOffset = 0;      // mm, HPOS
    double verticalOffset = 0;        // mm, VPOS
    int historySize = 20;             // RIREKI
    std::array<DefaultFont, 3> fonts; // 0 inscription item, 1 name item, 2 extra text items
    quint32 selectedFrameColor = 16711680;  // ACTCOLOR ($FF0000 = blue in Windows order)
    quint32 unselectedFrameColor = 8421504; // NOTCOLOR ($808080 grey)
    QStringList keiji, butuji, sonota, moji; // word lists: Keiji.txt, Butuji.txt, Sonota.txt, Moji.txt
    bool regionalCondolence = false;  // YOUTO KANSAI: condolence cords as in 関西・北陸
    QString supportAddress = QStringLiteral("support@kazaru.example"); // SUPPORT: the About dialog's mail link

    friend bool operator==(const AppSettings &, const AppSettings &) = default;
};
