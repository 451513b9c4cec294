// The table of every key the game knows: the script's word of each key, which
// codes are keys of the keyboard, the browser's name and number of each, and
// the Qt key that the desktop sends for each.
#include "platform/input/KeyTable.h"
#include "platform/input/KeyCode.h"
#include "platform/qt/KeyCodes.h"

#include <QSet>
#include <QTest>

namespace Key = platform::KeyCode;

class KeyTableTest : public QObject {
    Q_OBJECT
private slots:
    void scriptWordsNameTheirKeys_data();
    void scriptWordsNameTheirKeys();
    void keyCodesAreTheKeysOfTheKeyboard_data();
    void keyCodesAreTheKeysOfTheKeyboard();
    void theBrowserTellsEveryKeyApart();
    void everyKeyAScriptNamesIsAKeyOfTheDesktop();
};

void KeyTableTest::scriptWordsNameTheirKeys_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("code"); // 0: no key
    QTest::newRow("left") << "left" << int(Key::Left);
    QTest::newRow("right") << "right" << int(Key::Right);
    QTest::newRow("enter") << "enter" << int(Key::Enter);
    QTest::newRow("ctrl") << "ctrl" << int(Key::Ctrl);
    QTest::newRow("a") << "a" << int(Key::A);
    QTest::newRow("Z, a capital") << "Z" << int(Key::Z);
    QTest::newRow("LEFT: words are lower case") << "LEFT" << 0;
    QTest::newRow("f1: a key without a word") << "f1" << 0;
    QTest::newRow("7: a number is no word") << "7" << 0;
    QTest::newRow("ab") << "ab" << 0;
    QTest::newRow("empty") << "" << 0;
}

void KeyTableTest::scriptWordsNameTheirKeys()
{
    QFETCH(QString, word);
    QFETCH(int, code);
    QCOMPARE(platform::KeyTable::codeOfWord(word.toStdString()), code);
}

void KeyTableTest::keyCodesAreTheKeysOfTheKeyboard_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("known");
    QTest::newRow("no key") << 0 << false;
    QTest::newRow("below Backspace") << Key::Backspace - 1 << false;
    QTest::newRow("Backspace") << int(Key::Backspace) << true;
    QTest::newRow("between Tab and Enter") << Key::Tab + 1 << false;
    QTest::newRow("Delete") << int(Key::Delete) << true;
    QTest::newRow("between Delete and 0") << Key::Delete + 1 << false;
    QTest::newRow("0") << int(Key::Digit0) << true;
    QTest::newRow("9") << int(Key::Digit9) << true;
    QTest::newRow("after 9") << Key::Digit9 + 1 << false;
    QTest::newRow("before A") << Key::A - 1 << false;
    QTest::newRow("Z") << int(Key::Z) << true;
    QTest::newRow("after Z") << Key::Z + 1 << false;
    QTest::newRow("before F1") << Key::F1 - 1 << false;
    QTest::newRow("F16") << int(Key::F16) << true;
    QTest::newRow("after F16") << Key::F16 + 1 << false;
}

void KeyTableTest::keyCodesAreTheKeysOfTheKeyboard()
{
    QFETCH(int, code);
    QFETCH(bool, known);
    QCOMPARE(platform::KeyTable::isKeyCode(code), known);
}

// The page looks a key up by the browser's keyCode and a test presses it by
// the browser's name: two keys under one number or one name would lose one.
// The keypad's digits are the digits.
void KeyTableTest::theBrowserTellsEveryKeyApart()
{
    QSet<int> keyCodes;
    QSet<QString> names;
    for (const platform::KeyTable::Key& key : platform::KeyTable::keys()) {
        const QString name = QString::fromStdString(key.browserName);
        QVERIFY2(!keyCodes.contains(key.browserKeyCode), qPrintable(name));
        QVERIFY2(!names.contains(name), qPrintable(name));
        keyCodes.insert(key.browserKeyCode);
        names.insert(name);
        if (name.startsWith("Numpad"))
            QCOMPARE(QString(QChar(key.code)), name.mid(6));
        else
            QCOMPARE(key.browserKeyCode, int(key.code));
    }
    QVERIFY(names.contains("Numpad9"));
}

// A script's keys reach the desktop's window as Qt keys: each code the script
// accepts must be one, and each named key must come back as its own code.
void KeyTableTest::everyKeyAScriptNamesIsAKeyOfTheDesktop()
{
    for (int code = 0; code < 256; ++code)
        QVERIFY2(platform::KeyTable::isKeyCode(code) == (qtbackend::qtKey(code) != 0),
                 qPrintable(QString::number(code)));
    for (const char* name : {"left", "right", "up", "down", "shift", "ctrl", "enter", "space",
                             "tab", "escape", "a", "Z"}) {
        const int code = platform::KeyTable::codeOfWord(name);
        QVERIFY2(code != 0, name);
        QCOMPARE(qtbackend::keyCode(qtbackend::qtKey(code)), code);
    }
}

QTEST_APPLESS_MAIN(KeyTableTest)
#include "KeyTableTest.moc"
