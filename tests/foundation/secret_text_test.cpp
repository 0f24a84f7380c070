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
