#include "core/qc/log/LogTarget.h"

#include "core/qc/log/LogMessages.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

const QString kHidden = QStringLiteral("***");

bool isPostgresScheme(const QString &scheme)
{
    return scheme == QLatin1String("postgresql") || scheme == QLatin1String("postgres");
}

// libpq's connection keywords a results log may pass on. Not client_encoding (the driver
// chooses it) nor replication.
const char kPassedOptions[] =
    "application_name channel_binding connect_timeout gssencmode gsslib hostaddr keepalives "
    "keepalives_count keepalives_idle keepalives_interval krbsrvname options passfile "
    "requirepeer service ssl_max_protocol_version ssl_min_protocol_version sslcert "
    "sslcompression sslcrl sslcrldir sslkey sslmode sslpassword sslrootcert sslsni "
    "target_session_attrs tcp_user_timeout";
const char kNumberOptions[] = "connect_timeout keepalives keepalives_count keepalives_idle "
                              "keepalives_interval tcp_user_timeout";
const char kSslModes[] = "disable allow prefer require verify-ca verify-full";

bool listed(const char *list, const QString &word)
{
    return QString::fromLatin1(list).split(QLatin1Char(' ')).contains(word);
}

// Where the passwords are in a URI text: each span's start, length and kind ("" for the one in
// user:password@, else the query keyword).
struct Span {
    int start;
    int length;
    QString kind;
};

QList<Span> passwordSpans(const QString &text)
{
    QList<Span> spans;
    const int sep = text.indexOf(QLatin1String("://"));
    if (sep <= 0 || text.left(sep).contains(QLatin1Char('/')))
        return spans;
    const int rest = sep + 3;
    // The last '@' ends the user part: a password may hold '@', '/' or '?' unencoded.
    const int at = text.lastIndexOf(QLatin1Char('@'));
    const int colon = text.indexOf(QLatin1Char(':'), rest);
    if (at >= rest && colon >= 0 && colon < at)
        spans.append({colon + 1, at - colon - 1, QString()});
    const int query = text.indexOf(QLatin1Char('?'), at >= rest ? at : rest);
    if (query < 0)
        return spans;
    int pos = query + 1;
    while (pos <= text.size()) {
        int end = text.indexOf(QLatin1Char('&'), pos);
        if (end < 0)
            end = int(text.size());
        const int eq = text.indexOf(QLatin1Char('='), pos);
        if (eq >= 0 && eq < end) {
            const QString key = text.mid(pos, eq - pos).toLower();
            if (key == QLatin1String("password") || key == QLatin1String("sslpassword"))
                spans.append({eq + 1, end - eq - 1, key});
        }
        pos = end + 1;
    }
    return spans;
}

// The port of "scheme://user:password@host:port/...", empty when none is given.
QString portText(const QString &uri)
{
    const int rest = int(uri.indexOf(QLatin1String("://"))) + 3;
    const int at = int(uri.lastIndexOf(QLatin1Char('@')));
    const int from = at >= rest ? at + 1 : rest;
    int end = int(uri.size());
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('?')})
        if (const int i = int(uri.indexOf(c, from)); i >= 0 && i < end)
            end = i;
    const QString hostPort = uri.mid(from, end - from);
    const int colon = int(hostPort.lastIndexOf(QLatin1Char(':')));
    // An IPv6 address in brackets holds colons of its own.
    if (colon < 0 || hostPort.indexOf(QLatin1Char(']'), colon) >= 0)
        return QString();
    return hostPort.mid(colon + 1);
}

bool isPort(const QString &text)
{
    bool ok = false;
    const int port = text.toInt(&ok);
    return ok && port > 0 && port <= 65535;
}

bool isNumber(const QString &text)
{
    bool ok = false;
    return text.toInt(&ok) >= 0 && ok;
}

} // namespace

QString LogTarget::display() const
{
    switch (kind) {
    case SQLite:
        return path;
    case PostgreSQL: {
        QString text = QStringLiteral("postgresql://");
        if (!user.isEmpty())
            text += user + QLatin1Char('@');
        if (!host.startsWith(QLatin1Char('/')))
            text += host;
        if (port > 0)
            text += QLatin1Char(':') + QString::number(port);
        text += QLatin1Char('/') + database;
        if (host.startsWith(QLatin1Char('/')))
            text += QStringLiteral("?host=") + host;
        return text;
    }
    case Invalid:
        break;
    }
    return redactLogTarget(text);
}

QString LogTarget::refusal() const
{
    return kind == Invalid ? LogMessages::badTarget(display(), problem) : QString();
}

QString LogTarget::option(const QString &keyword) const
{
    for (const auto &o : options)
        if (o.first == keyword)
            return o.second;
    return QString();
}

LogTarget parseLogTarget(const QString &text)
{
    LogTarget t;
    t.text = text;
    auto invalid = [&t](const QString &problem) {
        t.problem = problem;
        return t;
    };
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return invalid(LogMessages::targetEmpty());
    const int colon = trimmed.indexOf(QLatin1Char(':'));
    const QString scheme = colon > 0 ? trimmed.left(colon).toLower() : QString();
    // Anything without "scheme://" is a path, even "C:..." or "a:b.sqlite".
    if (colon <= 0 || !trimmed.mid(colon).startsWith(QLatin1String("://"))) {
        t.kind = LogTarget::SQLite;
        t.path = trimmed;
        return t;
    }
    if (!isPostgresScheme(scheme))
        return invalid(LogMessages::targetScheme(scheme));
    if (const QString port = portText(trimmed); !port.isEmpty() && !isPort(port))
        return invalid(LogMessages::targetPort(port));
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        return invalid(LogMessages::targetUnreadable());
    t.user = url.userName(QUrl::FullyDecoded);
    t.password = url.password(QUrl::FullyDecoded);
    t.host = url.host(QUrl::FullyDecoded);
    t.port = url.port(-1);
    t.database = url.path(QUrl::FullyDecoded).mid(1);
    const QUrlQuery query(url);
    for (const auto &[rawKey, rawValue] : query.queryItems(QUrl::FullyDecoded)) {
        const QString key = rawKey.trimmed();
        const QString value = rawValue;
        if (key == QLatin1String("host")) {
            t.host = value;
        } else if (key == QLatin1String("port")) {
            if (!isPort(value))
                return invalid(LogMessages::targetPort(value));
            t.port = value.toInt();
        } else if (key == QLatin1String("user")) {
            t.user = value;
        } else if (key == QLatin1String("password")) {
            t.password = value;
        } else if (key == QLatin1String("dbname")) {
            t.database = value;
        } else if (!listed(kPassedOptions, key)) {
            return invalid(LogMessages::targetUnknownOption(
                key, QString::fromLatin1(kPassedOptions)
                         .replace(QLatin1Char(' '), QStringLiteral(", "))));
        } else if ((listed(kNumberOptions, key) && !isNumber(value)) ||
                   (key == QLatin1String("sslmode") && !listed(kSslModes, value))) {
            return invalid(LogMessages::targetOptionValue(key, value));
        } else if (value.contains(QLatin1Char(';'))) {
            // The driver reads ';' as the end of an option.
            return invalid(LogMessages::targetOptionSemicolon(key));
        } else {
            t.options.append({key, value});
        }
    }
    if (t.database.isEmpty())
        return invalid(LogMessages::targetNoDatabase());
    if (t.database.contains(QLatin1Char('/')))
        return invalid(LogMessages::targetSlashInDatabase());
    t.kind = LogTarget::PostgreSQL;
    return t;
}

QString redactLogTarget(const QString &text)
{
    QString out = text;
    const QList<Span> spans = passwordSpans(text);
    for (auto s = spans.crbegin(); s != spans.crend(); ++s)
        if (s->length > 0)
            out.replace(s->start, s->length, kHidden);
    return out;
}

QString restoreLogTargetPasswords(const QString &shown, const QString &real)
{
    const QList<Span> own = passwordSpans(shown);
    const QList<Span> from = passwordSpans(real);
    QString out = shown;
    for (auto s = own.crbegin(); s != own.crend(); ++s) {
        if (out.mid(s->start, s->length) != kHidden)
            continue;
        for (const Span &r : from)
            if (r.kind == s->kind) {
                out.replace(s->start, s->length, real.mid(r.start, r.length));
                break;
            }
    }
    return out;
}
