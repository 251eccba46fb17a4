#pragma once
// A home folder of the test's own: while a TemporaryHome lives, HOME and XDG_CONFIG_HOME point
// into a temporary folder, so the settings file and the outputs never touch the real ones and
// tests running side by side never share them.

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

class TemporaryHome {
public:
    TemporaryHome()
    {
        qputenv("HOME", m_dir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(".config").toLocal8Bit());
    }
    ~TemporaryHome()
    {
        restore("HOME", m_hadHome, m_home);
        restore("XDG_CONFIG_HOME", m_hadConfig, m_config);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    QString path() const { return m_dir.path(); }
    // Where the outputs go by default: ~/Documents/Brelix2.
    QString outputs(const QString& name = QString()) const { return m_dir.filePath("Documents/Brelix2/" + name); }

private:
    static void restore(const char* name, bool had, const QByteArray& value)
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

    bool m_hadHome = qEnvironmentVariableIsSet("HOME");
    QByteArray m_home = qgetenv("HOME");
    bool m_hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    QByteArray m_config = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir m_dir;
};
