#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TSingleInstance;

/**
 * Keeps a program to one running instance per name: the side programs place one on their main
 * window with their own name. The first instance holds the name until its process ends.
 */
class TLimitMe final : public QObject
{
    Q_OBJECT

public:
    explicit TLimitMe(QObject *parent = nullptr);
    ~TLimitMe() override;

    /** Name the instance is kept by (at most 256 characters are used). */
    QString Bija() const { return m_bija; }
    void SetBija(const QString &bija) { m_bija = bija; }
    /** End the application when another instance exists (and BeforeTerminate is set). */
    bool Terminate() const { return m_terminate; }
    void SetTerminate(bool terminate) { m_terminate = terminate; }
    /** Called with this component before the application is ended. */
    void SetBeforeTerminate(std::function<void(TLimitMe *)> handler)
    {
        m_beforeTerminate = std::move(handler);
    }

    /**
     * True when another instance holds the name. Then, with Terminate set and BeforeTerminate
     * given, calls BeforeTerminate and asks the application to quit. False also when the
     * guard cannot be set up at all (ErrorText() says why): the program then runs unguarded,
     * as without the name.
     */
    bool DoIExist();
    /** Why the guard could not be set up; empty otherwise. */
    QString ErrorText() const;

private:
    QString m_bija = QStringLiteral("Aum");
    bool m_terminate = true;
    std::function<void(TLimitMe *)> m_beforeTerminate;
    std::unique_ptr<TSingleInstance> m_guard;
};
