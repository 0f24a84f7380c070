// Wiping a text that carried a password, and keeping one masked: a user's copy that shares the buffer
// survives a wipe of the text, unless every copy is to go.
#include "foundation/secret_text.h"

#include <gtest/gtest.h>

TEST(SecretText, WipingZeroesOnlyWhatNoOneElseHolds)
{
    QString own = QString::fromLatin1("pw-own-1234");
    CQoTools::WipeText(own);
    EXPECT_TRUE(own.isEmpty());

    QString kept = QString::fromLatin1("pw-shared");
    QString copy = kept;
    CQoTools::WipeText(copy);
    EXPECT_EQ(kept, QLatin1String("pw-shared"));

    QString every = kept;
    CQoTools::WipeEveryCopy(every);
    EXPECT_EQ(kept, QString(9, QChar(0)));
    CQoTools::WipeEveryCopy(QStringLiteral("static text"));  // no buffer of its own: left alone

    QByteArray bytes("pw-bytes");
    CQoTools::WipeText(bytes);
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(SecretText, AMaskedTextGivesBackWhatItWasGiven)
{
    for (const QString& plain : {QString(), QString::fromUtf8("pässwörd € 1;2"), QString(200, QChar('x'))}) {
        const SecretText secret(plain);
        EXPECT_EQ(secret.IsEmpty(), plain.isEmpty());
        EXPECT_EQ(secret.Plain(), plain);
    }
}

// A peer's words may quote any piece of a secret from three characters on; a shorter secret goes whole.
TEST(SecretText, NoPieceOfASecretOfThreeCharactersStays)
{
    const std::vector<SecretText> secrets = {SecretText("Zq7#secretPW"), SecretText("ab")};
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"near \"#secretPW\"", "near \"***\""},
        {"no such column: Zq7", "no such column: ***"},
        {"Zq", "Zq"},  // two characters of the long one
        {"cab and abc", "c*** and ***c"},
        {"Zq7#secretPW.xml", "***.xml"},
        {"plain words", "plain words"},
        // In any letter case: a server that raised it, a statement that lowered it.
        {"HPRESULTLINE ZQ7#SECRETPW", "HPRESULTLINE ***"},
        {"field: zq7#secretpw", "field: ***"},
        {"AB", "***"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskSecretPieces(secrets, c.text), c.shown) << c.text;
    EXPECT_EQ(MaskSecrets(secrets, "unknown field: zq7#secretpw, ZQ7#SECRETPW"), "unknown field: ***, ***");
}

// A secret of several words: a word too short to be a piece goes where it stands as a word, in any case.
TEST(SecretText, EveryWordOfASecretIsMasked)
{
    const std::vector<SecretText> secrets = {SecretText("ab Zq7 x#secretPW")};
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"an operator is expected after ab", "an operator is expected after ***"},
        {"an operator is expected after AB", "an operator is expected after ***"}, {"near 'ab'", "near '***'"},
        {"an operator is expected after x#secretPW",
            "an operator is expected after***"},  // " x#secretPW" is a piece {"Zq7", "***"},
        {"about abc cab", "about abc cab"},  // the letters inside other words stay
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskSecretPieces(secrets, c.text), c.shown) << c.text;
}

// A message made elsewhere keeps its own words, also one that equals a secret; the parts that went in are
// masked where they stand.
TEST(SecretText, AMessageIsMaskedOnlyWhereItsPartsStand)
{
    const std::vector<SecretText> secrets = {SecretText("file")};
    EXPECT_EQ(MaskSecretsWithin(secrets, "failed to open file: out/a/file.csv", {"out/a/file.csv"}),
        "failed to open file: out/a/***.csv");
    EXPECT_EQ(MaskSecretsWithin(secrets, "cannot replace 'out/file.csv.tmp1': denied", {"x", "out/file.csv"}),
        "cannot replace 'out/***.csv.tmp1': denied");
    EXPECT_EQ(
        MaskSecretsWithin(secrets, "failed to open file: out/a.csv", {"out/a.csv"}), "failed to open file: out/a.csv");
}
