/*
 * Takes one held download through archiving: the tenant rule is asked first, then Lauf configures
 * the archiving object and runs it, and the finishing work follows at once or after the group's
 * commit. Vehicle-unit data goes before card data, one of them per call. The tenant may be
 * switched for the run and is read back when Archiviere ends. Files that fail, or that no tenant
 * takes, go to the automatic-import folder or its error folder, and a source is removed there
 * after its target has been written.
 */
#include "un_DTGDaten.h"

#include "DebugOutput.h"
#include "HvbMain.h"
#include "archive_group.h"
#include "stop_step.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_WhitelistAutoimport.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_ArchivierungFE.h"
#include "un_ArchivierungFK.h"
#include "un_DTCO.h"
#include "upContainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Without a connection the one named "dbHVABS" is looked up; the archiving object and the
// whitelist table share it.
TDTGDaten::TDTGDaten(THvbConnection *connection)
    : m_connection(connection ? connection
                              : THvbConnection::FindConnection(QStringLiteral("dbHVABS"))),
      DTCO(new TObjDTCO)
{
    ArchivHooksEinrichten();
    createCard();
}

void TDTCOLoescher::operator()(TObjDTCO *dtco) const
{
    delete dtco;
}

// Defaulted here, where the archiving classes are complete types; unique_ptr could not delete them
// from the forward declarations in the header.
TDTGDaten::~TDTGDaten() = default;

// Empties the models and resets three fields of each status. The import record in the status and
// LetzterFehler keep their values.
void TDTGDaten::Clear()
{
    DTCO->Clear();
    clearCard();
    for (TRecStatusdaten *s : {&StatusFE, &StatusFK}) {
        s->Geladen = false;
        s->Archiviert = false;
        s->Herkunft = 0;
    }
}

// Created on first use and then kept. The DTCO pointer is handed over once, which holds because
// Clear empties that object instead of replacing it. User, tenant and settings are handed on at
// every call, since the caller may have changed them.
TObjArchivierungFE &TDTGDaten::GetArchivFE()
{
    if (!m_archivFE) {
        m_archivFE = std::make_unique<TObjArchivierungFE>(m_connection);
        m_archivFE->DTCO = DTCO.get();
    }
    handOnSession(*m_archivFE);
    return *m_archivFE;
}

// Code -2 comes from a whitelist without a match; -1 from a tenant that cannot be read or, in the
// automatic import, a file name without a tenant number. For other values `result` is not set, so
// it may be read only after true.
bool TDTGDaten::tenantRuleStops(int r, ArchiveResult &result)
{
    if (r == -2) {
        LetzterFehler.Phase = 0;
        LetzterFehler.Code = -6;
        result = ArchiveResult::Failed;
        return true;
    }
    if (r == -1) {
        result = ArchiveResult::RefusedByTenantRule;
        return true;
    }
    return false;
}

void TDTGDaten::handOnSession(TObjArchivierungBasis &archiv) const
{
    archiv.Benutzer = Benutzer;
    archiv.Mandant = Mandant;
    archiv.SystemEinstellungen = SystemEinstellungen;
}

bool TDTGDaten::SelbeDatei(const TRecImportdatei &a, const TRecImportdatei &b)
{
    return a.Importdateiname == b.Importdateiname && a.Importdateipfad == b.Importdateipfad;
}

// Copies the holder's settings to the archiving object before each run, then either finishes at
// once or leaves the finishing to the group.
ArchiveResult TDTGDaten::Lauf(TObjArchivierungBasis &a, TRecStatusdaten &status,
                              std::function<void(int idKarte)> archiviert)
{
    a.Archivierungsmodus = Archivierungsmodus;
    // Cleared so that the flag tells about this run and not an earlier one.
    a.ArchivdateiVorhanden = false;
    a.OnStatus = OnStatus;
    a.OnSchritt = OnSchritt;
    a.OhneKopie = OhneKopie;
    a.Group = OhneKopie ? nullptr : Group;
    const bool ok = a.Archivierung();
    const bool wartend = ok && a.Pending;
    // Import record and card id are captured by value, because this may run after the group's
    // commit, when both sources can already belong to another file. The holder itself is captured
    // as a pointer and must outlive the group's settling.
    const auto fertig = [this, rec = status.Importdatei, karte = a.ID_Karte,
                         archiviert = std::move(archiviert)] {
        if (!OhneKopie) {
            NichtEUKonform = rec.KZNichtEUKonform != 0;
            LetzteImportdatei = rec.Importdateiname;
            StopAtStep("download-archived"); // committed, the encrypted companion still there
            LoescheVerschluesselteDatei(rec);
        }
        if (archiviert)
            archiviert(karte);
    };
    if (!ok) {
        LetzterFehler.Phase = a.Phase;
        LetzterFehler.Code = a.Fehlercode;
        return ArchiveResult::Failed;
    }
    if (!wartend) {
        fertig();
        return ArchiveResult::Archived;
    }
    // Group is used without a test: a run may report Pending only when it was given a group.
    Group->whenSettled([this, fertig](bool festgeschrieben, const QString &) {
        if (festgeschrieben) {
            fertig();
            return;
        }
        // Nothing of the file was committed: it stays where it was, for another run.
        LetzterFehler.Phase = 0;
        LetzterFehler.Code = 0;
    });
    return ArchiveResult::Pending;
}

ArchiveResult TDTGDaten::Archiviere()
{
    // Stays Failed when nothing is loaded or all of it is archived already; LetzterFehler is not
    // touched then.
    ArchiveResult result = ArchiveResult::Failed;
    const int loginTenant = Mandant ? Mandant->Rec.Mandant : 0;
    // Its destructor runs on every return below, refusals included, and reads the login tenant
    // back when the rule has switched it.
    struct RestoreTenant
    {
        TDTGDaten *self;
        int tenant;
        ~RestoreTenant()
        {
            if (self->Mandant && self->Mandant->Rec.Mandant != tenant)
                self->Mandant->LeseMandant(tenant);
        }
    } restore{this, loginTenant};

    // Card data is looked at only when no vehicle-unit data is waiting, so with both loaded a
    // further call is needed for the card.
    if (StatusFE.Geladen && !StatusFE.Archiviert) {
        // A vehicle unit has no card number or holder name; the whitelist is searched by company
        // lock and registration.
        const int r =
            SetArchivMandant(StatusFE.Herkunft, StatusFE.Importdatei, loginTenant, 0,
                             DTCO->GetSperreFirmenkarte().trimmed(),
                             DTCO->GetKennzeichen().trimmed(), QString(), QString(), QString());
        ArchiveResult stop;
        if (tenantRuleStops(r, stop))
            return stop;
        TObjArchivierungFE &fe = GetArchivFE();
        fe.Status = StatusFE;
        fe.KartenAnlegen = KartenAnlegen;
        const TRecImportdatei datei = StatusFE.Importdatei;
        result = Lauf(fe, fe.Status, [this, datei](int) {
            // Told after a group's commit: the holder may hold another file by then.
            if (SelbeDatei(StatusFE.Importdatei, datei))
                StatusFE.Archiviert = true;
        });
        StatusFE = fe.Status;
        if (result == ArchiveResult::Failed) {
            // Has to be taken over before IstArchivkopie, which tests the holder's flag first.
            ArchivdateiVorhanden = fe.ArchivdateiVorhanden;
            if (Quelle == QuelleAutoImport && !IstArchivkopie(StatusFE.Importdatei))
                LoescheBeiFehler(StatusFE.Importdatei);
        }
    } else if (StatusFK.Geladen && !StatusFK.Archiviert) {
        result = archiveCard(loginTenant);
    }
    return result;
}

// Picks the download in the same order as Archiviere, so the name belongs to the data that would
// be archived next; empty when nothing is waiting.
QString TDTGDaten::GetArchivdateiname()
{
    if (StatusFE.Geladen && !StatusFE.Archiviert) {
        TObjArchivierungFE &fe = GetArchivFE();
        fe.Status = StatusFE;
        return fe.GetArchivdateiname();
    }
    if (StatusFK.Geladen && !StatusFK.Archiviert)
        return KartenArchivdateiname();
    return QString();
}

// Answers 0 for the tenant unchanged, 1 for switched, -1 for a refusal and -2 for no whitelist
// match. Runs without a copy and archive rebuilds keep the current tenant whatever the rule says.
int TDTGDaten::SetArchivMandant(std::uint8_t herkunft, const TRecImportdatei &rec, int aktuell,
                                double gebDatum, const QString &identKennung, const QString &kfzNr,
                                const QString &vorname, const QString &nachname,
                                const QString &kartenNr)
{
    int r = 0;
    if (OhneKopie || Quelle == QuelleArchivaufbau)
        return 0;
    int gefunden = 0;
    QString regel;
    switch (MandantRegel) {
    case RegelDownloadDatei:
        regel = QStringLiteral("DownloadDatei");
        // A file loaded by hand stays with the current tenant; its name is not consulted.
        if (Quelle != QuelleHand) {
            gefunden = GetMandantAusDateiname(rec.Importdateiname);
            if (gefunden != 0)
                r = SwitchMandant(gefunden);
            else
                r = Quelle == QuelleAutoImport ? -1 : 0; // the file stays where it is
        }
        break;
    case RegelWhitelist: {
        regel = QStringLiteral("Whitelist");
        tuWhitelistAutoimport w(m_connection);
        gefunden = w.GetMandantFuerImport(kartenNr, kfzNr, identKennung);
        if (gefunden != 0) {
            r = SwitchMandant(gefunden);
        } else {
            r = -2;
            // The key is noted for every source, but the file is handed over just for manual and
            // batch runs; an automatic import already works from that folder.
            AddToWhitelist(kartenNr, nachname, vorname, gebDatum, kfzNr);
            if (Quelle == QuelleHand || Quelle == QuelleStapel) {
                const QString name = QFileInfo(GetArchivdateiname()).fileName();
                if (!name.isEmpty())
                    DateiInAutoImport(herkunft, rec, AddBackslash(AutoImportVerzeichnis) + name);
            }
        }
        break;
    }
    case RegelAnmeldung:
        regel = QStringLiteral("Anmeldung");
        break;
    default:
        regel = QStringLiteral("???");
        break;
    }
    // On a refusal the log names the tenant that was looked for, 0 when none was found.
    const int mandant = r < 0 ? gefunden : (Mandant ? Mandant->Rec.Mandant : aktuell);
    WriteDebug(QStringLiteral("SetArchivMandant: %1 %2%3 %4 %5")
                   .arg(rec.Importdateiname, regel,
                        r < 0 ? QStringLiteral(" nicht möglich!") : QString(),
                        Benutzer ? Benutzer->Rec.Benutzer : QString())
                   .arg(mandant),
               1);
    return r;
}

int TDTGDaten::SwitchMandant(int mandant)
{
    // Without a tenant object there is nothing to switch, which counts as unchanged.
    if (!Mandant || mandant == Mandant->Rec.Mandant)
        return 0;
    const int id = Mandant->LeseMandant(mandant);
    if (id > 0)
        return 1;
    WriteDebug(QStringLiteral("Result LeseMandant = %1").arg(id), 1);
    return -1;
}

// "0012_X.DDD" gives 12, while "C_20.DDD" gives 0 because "C_20" is no number. A name starting
// with "0000" gives 0 too and so counts as having no tenant.
int TDTGDaten::GetMandantAusDateiname(const QString &name)
{
    bool ok = false;
    const int n = QFileInfo(name).fileName().left(4).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The card number is the key when there is one, otherwise the registration. With no WhitelistNeu
// list nothing is written at all.
void TDTGDaten::AddToWhitelist(const QString &kartenNr, const QString &nachname,
                               const QString &vorname, double gebDatum, const QString &kfzNr)
{
    const bool karte = !kartenNr.isEmpty();
    const QString schluessel = karte ? kartenNr : kfzNr;
    if (!WhitelistNeu || schluessel.isEmpty() || WhitelistNeu->contains(schluessel))
        return;
    // Remembered before the lookup, so further files with the same key in this run cost no query.
    WhitelistNeu->append(schluessel);
    tuWhitelistAutoimport w(m_connection);
    w.ClearSatz();
    if (karte) {
        w.Rec.KartenNr = kartenNr;
        w.ReadByKartenNr();
    } else {
        w.Rec.KfzNr = kfzNr;
        w.ReadByKfzNr();
    }
    // Code 0 means the read found an entry, which is left as it is.
    if (w.GetFehlercode() == 0)
        return;
    w.ClearSatz();
    w.Rec.KartenNr = kartenNr;
    w.Rec.Nachname = nachname;
    w.Rec.Vorname = vorname;
    w.Rec.GebDatum = gebDatum;
    w.Rec.KfzNr = kfzNr;
    // Tenant 0 is what SetArchivMandant treats as no match, so the new entry admits no file until
    // it gets a tenant number.
    w.Rec.Mandant = 0;
    w.Rec.Bereich = karte ? 0 : 1;
    w.Rec.ErfDatum = Now();
    w.Rec.ErfBenutzer.clear();
    w.InsertSatz();
}

QString TDTGDaten::FehlerVerzeichnis() const
{
    return AddBackslash(AddBackslash(AutoImportVerzeichnis) + QStringLiteral("Fehler"));
}

bool TDTGDaten::InFehlerVerzeichnis(const QString &datei)
{
    const QString dir = FehlerVerzeichnis();
    if (!DirExists(dir) && ForceDir(dir) != 0)
        return false;
    // A unique name is asked for so that a file kept earlier under the same name is not replaced.
    const QString ziel = MakeUniqueFileName(dir + QFileInfo(datei).fileName());
    if (QFile::rename(datei, ziel))
        return true;
    // Another volume: copy, and remove the source only when the copy is whole.
    if (!CopyFileBuffered(datei, ziel, 1024, true))
        return false;
    // If the source cannot be removed the answer is false, although the copy is already in the
    // folder.
    return QFile::remove(datei);
}

bool TDTGDaten::DateiInAutoImport(std::uint8_t herkunft, const TRecImportdatei &rec,
                                  const QString &ziel)
{
    const QString quelle = AddBackslash(rec.Importdateipfad) + rec.Importdateiname;
    const QString quellDir = QFileInfo(quelle).absolutePath();
    const QString zielDir = QFileInfo(ziel).absolutePath();
    // Paths are cleaned and compared without regard to case. A file that already lies in the
    // target folder stays there unpacked, and the answer is false.
    if (QDir::cleanPath(quellDir).toUpper() == QDir::cleanPath(zielDir).toUpper())
        return false;
    if (!DirExists(zielDir) && ForceDir(zielDir) != 0)
        return false;
    if (QFileInfo::exists(ziel)) {
        // The target is another file: the source is kept aside, not deleted.
        return InFehlerVerzeichnis(quelle);
    }
    QString container = ziel;
    if (!AddFileToContainer(container, quelle, ContainerModul(herkunft), false))
        return false;
    // Reached after the container was written; true therefore means packed and the source gone.
    // The companion with the leading underscore goes only when the source went.
    const bool geloescht = QFile::remove(quelle);
    if (geloescht && MitVerschluesselterDatei)
        QFile::remove(AddBackslash(rec.Importdateipfad) + QLatin1Char('_') + rec.Importdateiname);
    return geloescht;
}

// Origins 5 and 6, cards read through a vehicle unit, fall in the card range 3 to 6 and not with
// the vehicle units.
TContainerFileType TDTGDaten::ContainerModul(std::uint8_t herkunft)
{
    if (herkunft >= 3 && herkunft <= 6)
        return TContainerFileType::DDD_C;
    if (herkunft == 7 || herkunft == 8)
        return TContainerFileType::DDD_M;
    if (herkunft == 12)
        return TContainerFileType::DDD_S;
    return TContainerFileType::Unknown;
}

// The cheap tests come first and the byte comparison last. The name is built by
// GetArchivdateiname, so the tenant of the failed run must still be set.
bool TDTGDaten::IstArchivkopie(const TRecImportdatei &rec)
{
    if (!ArchivdateiVorhanden)
        return false;
    const QString kopie = GetArchivdateiname();
    const QString datei = AddBackslash(rec.Importdateipfad) + rec.Importdateiname;
    return !kopie.isEmpty() && QFileInfo(kopie).isFile() && QFileInfo(datei).isFile() &&
           CompareFilesBuffered(datei, kopie, 0xFFFF);
}

void TDTGDaten::LoescheBeiFehler(const TRecImportdatei &rec)
{
    const QString f = AddBackslash(rec.Importdateipfad) + rec.Importdateiname;
    const QString e = AddBackslash(rec.Importdateipfad) + QLatin1Char('_') + rec.Importdateiname;
    // With just the encrypted companion present there is no plain file to move, and the companion
    // stays in place.
    if (QFileInfo::exists(e) && !QFileInfo::exists(f))
        return;
    if (QFileInfo::exists(f))
        InFehlerVerzeichnis(f);
}

// Lauf calls this after the commit, so the companion is still there if the archiving fails. Other
// sources than the automatic import keep theirs.
void TDTGDaten::LoescheVerschluesselteDatei(const TRecImportdatei &rec)
{
    if (Quelle != QuelleAutoImport)
        return;
    const QString e = AddBackslash(rec.Importdateipfad) + QLatin1Char('_') + rec.Importdateiname;
    if (QFileInfo::exists(e))
        QFile::remove(e);
}
