#include "LimitMe.h"

#include "private_files.h"
#include "single_instance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>

TLimitMe::TLimitMe(QObject *parent) : QObject(parent) {}

TLimitMe::~TLimitMe() = default;

bool TLimitMe::DoIExist()
{
    if (m_guard && m_guard->Gehalten())
        return false;
    const QString name = m_bija.left(256);
    // The guard is keyed on a file that names the name: its folder is the user's own, and the
    // hash keeps any name (slashes, 256 characters) a valid file name.
    QString fehler;
    const QString ordner = PrivateUserFolder(QStringLiteral("drovana-instance"), &fehler);
    const QString kurz =
        QStringLiteral("limit-") +
        QString::fromLatin1(
            QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex());
    const QString schluessel =
        ordner.isEmpty() ? QString() : QDir(ordner).filePath(kurz + QStringLiteral(".name"));
    m_guard = std::make_unique<TSingleInstance>(kurz, schluessel);
    if (m_guard->Erwerben() || !m_guard->ErrorText().isEmpty() || ordner.isEmpty())
        return false;
    if (m_terminate && m_beforeTerminate) {
        m_beforeTerminate(this);
        // Queued: the request reaches the event loop also when it starts only afterwards.
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return true;
}

QString TLimitMe::ErrorText() const
{
    return m_guard ? m_guard->ErrorText() : QString();
}
