#pragma once

#include <QString>

// Where results go: an SQLite file, or a PostgreSQL server named by a connection URI
// ("postgresql://user:password@host:port/db", "postgresql:///db?host=/socket/folder").
struct LogTarget {
    enum Kind { Invalid, SQLite, PostgreSQL };
    Kind kind = Invalid;
    QString text; // as given
    QString path; // SQLite: the file
    // PostgreSQL
    QString host; // a host name, or a folder holding the server's Unix socket
    int port = -1;
    QString user;
    QString password;
    QString database;

    bool isServer() const { return kind == PostgreSQL; }
    // The target as messages show it: never the password.
    QString display() const;
};

// Reads "--db" text. An empty text or a URI of another scheme gives an Invalid target.
LogTarget parseLogTarget(const QString &text);
