// Code page 932 and BOM'd Unicode text: what files shared with the Windows program hold.
#include "core/settings/Cp932.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks how Cp932 turns file bytes into text and back, with tables of rows fed to four tests. Qt
// Test runs each slot ending in _data first, then calls the slot of the same name once per row,
// where QFETCH picks up columns by name and type. Decoding is tested alone, then encoding that
// keeps the text, encoding that loses characters, and last the choice between code page 932 and
// UTF-8 with a BOM. The tests share no state.
class TestCp932 : public QObject
{
    Q_OBJECT
private slots:
    void decodeText_data();
    void decodeText();
    void roundTripPairs_data();
    void roundTripPairs();
    void lossyCharacters_data();
    void lossyCharacters();
    void encodeForFile_data();
    void encodeForFile();
};

void TestCp932::decodeText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("cp932 kanji") << QByteArray("\x8C\xE4\x8F\x6A") << u"御祝"_s;
    QTest::newRow("cp932 mixed") << QByteArray("A\x8E\xF5z\\~") << u"A寿z\\~"_s;
    QTest::newRow("half-width kana") << QByteArray("\xB1\xDF") << u"ｱﾟ"_s;
    QTest::newRow("wave dash bytes") << QByteArray("\x81\x60") << u"\uFF5E"_s;
    // ICU's table swaps these control codes; Windows does not.
    QTest::newRow("control codes") << QByteArray("\x1A\x1C\x7F\t", 4) << u"\x1A\x1C\x7F\t"_s;
    // The explicit length matters: without it the byte array would end at the first NUL and hold
    // only "a".
    QTest::newRow("NUL kept") << QByteArray("a\0b", 3) << QStringView(u"a\0b", 3).toString();
    QTest::newRow("UTF-8 BOM") << QByteArray("\xEF\xBB\xBF\xE5\xBE\xA1\xF0\xA0\xAE\xB7") << u"御𠮷"_s;
    // Little-endian units D842 DFB7 form the surrogate pair for U+20BB7, and 42 30 is U+3042.
    QTest::newRow("UTF-16LE BOM") << QByteArray("\xFF\xFE\x42\xD8\xB7\xDF\x42\x30", 8) << u"𠮷あ"_s;
    QTest::newRow("UTF-16BE BOM") << QByteArray("\xFE\xFF\x5F\xA1\x00\x41", 6) << u"御A"_s;
    // QCOMPARE treats null and empty strings as equal, so this row asks only for no text.
    QTest::newRow("BOM only") << QByteArray("\xEF\xBB\xBF") << QString();
    QTest::newRow("empty") << QByteArray() << QString();

    // Broken input: each bad byte becomes one U+FFFD, the rest still decodes.
    QTest::newRow("bytes never used") << QByteArray("\x80" "a\xA0\xFD\xFE") << u"\uFFFDa\uFFFD\uFFFD\uFFFD"_s;
    QTest::newRow("lead byte at end") << QByteArray("a\x81") << u"a\uFFFD"_s;
    // A space cannot be a trail byte, so only 81 is replaced; the space survives and 8C E4 still
    // decodes as a pair.
    QTest::newRow("lead byte, bad trail") << QByteArray("\x81 \x8C\xE4") << u"\uFFFD 御"_s;
    QTest::newRow("lead byte, DEL trail") << QByteArray("\x81\x7F") << u"\uFFFD\x7F"_s;
    // Here the trail byte is in range, so both bytes go into one U+FFFD and 40 does not reappear
    // as "@".
    QTest::newRow("unassigned pair") << QByteArray("\x85\x40x") << u"\uFFFDx"_s;
    // The literal is split because "a" is a hex digit and would otherwise extend the \xBF escape.
    QTest::newRow("bad UTF-8 after BOM") << QByteArray("\xEF\xBB\xBF" "a\xFF") << u"a\uFFFD"_s;
    QTest::newRow("odd UTF-16 byte") << QByteArray("\xFF\xFE\x41\x00\x42", 5) << u"A\uFFFD"_s;
    QTest::newRow("U+FEFF after a UTF-8 BOM is text") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "A") << u"\uFEFFA"_s;
    QTest::newRow("U+FEFF after a UTF-16 BOM is text") << QByteArray("\xFF\xFE\xFF\xFE\x41\x00", 6) << u"\uFEFFA"_s;
    QTest::newRow("lone high surrogate") << QByteArray("\xFF\xFE\x3D\xD8\x41\x00", 6) << u"\uFFFDA"_s;
    QTest::newRow("lone low surrogate last") << QByteArray("\xFE\xFF\x00\x41\xDC\x00", 6) << u"A\uFFFD"_s;
}

void TestCp932::decodeText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(Cp932::decodeText(bytes), expected);
}

void TestCp932::roundTripPairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Differs from text where two characters share one byte pair: U+301C encodes to 81 60, which
    // decodes to U+FF5E.
    QTest::addColumn<QString>("decoded");

    QTest::newRow("wave dash U+301C") << u"〜"_s << QByteArray("\x81\x60") << u"\uFF5E"_s;
    QTest::newRow("fullwidth tilde") << u"\uFF5E"_s << QByteArray("\x81\x60") << u"\uFF5E"_s;
    QTest::newRow("double vertical line") << u"\u2016"_s << QByteArray("\x81\x61") << u"\u2225"_s;
    QTest::newRow("minus sign") << u"\u2212"_s << QByteArray("\x81\x7C") << u"\uFF0D"_s;
    QTest::newRow("cent") << u"\u00A2"_s << QByteArray("\x81\x91") << u"\uFFE0"_s;
    QTest::newRow("pound") << u"\u00A3"_s << QByteArray("\x81\x92") << u"\uFFE1"_s;
    QTest::newRow("not sign") << u"\u00AC"_s << QByteArray("\x81\xCA") << u"\uFFE2"_s;
    QTest::newRow("em dash") << u"\u2014"_s << QByteArray("\x81\x5C") << u"\u2015"_s;
    QTest::newRow("in a sentence") << u"1〜3日"_s << QByteArray("1\x81\x60" "3\x93\xFA") << u"1\uFF5E3日"_s;
    QTest::newRow("control codes") << u"\x1A\x1C\x7F"_s << QByteArray("\x1A\x1C\x7F") << u"\x1A\x1C\x7F"_s;
}

void TestCp932::roundTripPairs()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, decoded);
    // Starts as the opposite of the expected result, so an encoder that never sets the flag fails
    // the test.
    bool lossless = false;
    QCOMPARE(Cp932::encodeText(text, &lossless), bytes);
    QVERIFY(lossless);
    QCOMPARE(Cp932::decodeText(bytes), decoded);
    // Decoded text encodes to the same bytes again.
    QCOMPARE(Cp932::encodeText(decoded), bytes);
}

void TestCp932::lossyCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // The pair is two UTF-16 units but one character, so it yields a single "?".
    QTest::newRow("surrogate pair kanji") << u"a𠮷b"_s << QByteArray("a?b");
    QTest::newRow("emoji among kanji") << u"寿😀寿"_s << QByteArray("\x8E\xF5?\x8E\xF5");
    QTest::newRow("two in a row") << u"𠮷😀"_s << QByteArray("??");
    QTest::newRow("kanji after a lost run") << u"😀 寿"_s << QByteArray("? \x8E\xF5");
    // Windows maps ¥ to "\", which reads back as a backslash: not held.
    QTest::newRow("yen sign") << u"\u00A5"_s << QByteArray("?");
    QTest::newRow("lone surrogate") << QString(QChar(0xD842)) << QByteArray("?");
}

void TestCp932::lossyCharacters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    bool lossless = true;
    QCOMPARE(Cp932::encodeText(text, &lossless), bytes);
    QVERIFY(!lossless);
}

void TestCp932::encodeForFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("utf8");

    QTest::newRow("kanji") << u"御祝\r\n〜\r\n"_s << false;
    QTest::newRow("empty") << QString() << false;
    // One character outside the code page moves the whole text to UTF-8, including the kanji that
    // would have fitted.
    QTest::newRow("surrogate pair kanji") << u"御祝\r\n𠮷野家\r\n"_s << true;
    QTest::newRow("emoji") << u"😀"_s << true;
}

void TestCp932::encodeForFile()
{
    QFETCH(QString, text);
    QFETCH(bool, utf8);
    const QByteArray bytes = Cp932::encodeForFile(text);
    QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), utf8);
    // Nothing is lost either way (〜 comes back as its code page 932 form).
    QString expected = text;
    // Applied to every row, though only code page 932 output changes this character. A UTF-8 row
    // containing U+301C would keep it and so fail the comparison.
    expected.replace(u'〜', QChar(0xFF5E));
    QCOMPARE(Cp932::decodeText(bytes), expected);
}

// Runs without an application object, so tests added here cannot rely on an event loop. The moc
// include is needed because the Q_OBJECT class is declared in a source file.
QTEST_APPLESS_MAIN(TestCp932)
#include "tst_cp932.moc"
