#pragma once
// The simulator's serial line: a pseudo-terminal whose slave side a program opens like a
// serial port. Optionally a symlink at a fixed path points to the slave.

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

class PtyPort : public QObject {
    Q_OBJECT
public:
    explicit PtyPort(QObject* parent = nullptr);
    ~PtyPort() override;

    bool open(QString* error);
    // Makes `path` a symlink to the slave; an existing symlink there is replaced, anything
    // else at that path is left alone and reported.
    bool makeLink(const QString& path, QString* error);
    QString slavePath() const { return m_slavePath; }

    void write(const QByteArray& bytes);
    // The line speed the program on the other side has set (38400 until it sets one).
    int speed() const;
    // Throws away output nobody has read for a long time, as a line without listener loses it.
    void dropStaleOutput();

signals:
    void bytesReceived(const QByteArray& bytes);

private:
    void readMaster();
    void flushPending();

    int m_master = -1;
    int m_slave = -1;   // kept open so the master never sees a hang-up between clients
    QString m_slavePath;
    QString m_linkPath;
    QByteArray m_pending;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
};
