#include "foundation/connection_password.h"

#include "foundation/basekit/crypt_aes.h"
#include "foundation/log.h"
#include "foundation/settings.h"
#include "libnetcomm/netcomm.h"
#include "line_sink.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

const QString kPassword = QStringLiteral(u"Geheim-Ä1");

class ConnectionPassword : public testing::Test {
protected:
    void SetUp() override
    {
        log.SetOutputWindow(&sink);
        CLog::SetProcess(&log);
        keyFile = QString::fromStdString(dir.file("qorin.key"));
        auto wrapping = Tvl::WrappingKey::from_hex(Settings().aesWrappingKey.toStdString());
        Tvl::CryptAESKey::CreateFromRandomBytes(wrapping)->save_to_file(keyFile.toStdString());
    }
    void TearDown() override
    {
        CLog::SetProcess(nullptr);
        Settings().cryptKey.clear();
        cm_set_kvl_dll("libckvl-1.so");
        // No line may carry the password, whatever happened.
        for (const QString& line : sink.lines)
            EXPECT_FALSE(line.contains(kPassword)) << line.toStdString();
    }
    void Use(bool library, const QString& key)
    {
        cm_set_kvl_dll(library ? QORIN_LIB_DIR "/libckvl-1.so" : "/nonexistent/libckvl-1.so");
        Settings().cryptKey = key;
        sink.lines.clear();
    }
    // The catalogue number of the only error line, 0 when there is none.
    int ErrorNumber() const
    {
        int number = 0;
        for (const QString& line : sink.lines)
            if (line.mid(20, 2) == QLatin1String("E "))
                number = line.mid(22, 5).toInt();
        return number;
    }

    qorin::test::TempDir dir;
    CLog log;
    LineSink sink;
    QString keyFile;
};

TEST_F(ConnectionPassword, KeyFileIsPreferredAndBothStoredFormsStayReadable)
{
    Use(true, keyFile);
    const QString aes = CQoTools::EncodeTcpPwd(kPassword);
    ASSERT_TRUE(aes.startsWith(QStringLiteral("{tvlaes}"))) << aes.toStdString();
    EXPECT_EQ(CQoTools::DecodeTcpPwd(aes), kPassword);

    Use(true, QString());
    const QString d1 = CQoTools::EncodeTcpPwd(kPassword);
    ASSERT_TRUE(d1.startsWith(QStringLiteral("D1"))) << d1.toStdString();
    EXPECT_EQ(d1.size(), 500);
    EXPECT_EQ(CQoTools::DecodeTcpPwd(d1), kPassword);
    // Stored passwords have no length limit of their own: one of 200 characters reads back as well.
    const QString phrase(200, u'p');
    const QString longD1 = CQoTools::EncodeTcpPwd(phrase);
    ASSERT_TRUE(longD1.startsWith(QStringLiteral("D1416"))) << longD1.toStdString();
    EXPECT_EQ(CQoTools::DecodeTcpPwd(longD1), phrase);

    // A key file named as well: the key library still reads its own text first.
    Use(true, keyFile);
    EXPECT_EQ(CQoTools::DecodeTcpPwd(d1), kPassword);
    EXPECT_EQ(ErrorNumber(), 0);
}

TEST_F(ConnectionPassword, EachFailureGivesTheEmptyTextAndItsCatalogueLine)
{
    Use(true, keyFile);
    const QString aes = CQoTools::EncodeTcpPwd(kPassword);
    Use(true, QString());
    const QString d1 = CQoTools::EncodeTcpPwd(kPassword);
    const QString missingKey = QString::fromStdString(dir.file("missing.key"));

    struct Case {
        const char* what;
        bool library;
        QString key;
        bool encode;
        QString input;
        int error;
    };
    const Case cases[] = {
        {"neither method, encode", false, QString(), true, kPassword, 6036},
        {"neither method, decode", false, QString(), false, aes, 6033},
        {"key library only, AES text", true, QString(), false, aes, 6031},
        {"key file only, D1 text", false, keyFile, false, d1, 6032},
        {"key file that is no file, encode", true, missingKey, true, kPassword, 6034},
        {"key file that is no file, decode", false, missingKey, false, aes, 6032},
        {"both methods, damaged text", true, keyFile, false, QStringLiteral("{tvlaes}AAAA"), 6030},
    };
    for (const auto& c : cases) {
        Use(c.library, c.key);
        const QString result = c.encode ? CQoTools::EncodeTcpPwd(c.input) : CQoTools::DecodeTcpPwd(c.input);
        EXPECT_TRUE(result.isEmpty()) << c.what;
        EXPECT_EQ(ErrorNumber(), c.error) << c.what;
    }
}

TEST_F(ConnectionPassword, SingleMethodsWithoutTheirKeyGiveNothing)
{
    Use(false, QString());
    EXPECT_TRUE(CQoTools::EncodeTcpPwdAes(kPassword).isEmpty());
    EXPECT_TRUE(CQoTools::DecodeTcpPwdAes(QStringLiteral("{tvlaes}AAAA")).isEmpty());
    Use(true, QString());
    EXPECT_TRUE(CQoTools::DecodeTcpPwdKvl(QStringLiteral("not a cipher text")).isEmpty());
    EXPECT_TRUE(sink.lines.isEmpty());
}

}  // namespace
