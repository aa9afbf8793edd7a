#pragma once

// The reorganisation of other times and of driving-licence visual checks without a window: the
// entries of a tenant, optionally of a driver range, a period and (visual checks) an acceptance
// state, are listed per driver and deleted one by one in one transaction. The listing shows
// every entry the run deletes, also an entry whose card no longer exists.

#include "reorg_common.h"

#include <QString>
#include <QStringList>

#include <functional>

class THvbConnection;

/** The criteria and header texts of one run; the range is a driver range or none. */
struct EntryReorgInput : ReorgCriteria
{
    enum class Table { SonstigeZeiten, FSSichtkontrolle };
    Table Tabelle = Table::SonstigeZeiten;
    /** Visual checks: the acceptance filter (index 0 not yet accepted, 1 accepted). */
    bool Umfang = false;
    int UmfangIndex = 0;
    QString FahrerCaption, UmfangCaption, UmfangText;
    QString VonNameText, BisNameText;
};

/** The listing and the run of the reorganisation of other times or of visual checks. */
class EntryReorganisation
{
public:
    explicit EntryReorganisation(THvbConnection *connection);

    EntryReorgInput Input;
    ReorgProtocol Protocol;
    std::function<void(int done)> OnProgress;
    /** A turn of the event loop; the cancel flag can be set meanwhile. */
    std::function<void()> ProcessEvents;
    /** Set (by the cancel button) to stop after the current entry. */
    bool Abbrechen = false;

    /** The acceptance bounds of the filter: 0..0, 9..9 or 0..9. */
    std::pair<int, int> AkzeptiertBereich() const;
    /** The listing into the protocol; the number of entries listed. */
    int Liste();
    enum class Result { Done, Cancelled, Failed };
    /** The run; shows (131) or (132) except when cancelled; `deleted` gets the entries gone. */
    Result Run(int &deleted);
    /** The log file of both dialogs. */
    static QString LogFile() { return QStringLiteral("datenreorg_sz.log"); }

private:
    QString fromWhere(bool mitKarten, bool leftJoin) const;
    void bind(class THvbQuery &q) const;
    int loesche(int &notProcessed, int &selected);
    void events();
    /** The run's texts of the table reorganised. */
    struct Texte
    {
        const char *laeuft, *durchgefuehrt, *geloescht, *abgeschlossen, *fehlerhaft;
    };
    const Texte &texte() const;

    THvbConnection *m_connection;
};
