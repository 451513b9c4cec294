// The replay script's table of verbs against everything else that lists
// them: the reader reads every form of every verb in it and no other, and
// the manual, the README and the fuzzers' dictionary say what it says. A verb
// added to the table fails here until all of them know it.
#include "replay/ScriptVerbs.h"
#include "tests/support/ReadScript.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <sstream>

namespace {

QString sourceText(const char* path)
{
    QFile file(QStringLiteral(SOURCE_DIR "/") + QLatin1String(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Every form of every verb as the manual writes it: "click X Y".
QStringList tableForms()
{
    QStringList forms;
    for (const ScriptVerb& verb : scriptVerbs())
        for (const std::string& form : verb.forms)
            forms << QString::fromStdString(verb.word + (form.empty() ? "" : " " + form));
    return forms;
}

// What a list of forms lacks, or has beyond the table's, or that it lists
// them in another order; empty when it lists the table's forms.
QString formsAgainstTable(const QStringList& listed, const char* where)
{
    const QStringList table = tableForms();
    QStringList lacks;
    QStringList extra;
    for (const QString& form : table)
        if (!listed.contains(form))
            lacks << '"' + form + '"';
    for (const QString& form : listed)
        if (!table.contains(form))
            extra << '"' + form + '"';
    if (!lacks.isEmpty() || !extra.isEmpty())
        return QStringLiteral("%1 lacks [%2] and has [%3] of no verb of the table")
            .arg(QLatin1String(where), lacks.join(", "), extra.join(", "));
    if (listed != table)
        return QStringLiteral("%1 lists the forms in another order than the table: %2")
            .arg(QLatin1String(where), listed.join(", "));
    return {};
}

// A word that a form stands for, filled in with a value the reader takes.
std::string sample(std::string word)
{
    if (word.front() == '[')
        word = word.substr(1, word.size() - 2);
    static const std::map<std::string, std::string> values = {
        {"N", "1"},   {"R...", "0.5"}, {"KEY", "left"},       {"NAME", "Command1"},
        {"X", "1"},   {"Y", "1"},      {"SECONDS", "1"},      {"FILE", "f.png"},
        {"DIR", "d"}, {"CODE", "AQ"},  {"DAY", "2025-01-31"},
    };
    const auto found = values.find(word);
    if (found != values.end())
        return found->second;
    // A word in small letters is itself.
    return QString::fromStdString(word).isLower() ? word : "?" + word + "? (no sample value)";
}

} // namespace

class ScriptVerbsTest : public QObject {
    Q_OBJECT
private slots:
    void theReaderReadsEveryFormOfEveryVerb();
    void theDictionaryHasEveryVerb();
    void theManualListsEveryFormOfEveryVerb();
    void theReadmeListsEveryFormOfEveryVerb();
};

// Each form, filled in, is read as that verb and played by its steps; one
// word more than its longest form is refused with its forms.
void ScriptVerbsTest::theReaderReadsEveryFormOfEveryVerb()
{
    for (const ScriptVerb& verb : scriptVerbs()) {
        QVERIFY2(verb.read && !verb.actions.empty(),
                 qPrintable(QString::fromStdString(verb.word) + " has no reader or no step"));
        for (const std::string& form : verb.forms) {
            std::string line = verb.word;
            std::istringstream words(form);
            for (std::string word; words >> word;)
                line += " " + sample(word);
            std::vector<Command> commands;
            QCOMPARE(QString::fromStdString(readScriptError(line, commands)), QString());
            // One command for each of the verb's steps, in the table's order.
            QVERIFY2(commands.size() == verb.actions.size(), line.c_str());
            for (std::size_t i = 0; i < commands.size(); ++i)
                QVERIFY2(commands[i].verb == &verb && commands[i].action == verb.actions[i],
                         line.c_str());
        }
        if (verb.mostArguments() != SIZE_MAX) {
            std::string line = verb.word;
            for (std::size_t i = 0; i <= verb.mostArguments(); ++i)
                line += " 1";
            std::vector<Command> commands;
            QCOMPARE(QString::fromStdString(readScriptError(line, commands)),
                     QString::fromStdString("line 1: expected " + verb.usage()));
        }
    }
}

// libFuzzer's mutations start from the verbs' own words: "tick" alone and
// "tick " before its count.
void ScriptVerbsTest::theDictionaryHasEveryVerb()
{
    const QString dict = sourceText("tests/fuzz/script.dict");
    QVERIFY(!dict.isEmpty());
    QStringList entries;
    for (const QString& line : dict.split('\n'))
        if (line.startsWith('"'))
            entries << line.mid(1, line.size() - 2);
    QStringList missing;
    for (const ScriptVerb& verb : scriptVerbs()) {
        const QString word = QString::fromStdString(verb.word);
        if (verb.leastArguments() == 0 && !entries.contains(word))
            missing << word;
        if (verb.mostArguments() > 0 && !entries.contains(word + ' '))
            missing << word + ' ';
        for (const std::string& form : verb.forms)
            for (QString literal : QString::fromStdString(form).split(' ', Qt::SkipEmptyParts))
                if (literal.remove('[').remove(']').isLower() && !entries.contains(' ' + literal))
                    missing << ' ' + literal;
    }
    QVERIFY2(missing.isEmpty(), qPrintable("script.dict lacks \"" + missing.join("\", \"") + '"'));
    // A word with a blank after it stands for a verb.
    QStringList stray;
    for (const QString& entry : entries)
        if (QRegularExpression(QStringLiteral("^[a-z]+ $")).match(entry).hasMatch() &&
            !scriptVerbNamed(entry.trimmed().toStdString()))
            stray << entry;
    QVERIFY2(stray.isEmpty(),
             qPrintable("script.dict has no verb \"" + stray.join("\", \"") + '"'));
}

// The manual's SCRIPT section: each .TP or .TQ item's first line is a form.
void ScriptVerbsTest::theManualListsEveryFormOfEveryVerb()
{
    const QString page = sourceText("packaging/zanvik-replay.1.in");
    const qsizetype start = page.indexOf(QStringLiteral("\n.SH SCRIPT\n"));
    QVERIFY(start >= 0);
    const QString section =
        page.mid(start + 1, page.indexOf(QStringLiteral("\n.SH "), start + 1) - start);
    QStringList forms;
    const QStringList lines = section.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i - 1] != QLatin1String(".TP") && lines[i - 1] != QLatin1String(".TQ"))
            continue;
        QString form = lines[i];
        form.remove(QRegularExpression(QStringLiteral(R"(^\.B[IR]? |\\f[RPIB]|")")));
        forms << form.simplified();
    }
    const QString wrong = formsAgainstTable(forms, "zanvik-replay.1.in");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// The README's table of commands: the forms in the first column.
void ScriptVerbsTest::theReadmeListsEveryFormOfEveryVerb()
{
    const QString readme = sourceText("README.md");
    const qsizetype start = readme.indexOf(QStringLiteral("\n| command | effect |\n"));
    QVERIFY(start >= 0);
    QStringList forms;
    for (const QString& line : readme.mid(start + 1).split('\n').mid(2)) {
        if (!line.startsWith('|'))
            break;
        const QString commands = line.section('|', 1, 1);
        QRegularExpressionMatchIterator it =
            QRegularExpression(QStringLiteral("`([^`]*)`")).globalMatch(commands);
        while (it.hasNext())
            forms << it.next().captured(1);
    }
    const QString wrong = formsAgainstTable(forms, "README.md");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // And the verbs that the replay with no screen refuses.
    const QRegularExpressionMatch sentence =
        QRegularExpression(QStringLiteral(R"(has no screen, so ((`\w+`,?\s+(and\s+)?)+)stop)"))
            .match(readme);
    QVERIFY2(sentence.hasMatch(), "README.md no longer says which verbs need a screen");
    QStringList refused;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("`(\\w+)`")).globalMatch(sentence.captured(1));
    while (it.hasNext())
        refused << it.next().captured(1);
    QStringList needScreen;
    for (const ScriptVerb& verb : scriptVerbs())
        if (verb.needsScreen)
            needScreen << QString::fromStdString(verb.word);
    QCOMPARE(refused.join(", "), needScreen.join(", "));
}

QTEST_MAIN(ScriptVerbsTest)
#include "ScriptVerbsTest.moc"
