#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Where results go: an SQLite file, or a PostgreSQL server named by a connection URI
// ("postgresql://user:password@host:port/db", "postgresql:///db?host=/socket/folder").
// The URI's query may carry libpq's connection options (sslmode=require, connect_timeout=5 ...);
// an option libpq does not know, or one that would be read differently, makes the target invalid.
struct LogTarget {
    enum Kind { Invalid, SQLite, PostgreSQL };
    Kind kind = Invalid;
    QString text;    // as given
    QString problem; // Invalid: why
    QString path;    // SQLite: the file
    // PostgreSQL
    QString host; // a host name, or a folder holding the server's Unix socket
    int port = -1;
    QString user;
    QString password;
    QString database;
    QList<QPair<QString, QString>> options; // libpq keywords and values, in the URI's order

    bool isServer() const { return kind == PostgreSQL; }
    // The target as messages show it: never the password.
    QString display() const;
    // Why the target cannot be used, as a message; empty when it can.
    QString refusal() const;
    // The value of a libpq option given in the URI, or an empty string.
    QString option(const QString &keyword) const;
};

// Reads "--db" text. An empty text, a URI of another scheme or a malformed one gives an
// Invalid target with its problem.
LogTarget parseLogTarget(const QString &text);

// The text with every password in it (user:password@, password=, sslpassword=) shown as "***",
// also when the rest of it cannot be read.
QString redactLogTarget(const QString &text);
// shown: a text from redactLogTarget, perhaps edited since; real: what it was made from. Each
// password still shown as "***" gets its real value back, so a field can show the redacted
// form while it keeps the password.
QString restoreLogTargetPasswords(const QString &shown, const QString &real);
