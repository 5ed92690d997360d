#include "data/store/ServerAddress.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kMask = QStringLiteral("***");

// postgresql://user:password@host: libpq ends the user part at the first @ or /.
const QRegularExpression kUriPassword(QStringLiteral("^(postgres(?:ql)?://[^:@/]*):([^@/]*)@"),
                                      QRegularExpression::CaseInsensitiveOption);
// postgresql://host/db?password=...
const QRegularExpression kQueryPassword(QStringLiteral("([?&])password=([^&]*)&?"));
// password=value or password='quoted value' in a key=value string.
const QRegularExpression
    kKeyPassword(QStringLiteral("(^|\\s+)password\\s*=\\s*('(?:[^'\\\\]|\\\\.)*'|(?:[^\\s\\\\]|\\\\.)*)"));
// The same, anywhere in a message, as loosely as a message may quote them.
const QRegularExpression kQuotedUriPassword(QStringLiteral("(postgres(?:ql)?://[^:@/\\s\"]*):[^@/\\s\"]*@"),
                                            QRegularExpression::CaseInsensitiveOption);
const QRegularExpression
    kQuotedKeyPassword(QStringLiteral("\\bpassword\\s*=\\s*(?:'(?:[^'\\\\]|\\\\.)*'?|[^\\s&\"]*)"));

bool IsUri(const QString &address)
{
    return address.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || address.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString Decoded(const QString &encoded)
{
    return QUrl::fromPercentEncoding(encoded.toUtf8());
}

QString Encoded(const QString &password)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(password));
}

QString Unquoted(const QString &value)
{
    static const QRegularExpression escaped(QStringLiteral("\\\\(.)"));
    QString text = value.startsWith(QLatin1Char('\'')) ? value.mid(1, value.size() - 2) : value;
    return text.replace(escaped, QStringLiteral("\\1"));
}

} // namespace

ServerAddress SplitServerAddress(const QString &url)
{
    ServerAddress parts{url.trimmed(), {}};
    QString &address = parts.withoutPassword;
    if (!IsUri(address)) {
        const QRegularExpressionMatch key = kKeyPassword.match(address);
        if (key.hasMatch()) {
            parts.password = Unquoted(key.captured(2));
            address
                = (address.left(key.capturedStart()) + key.captured(1) + address.mid(key.capturedEnd())).simplified();
        }
        return parts;
    }
    const QRegularExpressionMatch user = kUriPassword.match(address);
    if (user.hasMatch()) {
        parts.password = Decoded(user.captured(2));
        address.replace(user.capturedStart(), user.capturedLength(), user.captured(1) + QLatin1Char('@'));
    }
    const QRegularExpressionMatch query = kQueryPassword.match(address);
    if (query.hasMatch()) {
        parts.password = Decoded(query.captured(2));
        const bool last = !query.captured(0).endsWith(QLatin1Char('&'));
        address.replace(query.capturedStart(), query.capturedLength(), last ? QString() : query.captured(1));
    }
    return parts;
}

QString JoinServerAddress(const ServerAddress &parts)
{
    const QString address = parts.withoutPassword.trimmed();
    if (parts.password.isEmpty())
        return address;
    if (!IsUri(address)) {
        static const QRegularExpression plain(QStringLiteral("^[^\\s'\\\\]+$"));
        QString value = parts.password;
        if (!plain.match(value).hasMatch()) {
            value.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
            value = QLatin1Char('\'') + value + QLatin1Char('\'');
        }
        return (address + QStringLiteral(" password=") + value).trimmed();
    }
    const qsizetype authority = address.indexOf(QLatin1String("://")) + 3;
    const qsizetype at = address.indexOf(QLatin1Char('@'), authority);
    const qsizetype slash = address.indexOf(QLatin1Char('/'), authority);
    if (at >= 0 && (slash < 0 || at < slash))
        return QString(address).insert(at, QLatin1Char(':') + Encoded(parts.password));
    const QChar joiner = address.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    return address + joiner + QStringLiteral("password=") + Encoded(parts.password);
}

QString HidePassword(const QString &text, const QString &url)
{
    QString hidden = text;
    const QString password = SplitServerAddress(url).password;
    if (!password.isEmpty()) {
        hidden.replace(password, kMask);
        hidden.replace(Encoded(password), kMask);
    }
    hidden.replace(kQuotedUriPassword, QStringLiteral("\\1:") + kMask + QLatin1Char('@'));
    hidden.replace(kQuotedKeyPassword, QStringLiteral("password=") + kMask);
    return hidden;
}
