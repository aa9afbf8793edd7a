// The main window's part of the download imports: the windows that read a card file, a
// vehicle-unit file, a card in the reader, a vehicle unit or the card in it, the archiving dialog
// they share with the download holder, and the reorganisation of the archive.
#include "fo_DROVANAMain_imports.h"
#include "fo_DROVANAMain.h"

#include "fo_DM.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"
#include "up_DROVANAMain.h"

#include <QAction>

// Registers the commands that read driver and vehicle data and the one that reorganises the
// archive. The import windows are built on first use, kept in m_importFenster and given the
// current user, tenant, rights and connection before each run. They share one archiving dialog and
// the data holder from GetDTGDaten, so a new import first asks about held data that are not
// archived. The reorganisation uses a fresh window per run instead, under a maintenance marker.
void TfoDROVANAMain::BaueImportFenster()
{
    m_importFenster = std::make_unique<TImportFenster>();
    // The session values are assigned at each opening because user and tenant can change while the
    // window is kept. The form state is loaded once, when the window is new.
    const auto einrichten = [this](TfoAbsBasis &fenster, bool erstmals) {
        fenster.RecBenutzer = RecBenutzer;
        fenster.Mandant = GetMandant();
        fenster.RecSystemEinstellungen = RecSystemEinstellungen;
        fenster.ACL = GetACL();
        if (erstmals)
            fenster.LoadFormState(true);
    };
    const auto archivierung = [this, einrichten]() {
        auto &a = m_importFenster->Archivierung;
        // Must be read before make_unique, since the pointer is set afterwards.
        const bool neu = !a;
        if (neu)
            a = std::make_unique<TfoDatenArchivierung>(this);
        einrichten(*a, neu);
        a->Verbindung = m_dm ? m_dm->Connection() : nullptr;
        a->DTGDaten = GetDTGDaten();
        // The caller gets a plain pointer; m_importFenster keeps the ownership.
        return a.get();
    };
    // Held data that are not archived are dropped only after "Ja".
    const auto datenFreigeben = [this] {
        // The question appears just when data are held and not archived; with no data, or archived
        // data, the result is true at once.
        return !(m_daten && m_daten->HatDaten() && !m_daten->IsArchiviert()) ||
               ShowUserMessage(8, mtWarning, {mbYes, mbNo}) == mrYes;
    };
    const auto dateiImport = [this, einrichten, archivierung, datenFreigeben](auto &fenster) {
        // Asked before anything is created or assigned, so a "No" leaves the held data and the
        // windows as they were.
        if (!datenFreigeben())
            return;
        using T = typename std::decay_t<decltype(fenster)>::element_type;
        const bool neu = !fenster;
        if (neu)
            fenster = std::make_unique<T>(this);
        einrichten(*fenster, neu);
        fenster->Verbindung = m_dm ? m_dm->Connection() : nullptr;
        fenster->DTGDaten = GetDTGDaten();
        fenster->Archivierung = archivierung();
        // Checked at compile time for each window class, so a class without this member still
        // compiles.
        if constexpr (requires { fenster->OnEinstellungen; })
            fenster->OnEinstellungen = [this](const QString &seite) { ZeigeEinstellungen(seite); };
        RunModal([&fenster] { fenster->Ausfuehren(); });
        UpdateActionStates();
    };
    // The lambdas are captured by value because the handler runs long after this method's locals
    // are gone.
    m_handler.insert(QStringLiteral("acDatenFKDatei"),
                     [this, dateiImport] { dateiImport(m_importFenster->FKDatei); });
    m_handler.insert(QStringLiteral("acDatenFEDatei"),
                     [this, dateiImport] { dateiImport(m_importFenster->FEDatei); });
    m_handler.insert(QStringLiteral("acDatenFKKartenleser"),
                     [this, dateiImport] { dateiImport(m_importFenster->Kartenleser); });
    m_handler.insert(QStringLiteral("acDatenFE"),
                     [this, dateiImport] { dateiImport(m_importFenster->FE); });
    m_handler.insert(QStringLiteral("acDatenFKvonFE"),
                     [this, dateiImport] { dateiImport(m_importFenster->FKVonFE); });
    m_handler.insert(QStringLiteral("mmDatenReorganisationArchiv"),
                     [this] { ArchivReorganisation(0); });
}

// Runs the reorganisation window modally between setting and removing the maintenance marker, then
// refreshes settings and rights. It ends early, with no marker set, when another user is active in
// the database.
void TfoDROVANAMain::ArchivReorganisation(int modus)
{
    THvbConnection *verbindung = m_dm ? m_dm->Connection() : nullptr;
    if (AnzahlAndereBenutzerAktiv(verbindung, RecBenutzer.Benutzer) > 0) {
        ShowUserMessage(TranslateText(QStringLiteral(
                            "Datenbank wird von mind. einem anderen Benutzer genutzt")),
                        mtError, {mbOK});
        return;
    }
    // The maintenance marker keeps the other programs away while the archive moves.
    const QString datenbank =
        m_dm ? AddBackslash(RecSystemEinstellungen.DBPfad) + m_dm->GetDatenbankDateiname()
             : QString();
    // Remembers whether this call created the marker, so that the deletion below never removes one
    // it did not set.
    const bool markiert =
        !datenbank.isEmpty() && CreateDBWartungLog(datenbank, QStringLiteral("ArchivUpdate"));
    RunModal([&] {
        // Lives on the stack of the modal run and is therefore destroyed before the marker is
        // removed.
        TfoEditArchivdateien fenster(this);
        fenster.RecBenutzer = RecBenutzer;
        fenster.Mandant = GetMandant();
        fenster.RecSystemEinstellungen = RecSystemEinstellungen;
        fenster.ACL = GetACL();
        fenster.LoadFormState(true);
        fenster.Verbindung = verbindung;
        fenster.Modus = modus;
        fenster.Ausfuehren();
    });
    if (markiert)
        DeleteDBWartungLog(datenbank);
    // The settings come first, because the rights are worked out from them.
    LadeEinstellungen();
    ApplyMenuRights();
}
