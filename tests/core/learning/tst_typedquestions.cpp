// Which questions are answered by typing, as the setting, the kind of game
// and the player's memory of the word say, and what a typed answer's verdict
// makes of the review.

#include "support/tempgamefolder.h"

#include "learning/typedquestions.h"

#include <QTest>

using namespace wm;
using namespace wm::test;

// Lets QVariant carry the enum, which addColumn and QFETCH rely on. The macro must stand outside
// any namespace, hence the qualified name.
Q_DECLARE_METATYPE(wm::TypedAnswers)
Q_DECLARE_METATYPE(wm::GameKind)

class TestTypedQuestions : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void whichQuestionsAreTyped_data()
    {
        QTest::addColumn<TypedAnswers>("setting");
        QTest::addColumn<GameKind>("game");
        QTest::addColumn<double>("stability"); // below zero: a word never reviewed
        QTest::addColumn<bool>("typed");
        // The threshold itself already counts as recalled; a hundredth of a day less does not. The
        // two values pin the comparison as inclusive.
        const double recalled = TypedFromStabilityDays;
        const double learnt = TypedFromStabilityDays - 0.01;
        // The strongest setting and a well-remembered word together still give no typing in this
        // kind of game.
        QTest::newRow("F2 never") << TypedAnswers::Always << GameKind::Random << recalled << false;
        // Always needs no memory of the word in practice, while InLearning leaves practice untyped
        // even for a recalled word.
        QTest::newRow("practice, always")
            << TypedAnswers::Always << GameKind::Practice << -1.0 << true;
        QTest::newRow("practice, in learning")
            << TypedAnswers::InLearning << GameKind::Practice << recalled << false;
        QTest::newRow("learning, a word recalled")
            << TypedAnswers::InLearning << GameKind::Learning << recalled << true;
        QTest::newRow("learning, a word still learnt")
            << TypedAnswers::InLearning << GameKind::Learning << learnt << false;
        QTest::newRow("learning, a new word")
            << TypedAnswers::InLearning << GameKind::Learning << -1.0 << false;
        QTest::newRow("learning, always, a new word")
            << TypedAnswers::Always << GameKind::Learning << -1.0 << true;
        QTest::newRow("learning, never")
            << TypedAnswers::Never << GameKind::Learning << recalled << false;
    }
    void whichQuestionsAreTyped()
    {
        QFETCH(TypedAnswers, setting);
        QFETCH(GameKind, game);
        QFETCH(double, stability);
        QFETCH(bool, typed);
        const fsrs::MemoryState memory{stability, 5};
        // A word never reviewed is passed as a null pointer, not as a state with negative
        // stability; the -1.0 of the rows only selects that case.
        QCOMPARE(asksTyped(setting, game, stability < 0 ? nullptr : &memory), typed);
    }

    // A typo still counts as recalled, but with the lower grade Hard; only a wrong answer is
    // graded Again.
    void gradeOfATypedAnswer()
    {
        QCOMPARE(gradeOfTyped(typed::Verdict::Right), fsrs::Grade::Good);
        QCOMPARE(gradeOfTyped(typed::Verdict::Typo), fsrs::Grade::Hard);
        QCOMPARE(gradeOfTyped(typed::Verdict::Wrong), fsrs::Grade::Again);
    }

    // A value out of range reads as the default; one of another type is an
    // error the settings window reports, and the game takes the default.
    void theSettingAsStored_data()
    {
        QTest::addColumn<QString>("stored"); // empty: not written
        QTest::addColumn<TypedAnswers>("setting");
        QTest::addColumn<bool>("readable");
        QTest::newRow("missing") << QString() << TypedAnswers::InLearning << true;
        QTest::newRow("never") << QStringLiteral("0") << TypedAnswers::Never << true;
        QTest::newRow("always") << QStringLiteral("2") << TypedAnswers::Always << true;
        QTest::newRow("out of range") << QStringLiteral("7") << TypedAnswers::InLearning << true;
        QTest::newRow("a text") << QStringLiteral("text") << TypedAnswers::InLearning << false;
    }
    void theSettingAsStored()
    {
        QFETCH(QString, stored);
        QFETCH(TypedAnswers, setting);
        QFETCH(bool, readable);
        // Made anew for each row, so a value written by one row can't be read by the next.
        TempGameFolder folder;
        // The calls differ in sense: createKey and the writes return something that is true on
        // failure, openKey something that is true on success.
        QVERIFY(!folder.settings.createKey());
        QVERIFY(folder.settings.openKey());
        // Tested before the number branch because toUInt() turns "text" into 0, which would be
        // stored as a valid Never. An empty string writes nothing at all.
        if (stored == QStringLiteral("text"))
            QVERIFY(!folder.settings.writeString(settings::TypeAnswers, stored));
        else if (!stored.isEmpty())
            QVERIFY(!folder.settings.writeDword(settings::TypeAnswers, stored.toUInt()));
        // Reading tells an unreadable value apart from a missing one, whereas typedAnswersSetting
        // gives InLearning for both. For a stored 7 the read succeeds and the setting is
        // InLearning too.
        QCOMPARE(bool(readTypedAnswers(folder.settings)), readable);
        QCOMPARE(typedAnswersSetting(folder.settings), setting);
    }
};

QTEST_GUILESS_MAIN(TestTypedQuestions)
#include "tst_typedquestions.moc"
