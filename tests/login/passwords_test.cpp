#include <platform/passwords.h>
#include <gtest/gtest.h>

TEST(Passwords, HashIsSaltedArgon2idAndVerifiesOnlyTheExactPassword)
{
    const QString password = QStringLiteral("Geh'eim €1");
    const QString first = platform::hashPassword(password);
    const QString second = platform::hashPassword(password);
    EXPECT_TRUE(first.startsWith(QLatin1String("$argon2id$"))) << first.toStdString();
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.contains(password));
    EXPECT_LE(first.size(), 255); // fits the widened password column

    EXPECT_TRUE(platform::verifyPassword(first, password));
    EXPECT_TRUE(platform::verifyPassword(second, password));
    EXPECT_FALSE(platform::verifyPassword(first, QStringLiteral("geh'eim €1")));
    EXPECT_FALSE(platform::verifyPassword(first, password + QLatin1Char(' ')));
    EXPECT_FALSE(platform::verifyPassword(first, QString()));
}

TEST(Passwords, ValuesThatAreNoHashNeverVerify)
{
    // A password still kept in plain text must not let its own text in.
    EXPECT_FALSE(platform::verifyPassword(QStringLiteral("geheim"), QStringLiteral("geheim")));
    EXPECT_FALSE(platform::verifyPassword(QString(), QString()));
    EXPECT_FALSE(
        platform::verifyPassword(QStringLiteral("$argon2id$v=19$damaged"), QStringLiteral("geheim")));
    EXPECT_FALSE(platform::verifyPassword(QStringLiteral("$argon2id$") + QString(300, QLatin1Char('a')),
                                          QStringLiteral("geheim")));

    EXPECT_TRUE(platform::isPasswordHash(platform::hashPassword(QStringLiteral("x"))));
    EXPECT_FALSE(platform::isPasswordHash(QStringLiteral("geheim")));
    EXPECT_FALSE(platform::isPasswordHash(QString()));
}
