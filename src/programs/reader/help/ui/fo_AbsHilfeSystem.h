#pragma once

// The help system: F1 shows the page of the control with the focus (or, with Ctrl, under the
// mouse) in the help window, Shift+F1 creates a missing page from the template and opens it in
// the help editor, Alt+F1 lets the user pick the control of the parent chain.

#include "fo_AbsBasis.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QPushButton;
class QTableWidget;
class QTextBrowser;

/** Help window of the program; one per run, created at start. */
class TfoAbsHilfeSystem : public TfoAbsCustom
{
    Q_OBJECT
    Q_MOC_INCLUDE(<QTextBrowser>)
    Q_PROPERTY(QTextBrowser *fvDaten MEMBER fvDaten)
public:
    /** The help request's event type (posted for each F1). */
    static constexpr int HilfeAnfrageEvent = 1857;

    /**
     * hilfeOrdner: the program folder + "hlp" (created when missing); programmName: the
     * program's file name without extension; iniDatei: the settings file with `HelpEditor`.
     */
    TfoAbsHilfeSystem(const QString &hilfeOrdner, const QString &programmName,
                      const QString &iniDatei, QWidget *parent = nullptr);
    ~TfoAbsHilfeSystem() override;

    /** The help window of the program, null before it is created. */
    static TfoAbsHilfeSystem *Global();

    QString HilfeOrdner() const { return m_hilfeOrdner; }
    QString ProgrammName() const { return m_programm; }
    /** The page shown last (empty before the first). */
    QString GezeigteSeite() const { return m_seite; }

    /** Handles one request for the control with the given modifier keys. */
    void HilfeAnfrage(QWidget *control, Qt::KeyboardModifiers tasten);
    /** Starts the editor (program and arguments); the default starts it detached. */
    std::function<bool(const QString &programm, const QStringList &argumente)> Starter;
    /** The chooser of Alt+F1; the default runs TfoAbsHilfeSystemEltern. */
    std::function<QWidget *(QWidget *control)> Auswahl;

protected:
    void customEvent(QEvent *event) override;

private:
    bool pruefeF1(QObject *watched, QEvent *event);
    bool zeigeSeite(const QString &pfad, bool standard);
    void bearbeiteSeite(const QString &klasse, const QString &name, QWidget *control,
                        QWidget *form);

    QString m_hilfeOrdner;
    QString m_programm;
    QString m_iniDatei;
    QString m_seite;
    bool m_erstellen = false;
    int m_wiedereintritt = 0;
    QObject *m_filter = nullptr;
    QTextBrowser *fvDaten = nullptr;
};

/** The chooser: the control and its parents with the pages found for each. */
class TfoAbsHilfeSystemEltern : public TfoAbsCustom
{
    Q_OBJECT
public:
    TfoAbsHilfeSystemEltern(QWidget *control, const QString &hilfeOrdner,
                            const QString &programmName, QWidget *parent = nullptr);
    /** The control of the row taken over; null when none. */
    QWidget *Gewaehlt() const { return m_gewaehlt; }
    void bbUebernehmenClick();
    void bbLoeschenClick();

private:
    QList<QPointer<QWidget>> m_controls;
    QPointer<QWidget> m_gewaehlt;
    QTableWidget *sgEltern = nullptr;
    QPushButton *bbUebernehmen = nullptr;
    QPushButton *bbLoeschen = nullptr;
};

/** The form a control belongs to: the first window among it and its parents. */
QWidget *HilfeFormular(QWidget *control);
/** The name a control is looked up by: its own, its nearest named parent's, else "noname". */
QString HilfeName(QWidget *control);
