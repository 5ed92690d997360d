#include "base/AppError.h"
#include "data/store/ServerAddress.h"
#include "data/store/ServerSettings.h"
#include "maintenance/DatabaseSetupDialog.h"
#include "tests/support/Controls.h"
#include "tests/support/RecordingResponder.h"
#include "tests/support/TempPostgres.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void clickOk(QDialog &dialog)
{
    QTest::mouseClick(Find<QDialogButtonBox>(&dialog, "buttons")->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

} // namespace

// The dialog tests the address as typed, saves it with the counter number for
// the next start, and shows what is saved with the password apart and masked
// in every text shown: libpq's own errors quote the address, or the password
// where it was put in another place by mistake. An empty address means no server.
TEST(DatabaseSetup, TestsSavesAndShowsTheServerButNeverThePassword)
{
    const QString reachable = SharedPostgres().newDatabase();
    const struct
    {
        QString url;
        bool connects;
    } cases[] = {
        {QStringLiteral("postgresql://shop:Geheim42@[]/db"), false},
        {QStringLiteral("postgresql://shop@[]/db?sslmode=disable&password=Geheim42"), false},
        {QString(reachable).replace(QStringLiteral("user=shop"), QStringLiteral("user=Geheim42 password=Geheim42")),
         false},
        {reachable + QStringLiteral(" password=Geheim42"), true},
    };
    QTemporaryDir dir;
    const QString conf = dir.filePath(QStringLiteral("salescounter/database.conf"));
    RecordingResponder dialogs;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        {
            DatabaseSetupDialog dialog(nullptr, conf);
            Find<QLineEdit>(&dialog, "urlEdit")->setText(c.url);
            Find<QSpinBox>(&dialog, "counterBox")->setValue(12);
            QTest::mouseClick(Find<QPushButton>(&dialog, "testButton"), Qt::LeftButton);
            ASSERT_EQ(dialogs.shown.size(), 1u);
            // The server's own words, its address with the password hidden, behind the details.
            const QString said = dialogs.shown.back().text, detail = dialogs.shown.back().detail;
            EXPECT_TRUE(c.connects ? said == QStringLiteral("连接成功。")
                                   : said.startsWith(QStringLiteral("无法连接数据库服务器")) && detail.contains(u"***"))
                << said.toStdString();
            EXPECT_FALSE((said + detail).contains(QStringLiteral("Geheim42"))) << detail.toStdString();
            clickOk(dialog);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
        DatabaseSetupDialog again(nullptr, conf);
        EXPECT_EQ(SplitServerAddress(Find<QLineEdit>(&again, "urlEdit")->text()).password, QString());
        EXPECT_EQ(Find<QLineEdit>(&again, "passwordEdit")->text(), QStringLiteral("Geheim42"));
        EXPECT_EQ(Find<QLineEdit>(&again, "passwordEdit")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(Find<QSpinBox>(&again, "counterBox")->value(), 12);
        dialogs.shown.clear();
    }
    EXPECT_EQ(LoadServerSettings(conf)->url, cases[3].url);

    DatabaseSetupDialog again(nullptr, conf);
    Find<QLineEdit>(&again, "urlEdit")->clear();
    clickOk(again);
    EXPECT_FALSE(LoadServerSettings(conf));

    const std::pair<const char *, const char *> texts[] = {
        {"failed: \"postgresql://shop:pw@host/db\"", "failed: \"postgresql://shop:***@host/db\""},
        {"host=h password=pw dbname=d", "host=h password=*** dbname=d"},
        {"host=h password = 'p w\\'x' dbname=d", "host=h password=*** dbname=d"},
        {"postgres://host/db?password=pw&user=shop", "postgres://host/db?password=***&user=shop"},
    };
    for (const auto &[text, hidden] : texts)
        EXPECT_EQ(HidePassword(QString::fromUtf8(text)), QString::fromUtf8(hidden));
}

// Written owner-only from the start: with nothing masked by the umask, no
// file of the folder ever has its mode changed after it was made.
TEST(DatabaseSetup, TheFileIsOwnerOnlyFromItsCreation)
{
    QTemporaryDir dir;
    const QString conf = dir.filePath(QStringLiteral("database.conf"));
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_ATTRIB | IN_CREATE), 0);
    const mode_t umask = ::umask(0);
    const QString url = QStringLiteral("host=/tmp dbname=shop password='Ge\\\\h\\'e;i,m\"42 \t'");
    SaveServerSettings({url, 1}, conf);
    ::umask(umask);
    alignas(inotify_event) char events[4096];
    int created = 0;
    for (ssize_t size; (size = ::read(watch, events, sizeof events)) > 0;)
        for (char *at = events; at < events + size;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            EXPECT_FALSE(event->mask & IN_ATTRIB) << event->name;
            created += (event->mask & IN_CREATE) != 0;
            at += sizeof(inotify_event) + event->len;
        }
    ::close(watch);
    EXPECT_GE(created, 1);
    struct stat saved
    { };
    ASSERT_EQ(::stat(QFile::encodeName(conf).constData(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 0777, 0600u);
    EXPECT_EQ(LoadServerSettings(conf)->url, url);
    EXPECT_EQ(ServerSettingsWarning(conf), QString());
    ASSERT_TRUE(QFile::setPermissions(conf, QFile::permissions(conf) | QFile::ReadOther));
    EXPECT_TRUE(ServerSettingsWarning(conf).contains(conf));
}

// A file that exists but names no usable server stops the start, naming the
// file, rather than leaving the sales on this counter.
TEST(DatabaseSetup, AFileWithoutAServerOrACounterNumberIsRefused)
{
    QTemporaryDir dir;
    const QString conf = dir.filePath(QStringLiteral("database.conf"));
    const char *contents[] = {
        "[database]\nurl=host=/tmp dbname=shop\ncounter=0\n",
        "[database]\nurl=host=/tmp dbname=shop\ncounter=100\n",
        "[database]\nurl=host=/tmp dbname=shop\ncounter=二\n",
        "[database]\nurl=host=/tmp dbname=shop\n",
        "\x01\x02garbage\xff\n",
        "[databse]\nurl=host=/tmp dbname=shop\ncounter=1\n",
        "[database]\nurl=\ncounter=1\n",
        "",
    };
    for (const char *content : contents) {
        QFile file(conf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        try {
            LoadServerSettings(conf);
            ADD_FAILURE() << "accepted: " << content;
        } catch (const DataError &error) {
            EXPECT_TRUE(error.message().contains(conf)) << error.message().toStdString();
        }
    }
}
