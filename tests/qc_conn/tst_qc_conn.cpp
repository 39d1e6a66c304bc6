#include "PgServer.h"
#include "SpeakerCurve.h"
#include "WaitIdle.h"
#include "core/files/AppPaths.h"
#include "core/measure/StopSignals.h"
#include "core/qc/QcStationSettings.h"
#include "core/qc/log/LogConnection.h"
#include "core/qc/log/LogSchema.h"
#include "core/qc/log/ResultsLog.h"
#include "core/qc/log/StationLog.h"
#include "ui/qc/TFormQc.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

class TestQcConn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void targets_data();
    void targets();
    void stalls_data();
    void stalls();
    void stationRole();
    void stationHidesPassword();
    void stationLogOutwaitsSilentServer();
    void stuckWindowEndsOnSignal();

private:
    std::unique_ptr<PgServer> m_pg;
    QTemporaryDir m_dir;
    QString m_cli; // a copy of velo2-cli: its spool goes beside it, in the test's folder
};

void TestQcConn::initTestCase()
{
    QVERIFY2(PgServer::available(), "PostgreSQL 15 is not installed (./run test installs it)");
    m_pg = std::make_unique<PgServer>();
    QVERIFY2(m_pg->setUp(), qPrintable(m_pg->error()));
    m_cli = m_dir.filePath(QStringLiteral("velo2-cli"));
    QVERIFY(QFile::copy(QStringLiteral(VELO2_BINARY_DIR "/tools/velo2-cli/velo2-cli"), m_cli));
    MeasurementRecord record;
    fillRecord(record, 2, SpeakerModel{});
    QVERIFY(VELO_File().writeDataFile(m_dir.filePath("unit.DTA"), "S", 1, &record));
    QProcess p;
    p.start(m_cli, {"qc", "limits", m_dir.filePath("unit.DTA"), "-o", m_dir.filePath("w.limits")});
    QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
}

void TestQcConn::targets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // the refusal, or for a good target its options
    const QString bad = QStringLiteral("' is not a results database: ");
    QTest::newRow("no database") << "postgresql://qc:line-secret@h"
                                 << "'postgresql://qc:***@h" + bad + "the URI names no database";
    QTest::newRow("port abc") << "postgresql://qc:line-secret@h/qc?port=abc"
                              << "'postgresql://qc:***@h/qc?port=abc" + bad + "the port 'abc'";
    QTest::newRow("port 99999") << "postgresql://qc:line-secret@h:99999/qc"
                                << "'postgresql://qc:***@h:99999/qc" + bad + "the port '99999'";
    QTest::newRow("mysql") << "mysql://qc:line-secret@h/qc"
                           << "'mysql://qc:***@h/qc" + bad + "mysql:// is not a PostgreSQL URI";
    QTest::newRow("bad escape") << "postgresql://qc:line%zsecret@h/qc"
                                << "'postgresql://qc:***@h/qc" + bad + "the URI cannot be read";
    QTest::newRow("bad sslmode") << "postgresql://h/qc?password=line-secret&sslmode=bogus"
                                 << "'postgresql://h/qc?password=***&sslmode=bogus" + bad +
                                        "'bogus' is no value for the connection option sslmode";
    QTest::newRow("unknown option") << "postgresql://qc:line-secret@h/qc?sslmod=require"
                                    << "'sslmod' is not a connection option";
    QTest::newRow("semicolon") << "postgresql://h/qc?application_name=a;b"
                               << "the connection option application_name cannot hold ';'";
    QTest::newRow("options") << "postgresql://qc:line-secret@h/qc?sslmode=verify-full&"
                                "application_name=st%201&sslpassword=line-secret"
                             << "sslmode=verify-full application_name=st 1 sslpassword=line-secret";
}

void TestQcConn::targets()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    const LogTarget t = parseLogTarget(text);
    QStringList options;
    for (const auto &[key, value] : t.options)
        options << key + QLatin1Char('=') + value;
    const QString got = t.isServer() ? options.join(QLatin1Char(' ')) : t.refusal();
    QVERIFY2(got.contains(shown), qPrintable(got));
    QVERIFY(!(t.isServer() ? t.display() : got).contains(QLatin1String("line-secret")));
    // A field showing the redacted text still gives the passwords back.
    QCOMPARE(restoreLogTargetPasswords(redactLogTarget(text), text), text);
}

void TestQcConn::stalls_data()
{
    QTest::addColumn<QString>("db");  // SILENT: a port that takes connections and never answers
    QTest::addColumn<bool>("locked"); // qc_unit held by another session
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    QTest::newRow("table locked") << "TCP" << true << 0
                                  << "canceling statement due to lock timeout";
    QTest::newRow("server silent") << "SILENT" << false << 0 << "timeout expired";
    QTest::newRow("ssl refused") << "TCP?sslmode=require" << false << 0
                                 << "server does not support SSL, but SSL was required";
    QTest::newRow("ssl allowed") << "TCP?sslmode=prefer" << false << 0 << "";
    QTest::newRow("bad uri") << "mysql://postgres:line-secret@h/qc" << false << 1
                             << "'mysql://postgres:***@h/qc' is not a results database";
}

void TestQcConn::stalls()
{
    QFETCH(QString, db);
    QFETCH(bool, locked);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    const QString spool = m_dir.filePath(QStringLiteral("VELO2_qc_spool.sqlite"));
    QFile::remove(spool);
    QTcpServer silent; // the kernel takes the connection; nobody reads or answers
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    db.replace("SILENT", "postgresql://postgres:line-secret@127.0.0.1:" +
                             QString::number(silent.serverPort()) + "/qc");
    db.replace(QStringLiteral("TCP"), m_pg->tcpUri());
    LogConnection holder;
    QString error;
    QVERIFY(holder.open(parseLogTarget(m_pg->socketUri())) &&
            LogSchema::migrate(holder.db(), &error));
    QSqlQuery q(holder.db());
    if (locked)
        QVERIFY(holder.db().transaction() &&
                q.exec(QStringLiteral("LOCK TABLE qc_unit IN ACCESS EXCLUSIVE MODE")));
    QProcess p;
    p.start(m_cli, {"qc", "check", m_dir.filePath("unit.DTA"), "--limits",
                    m_dir.filePath("w.limits"), "--db", db});
    QVERIFY(p.waitForFinished(40000)); // a guard against a hang only
    const QString stdErr = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitCode(), exitCode);
    QVERIFY2(stdErr.contains(err) && err.isEmpty() == stdErr.isEmpty(), qPrintable(stdErr));
    QVERIFY2(!stdErr.contains(QLatin1String("line-secret")), qPrintable(stdErr));
    if (exitCode == 0) { // the queued result is in the spool
        LogConnection c;
        QVERIFY(c.open(parseLogTarget(spool), true));
        QSqlQuery s(c.db());
        QVERIFY(s.exec(QStringLiteral("SELECT COUNT(*) FROM qc_outbox")) && s.next());
        QCOMPARE(s.value(0).toInt(), err.isEmpty() ? 0 : 1);
        QCOMPARE(stdErr.contains(QLatin1String("1 result waits in the station's spool")),
                 !err.isEmpty());
    }
}

void TestQcConn::stationRole()
{
    // The README's grants for an insert-only station role are enough for a station.
    QFile readme(QStringLiteral(VELO2_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    LogConnection owner;
    QString error;
    QVERIFY(owner.open(parseLogTarget(m_pg->socketUri())) &&
            LogSchema::migrate(owner.db(), &error));
    m_pg->psql(QStringLiteral("CREATE ROLE qc_station LOGIN"));
    int grants = 0;
    for (const QByteArray &line : readme.readAll().split('\n'))
        if (line.trimmed().startsWith("GRANT ") && ++grants)
            m_pg->psql(QString::fromUtf8(line.trimmed()));
    QCOMPARE(grants, 5);
    ResultsLog log;
    QVERIFY(log.open(m_pg->socketUri().replace("postgres@", "qc_station@"), "role",
                     m_dir.filePath(QStringLiteral("role.sqlite"))));
    QcRecord r;
    r.timeUtc = QDateTime::currentDateTimeUtc();
    r.parameters = {{QStringLiteral("Fs"), 40.0, 35.0, 45.0}};
    for (const char *run : {"r1", "r2"}) { // the second adds to the day's sums
        r.runId = QString::fromLatin1(run);
        QVERIFY2(log.record(r) && log.problem().isEmpty(), qPrintable(log.problem()));
    }
    QCOMPARE(m_pg->psql(QStringLiteral("SELECT units FROM qc_day_unit WHERE station = 'role'")),
             QStringLiteral("2"));
}

void TestQcConn::stationHidesPassword()
{
    setSettingsDirectoryOverride(m_dir.path());
    const QString path = qcStationSettingsPath();
    QVERIFY(writeQcStationSettings(path, {"", "", "postgresql://qc:line-secret@line-db/qc"}));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther)); // an older one
    TFormQc qc{QcStationHost{}};
    struct stat st {
    };
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    QCOMPARE(st.st_mode & 0777, 0600u);
    QCOMPARE(qc.DbEdit->text(), QStringLiteral("postgresql://qc:***@line-db/qc"));
    // Another host typed over the shown text keeps the password.
    qc.DbEdit->setText(QStringLiteral("postgresql://qc:***@db2/qc"));
    emit qc.DbEdit->editingFinished();
    QCOMPARE(qc.databaseText(), QStringLiteral("postgresql://qc:line-secret@db2/qc"));
}

void TestQcConn::stationLogOutwaitsSilentServer()
{
    // The server is down and a listener that never answers holds its port.
    setSettingsDirectoryOverride(m_dir.path());
    const QString spool = m_dir.filePath(QStringLiteral("VELO2_qc_spool.sqlite"));
    QFile::remove(spool);
    QVERIFY(m_pg->stop());
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, quint16(m_pg->port())));
    const QString target = m_pg->tcpUri();
    QStringList outcomes; // run:state, as they come
    auto record = [](int n) {
        QcRecord r;
        r.station = QStringLiteral("silent");
        r.runId = QStringLiteral("s%1").arg(n);
        r.timeUtc = QDateTime::currentDateTimeUtc();
        r.parameters = {{QStringLiteral("Fs"), 40.0, 35.0, 45.0}};
        return r;
    };
    auto log = std::make_unique<StationLog>();
    auto collect = [&outcomes](const StationLogOutcome &o) {
        outcomes << o.runId + QLatin1Char(':') + QString::number(o.state);
    };
    connect(log.get(), &StationLog::logged, this, collect);
    for (int n = 1; n <= 3; ++n)
        log->log(target + QStringLiteral("?connect_timeout=60"), record(n));
    // The server holds the forwarding thread, not this one, nor the records: they are on the
    // disk, in order.
    auto spooled = [&spool] {
        LogConnection c;
        QSqlQuery q(c.open(parseLogTarget(spool), true) ? c.db() : QSqlDatabase());
        return q.exec("SELECT group_concat(run_id) FROM (SELECT run_id FROM qc_outbox "
                      "ORDER BY seq)") &&
                       q.next()
                   ? q.value(0).toString()
                   : QString();
    };
    QVERIFY(waitUntil([&silent] { return silent.hasPendingConnections(); }, 20000));
    QVERIFY(waitUntil([&spooled] { return spooled() == QLatin1String("s1,s2,s3"); }, 20000));
    QVERIFY(log->settle(StationLog::kFinishWaitMs));
    QVERIFY(outcomes.isEmpty());
    while (QTcpSocket *s = silent.nextPendingConnection())
        s->abort();
    QVERIFY(waitUntil([&outcomes] { return outcomes.size() == 3; }, 30000));
    QCOMPARE(outcomes.join(QLatin1Char(' ')), QStringLiteral("s1:1 s2:1 s3:1"));

    // With the server back, the next unit takes the queue along, in order and once each.
    silent.close();
    QVERIFY(m_pg->start());
    log = std::make_unique<StationLog>();
    connect(log.get(), &StationLog::logged, this, collect);
    outcomes.clear();
    for (int n = 4; n <= 5; ++n)
        log->log(target, record(n));
    QVERIFY(waitUntil([&outcomes] { return outcomes.size() == 2; }, 30000));
    QCOMPARE(outcomes.join(QLatin1Char(' ')), QStringLiteral("s4:0 s5:0"));
    QCOMPARE(m_pg->psql("SELECT string_agg(run_id, ',' ORDER BY run_id), COUNT(*) FROM qc_unit "
                        "WHERE station = 'silent'"),
             QStringLiteral("s1,s2,s3,s4,s5|5"));
    QVERIFY(log->finish(StationLog::kFinishWaitMs));
    ResultsLog left;
    QVERIFY(left.open(target, QStringLiteral("silent"), spool, false));
    QCOMPARE(left.pending(), 0);
}

void TestQcConn::stuckWindowEndsOnSignal()
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELO2_STUCK_CHILD"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(p.waitForReadyRead(20000));
    ::kill(pid_t(p.processId()), SIGTERM);
    QVERIFY(p.waitForFinished(20000)); // a guard against a hang only
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);
}

int main(int argc, char *argv[])
{
    // The child of stuckWindowEndsOnSignal: the program's signal set-up, then a window thread
    // that never comes back to its event loop.
    if (qEnvironmentVariableIsSet("VELO2_STUCK_CHILD")) {
        StopSignals stop;
        stop.endAfterGrace(200);
        std::puts("ready");
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    QApplication app(argc, argv);
    TestQcConn test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_qc_conn.moc"
