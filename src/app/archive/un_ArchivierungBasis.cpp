#include "un_ArchivierungBasis.h"

#include "DebugOutput.h"
#include "HvbMain.h"
#include "archive_group.h"
#include "archive_journal.h"
#include "archive_texts_p.h"
#include "private_files.h"
#include "repaired_name.h"
#include "transaction_guard.h"
#include "tu_ArchivDateien.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_Logbuch.h"
#include "tu_Mandant.h"
#include "tu_Tage.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "upContainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using ArchivTexte::Text;

namespace {

constexpr std::uint16_t Blockgroesse = 1024;

/** Origin kinds of data read from a file: their source file is renamed after archiving. */
bool IstDateiHerkunft(std::uint8_t herkunft)
{
    return herkunft == 4 || herkunft == 6 || herkunft == 8 || herkunft == 12;
}

QString MitEndung(const QString &datei, const QString &endung)
{
    const QFileInfo info(datei);
    return AddBackslash(info.path()) + info.completeBaseName() + endung;
}

bool LiegtAufDownloadkey(const QString &datei)
{
    // A download key plugged in somewhere else says nothing about this file: its folder counts
    // only when the file lies in it, or the source of any import would be deleted.
    const QString eigenes = AddBackslash(QFileInfo(datei).absolutePath());
    // Both places that can count (the file's folder and a key's folder holding it) lie on the
    // file's path: without a "config.xml" along it, the volumes need not be asked (which reads
    // the system's whole mount table).
    const QString pfad = QFileInfo(eigenes).canonicalFilePath(); // empty: no such folder
    // The folders along a resolved path exist: each is named by cutting the path, not looked up.
    bool moeglich = false;
    for (QString d = pfad; !d.isEmpty() && !moeglich;) {
        moeglich = QFileInfo::exists(AddBackslash(d) + QStringLiteral("config.xml"));
        if (d == QLatin1String("/"))
            break;
        const qsizetype trenner = d.lastIndexOf(QLatin1Char('/'));
        d = trenner <= 0 ? QStringLiteral("/") : d.left(trenner);
    }
    if (!moeglich)
        return false;
    QString verzeichnis = eigenes;
    QString key = eigenes;
    if (FindeDownloadKey(key, 0)) {
        const QString keyPfad = AddBackslash(QFileInfo(key).canonicalFilePath());
        const QString dateiPfad = AddBackslash(pfad); // the file's folder, resolved above
        if (!keyPfad.isEmpty() && dateiPfad.startsWith(keyPfad))
            verzeichnis = key;
    }
    return QFileInfo::exists(AddBackslash(verzeichnis) + QStringLiteral("config.xml"));
}

/** What finishing a committed run does: the copy named, the source treated. */
struct TAbschluss
{
    QString temp; // the copy to name (empty: none)
    QString ziel; // its name
    QString quelle;
    bool quelleBehandeln = false;
    bool aaa = false;
    std::function<void(const QString &status, const QString &fehler)> status;
    std::function<void(TArchivSchritt schritt)> schritt;

    void melde(const QString &text, const QString &fehler = QString()) const
    {
        if (status)
            status(text, fehler);
    }

    void operator()() const
    {
        // The copy already named the archive file; only a failed rename has more to say.
        if (!temp.isEmpty() && MoveFileNoReplace(temp, ziel) != 0)
            melde(QString(),
                  Text("(063) Archivdatei konnte nicht erzeugt werden!") + QLatin1Char(' ') + ziel);
        if (!quelleBehandeln)
            return;
        const QString name = QFileInfo(quelle).fileName();
        if (LiegtAufDownloadkey(quelle)) {
            if (QFile::remove(quelle))
                melde(Text("(269) Eingelesene Datei \"%s\" auf Downloadkey gelöscht", {name}));
            else
                melde(
                    Text("(270) Eingelesene Datei \"%s\" auf Downloadkey nicht gelöscht", {name}));
        } else if (aaa) {
            const QString neu = MitEndung(quelle, QStringLiteral(".AAA"));
            if (MoveFileNoReplace(quelle, neu) == 0) {
                // The archived download stays as ".AAA": from now on its owner's alone.
                MakeFilePrivate(neu);
                melde(Text("(113) Eingelesene Datei umbenannt in \"%s\"",
                           {QFileInfo(neu).fileName()}));
            } else {
                melde(Text("(114) Eingelesene Datei \"%s\" konnte nicht umbenannt werden", {name}));
            }
        }
        if (schritt)
            schritt(TArchivSchritt::QuelleBehandelt);
    }
};

/** The finishing of `run`'s file: `temp` (empty: no copy) named, the source treated or not. */
TAbschluss AbschlussVon(const TObjArchivierungBasis &run, const QString &temp, bool quelleBehandeln)
{
    TAbschluss abschluss;
    abschluss.temp = temp;
    abschluss.ziel = run.Zieldatei;
    abschluss.quelle = run.Quelldatei;
    abschluss.quelleBehandeln = quelleBehandeln;
    abschluss.aaa = run.UmbenennenAAA;
    abschluss.status = run.OnStatus;
    abschluss.schritt = run.OnSchritt;
    return abschluss;
}

} // namespace

/**
 * The lock file beside a journal entry that does not lock itself (one entry and one lock file
 * per run, as archiving wrote them before its entries were kept from run to run): an advisory
 * lock of the system (flock), held as long as the run's process holds the file open and given
 * up by the system however the process ends.
 */
class TJournalSperre
{
public:
    explicit TJournalSperre(const QString &pfad) : m_pfad(pfad) {}
    ~TJournalSperre()
    {
        if (m_fd < 0)
            return;
        QFile::remove(m_pfad); // while held: nobody else takes a lock that is going away
        ::close(m_fd);
    }
    TJournalSperre(const TJournalSperre &) = delete;
    TJournalSperre &operator=(const TJournalSperre &) = delete;

    /** True when the lock is now held by this object; false while another holder lives. */
    bool tryLock()
    {
        if (m_fd >= 0)
            return true;
        const int fd =
            ::open(QFile::encodeName(m_pfad).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        m_fd = fd;
        return true;
    }

private:
    QString m_pfad;
    int m_fd = -1;
};

TObjArchivierungBasis::TObjArchivierungBasis(THvbConnection *connection)
    : m_connection(connection ? connection
                              : THvbConnection::FindConnection(QStringLiteral("dbHVABS")))
{
}

TObjArchivierungBasis::~TObjArchivierungBasis() = default;

bool TObjArchivierungBasis::Archivierung()
{
    ID_Fahrzeug = -1;
    ID_Karte = -1;
    return false;
}

// Every table object shares the connection with its automatic per-statement transactions off:
// all rows of one run belong to the run's one transaction.
tuKarten &TObjArchivierungBasis::Karten()
{
    if (!m_karten) {
        m_connection->AutoTransaction = false;
        m_karten = std::make_unique<tuKarten>(m_connection);
    }
    return *m_karten;
}

tuFahrzeuge &TObjArchivierungBasis::Fahrzeuge()
{
    if (!m_fahrzeuge) {
        m_connection->AutoTransaction = false;
        m_fahrzeuge = std::make_unique<tuFahrzeuge>(m_connection);
    }
    return *m_fahrzeuge;
}

tuTage &TObjArchivierungBasis::Tage()
{
    if (!m_tage) {
        m_connection->AutoTransaction = false;
        m_tage = std::make_unique<tuTage>(m_connection);
    }
    return *m_tage;
}

tuArchivDateien &TObjArchivierungBasis::ArchivDateien()
{
    if (!m_archivDateien) {
        m_connection->AutoTransaction = false;
        m_archivDateien = std::make_unique<tuArchivDateien>(m_connection);
    }
    return *m_archivDateien;
}

tuTageDateienRef &TObjArchivierungBasis::TageDateienRef()
{
    if (!m_tageDateienRef) {
        m_connection->AutoTransaction = false;
        m_tageDateienRef = std::make_unique<tuTageDateienRef>(m_connection);
    }
    return *m_tageDateienRef;
}

tuLogbuch &TObjArchivierungBasis::Logbuch()
{
    if (!m_logbuch)
        m_logbuch = std::make_unique<tuLogbuch>(m_connection);
    return *m_logbuch;
}

QString TObjArchivierungBasis::BenutzerName() const
{
    return Benutzer ? Benutzer->Rec.Benutzer : QString();
}

void TObjArchivierungBasis::Status(const QString &status, const QString &fehler)
{
    if (OnStatus)
        OnStatus(status, fehler);
}

void TObjArchivierungBasis::Schritt(TArchivSchritt schritt)
{
    if (OnSchritt)
        OnSchritt(schritt);
}

void TObjArchivierungBasis::SetFehler(int code)
{
    Fehlercode = code;
    if (OnFehler)
        OnFehler(Phase, code);
}

void TObjArchivierungBasis::InitRecFahrzeuge(TRecFahrzeuge &rec)
{
    tuFahrzeuge::InitRecFahrzeuge(rec);
}

void TObjArchivierungBasis::InitRecKarten(TRecKarten &rec)
{
    tuKarten::InitRecKarten(rec);
}

void TObjArchivierungBasis::InitRecTage(TRecTage &rec)
{
    tuTage::InitRecTage(rec);
}

void TObjArchivierungBasis::SetzeStandardMasken(QString &verzeichnis)
{
    if (!Mandant)
        return;
    bool geaendert = false;
    bool gelesen = false;
    const auto leseEinmal = [&] {
        if (!gelesen) {
            Mandant->LeseMandant(Mandant->Rec.Mandant);
            gelesen = true;
        }
    };
    if (verzeichnis.isEmpty()) {
        leseEinmal();
        verzeichnis = ExpandArchivPfad(GetStandardArchivVerzeichnis(Mandant->Rec.Mandant));
        Mandant->Rec.ArchivVerzeichnis = verzeichnis;
        geaendert = true;
    }
    const struct
    {
        QString TRecMandant::*feld;
        const QString &standard;
    } masken[] = {
        {&TRecMandant::Dateimaske_FEDownload, ArchivMasken::FEDownload},
        {&TRecMandant::Dateimaske_FEKartenDownload, ArchivMasken::FEKartenDownload},
        {&TRecMandant::Dateimaske_KartenLeser, ArchivMasken::KartenLeser},
        {&TRecMandant::Dateimaske_FEDownload_SDatei, ArchivMasken::FEDownloadSDatei},
    };
    for (const auto &m : masken) {
        if ((Mandant->Rec.*m.feld).isEmpty()) {
            leseEinmal();
            if ((Mandant->Rec.*m.feld).isEmpty()) {
                Mandant->Rec.*m.feld = m.standard;
                geaendert = true;
            }
        }
    }
    if (geaendert) {
        // The tenant row is written in the run's transaction like every other row.
        m_connection->AutoTransaction = false;
        Mandant->UpdateSatz();
    }
}

bool TObjArchivierungBasis::IstArchivdateiIdentisch(const TRecImportdatei &rec)
{
    if (OhneKopie || !QFileInfo(Archivdateiname).isFile())
        return false;
    const QString quelle = AddBackslash(rec.Importdateipfad) + rec.Importdateiname;
    if (!CompareFilesBuffered(Archivdateiname, quelle, Blockgroesse))
        return false;
    Status(QString(), Text("(062) Zu erzeugende Archivdatei ist bereits vorhanden!"));
    ArchivdateiVorhanden = true;
    return true;
}

bool TObjArchivierungBasis::ExistiertArchivdatei(int mandant, const QString &dateiname)
{
    if (OhneKopie)
        return false;
    // One look-up object for every run: making one checks the table's presence in the list
    // of all tables, which cost an archived card more than the look-up itself.
    if (!m_archivDateiSuche)
        m_archivDateiSuche = std::make_unique<tuArchivDateien>(m_connection);
    tuArchivDateien &suche = *m_archivDateiSuche;
    if (suche.FindSatz({QStringLiteral("Mandant"), QStringLiteral("Dateiname")},
                       {mandant, dateiname}) <= 0 &&
        suche.GetFehlercode() != TuFehler::MehrereSaetze)
        return false;
    Status(QString(), Text("(062) Zu erzeugende Archivdatei ist bereits vorhanden!"));
    ArchivdateiVorhanden = true;
    return true;
}

int TObjArchivierungBasis::Dateiarchivierung(std::uint8_t herkunft, const TRecImportdatei &rec)
{
    KopierenOffen = false;
    UmbenennenAAA = false;
    ArchivdateiVorhanden = false;
    Phase = 0;
    Status(Text("Dateiarchivierung"));
    int result = -1;

    QString verzeichnis = Mandant ? Mandant->Rec.ArchivVerzeichnis : QString();
    SetzeStandardMasken(verzeichnis);
    m_archivVerzeichnis = ExpandArchivPfad(verzeichnis);
    const QString quelle = AddBackslash(rec.Importdateipfad) + rec.Importdateiname;

    const auto ende = [&](int r) {
        if (r <= 0)
            SetFehler(r);
        return r;
    };

    if ((Archivierungsmodus == ArchivModus::Datei || Archivierungsmodus == ArchivModus::Beide) &&
        !DirExists(m_archivVerzeichnis) && ForcePrivateDir(m_archivVerzeichnis) != 0) {
        Status(QString(), Text("(064) Archivverzeichnis ist ungültig!"));
        return ende(-2);
    }

    Archivdateiname = OhneKopie ? quelle : BuildDateiname(herkunft, m_archivVerzeichnis, rec);
    if (Archivdateiname.isEmpty()) {
        // The template gave no usable file name (empty, "." or ".."): nothing is written.
        Status(QString(), Text("(063) Archivdatei konnte nicht erzeugt werden!"));
        return ende(-7);
    }
    if (IstArchivdateiIdentisch(rec))
        return ende(-3);
    if (rec.KZNichtEUKonform && !IsRepairedFileName(Archivdateiname))
        Archivdateiname = FuegeVorEndungEin(Archivdateiname, QStringLiteral("_REP"));

    const int mandant = Mandant ? Mandant->Rec.Mandant : rec.Mandant;
    bool eingefuegt = false;
    if (!ExistiertArchivdatei(mandant, QFileInfo(Archivdateiname).fileName())) {
        if (!OhneKopie && Archivierungsmodus != ArchivModus::Datenbank) {
            // A file of that name with other content is never replaced: the new copy gets a
            // name of its own.
            if (QFileInfo::exists(Archivdateiname))
                Archivdateiname = MakeUniqueFileName(Archivdateiname);
        }
        tuArchivDateien &a = ArchivDateien();
        a.ClearSatz();
        a.DTCODatei.clear();
        a.Rec.Mandant = mandant;
        a.Rec.Dateiname = QFileInfo(Archivdateiname).fileName();
        a.Rec.Dateipfad = Mandant ? Mandant->Rec.ArchivVerzeichnis : verzeichnis;
        a.Rec.Herkunft = herkunft;
        a.Rec.ImportDateiname = rec.Importdateiname;
        a.Rec.ImportDateipfad = rec.Importdateipfad;
        a.Rec.ImportDateiDatum = rec.ImportdateiDatum;
        a.Rec.ImportDateiGroesse = rec.ImportdateiGroesse;
        a.Rec.ImportdateiChecksum = rec.ImportdateiChecksum;
        a.Rec.KZSignatur = rec.KZSignatur;
        a.Rec.AktivitaetVon = rec.AktivitaetVon;
        a.Rec.AktivitaetBis = rec.AktivitaetBis;
        if (OhneKopie)
            a.Rec.ArchivDatum = rec.DownloadDatum > 0
                                    ? rec.DownloadDatum
                                    : (rec.FEDatum > 0 ? rec.FEDatum : rec.ImportdateiDatum);
        else
            a.Rec.ArchivDatum = Now();
        a.Rec.ArchivBenutzer = BenutzerName();
        bool geladen = true;
        if (Archivierungsmodus == ArchivModus::Datenbank ||
            Archivierungsmodus == ArchivModus::Beide)
            geladen = a.LadeDatei(quelle);
        if (geladen) {
            a.InsertSatz();
            eingefuegt = a.GetFehlercode() == 0;
        }
        if (eingefuegt) {
            result = a.ID;
            Quelldatei = quelle;
            Zieldatei = Archivdateiname;
            KopierenOffen = true;
            UmbenennenAAA = IstDateiHerkunft(herkunft);
        } else {
            WriteDebug(QStringLiteral("Dateiarchivierung: ") + a.GetFehlertext(), 1);
        }
    }
    if (!eingefuegt) {
        if (Archivierungsmodus == ArchivModus::Datenbank && ArchivdateiVorhanden) {
            result = -3;
        } else if (!ArchivdateiVorhanden) {
            Status(QString(), Text("(063) Archivdatei konnte nicht erzeugt werden!"));
            result = -7;
        } else {
            result = -3;
        }
    }
    return ende(result);
}

void TObjArchivierungBasis::SetArchivDateiRefs(int idArchivdatei, int idKarte, int idFahrzeug)
{
    // Only the two links change: the row (and a stored file in it) is not read and rewritten.
    ArchivDateien().setReferences(idArchivdatei, idKarte, idFahrzeug);
}

int TObjArchivierungBasis::AnlageFahrzeug(TRecFahrzeuge &rec)
{
    Phase = 2;
    int result = -1;
    tuFahrzeuge &f = Fahrzeuge();
    const double jetzt = Now();
    if (f.FindFahrzeug(rec) <= 0) {
        if (f.GetFehlercode() == TuFehler::NichtVorhanden) {
            f.ClearSatz();
            const auto slots = f.Rec.StatusSlot;
            f.Rec = rec;
            if (Benutzer) {
                f.Rec.Gruppe1 = Benutzer->Rec.MGruppe1;
                f.Rec.Gruppe2 = Benutzer->Rec.MGruppe2;
                f.Rec.Gruppe3 = Benutzer->Rec.MGruppe3;
            }
            f.Rec.ErfDatum = jetzt;
            f.Rec.ErfBenutzer = BenutzerName();
            f.Rec.UpdGrund = 0;
            f.Rec.UpdDatum = jetzt;
            f.Rec.UpdBenutzer = BenutzerName();
            f.Rec.StatusSlot = slots;
            if (Mandant) {
                // A new vehicle takes the tenant's two status inputs.
                const TRecKfzStatusRef *quelle[2] = {&Mandant->Rec.StatusRef1,
                                                     &Mandant->Rec.StatusRef2};
                for (int i = 0; i < 2; ++i) {
                    TRecKfzStatusRef s = *quelle[i];
                    s.ID = 0;
                    s.StatusNr = i + 1;
                    f.Rec.StatusSlot[i] = s;
                }
            }
            f.InsertSatz();
            if (f.GetFehlercode() == 0) {
                result = f.ID;
                m_neueFahrzeuge.insert(result);
            }
        }
    } else {
        f.SetRecFahrzeuge(rec);
        f.Rec.UpdGrund = rec.ErfGrund;
        f.Rec.UpdDatum = jetzt;
        f.Rec.UpdBenutzer = BenutzerName();
        f.Rec.Export1 = f.Rec.Export2 = f.Rec.Export3 = f.Rec.Export4 = 0;
        f.Rec.Export7 = f.Rec.Export8 = f.Rec.Export9 = f.Rec.Export10 = f.Rec.Export11 =
            f.Rec.Export12 = f.Rec.Export13 = f.Rec.Export14 = f.Rec.Export15 = 0;
        f.UpdateSatz();
        if (f.GetFehlercode() == 0)
            result = f.ID;
    }
    if (result <= 0)
        SetFehler(result);
    return result;
}

int TObjArchivierungBasis::AnlageKarte(int modus, TRecKarten &rec)
{
    Phase = 1;
    int result = -1;
    tuKarten &k = Karten();
    const double jetzt = Now();
    if (k.FindKarte(rec) <= 0) {
        if (k.GetFehlercode() == TuFehler::NichtVorhanden && modus == 1) {
            k.ClearSatz();
            k.Rec = rec;
            k.Rec.PublicKarte = Mandant ? Mandant->Rec.PublicKartenstamm : rec.PublicKarte;
            if (Benutzer) {
                k.Rec.Gruppe1 = Benutzer->Rec.CGruppe1;
                k.Rec.Gruppe2 = Benutzer->Rec.CGruppe2;
                k.Rec.Gruppe3 = Benutzer->Rec.CGruppe3;
            }
            k.Rec.ErfDatum = jetzt;
            k.Rec.ErfBenutzer = BenutzerName();
            k.Rec.UpdGrund = 0;
            k.Rec.UpdDatum = jetzt;
            k.Rec.UpdBenutzer = BenutzerName();
            k.InsertSatz();
            if (k.GetFehlercode() == 0) {
                result = k.ID;
                m_neueKarten.insert(result);
            }
        }
    } else {
        k.SetRecKarten(rec);
        k.Rec.UpdGrund = rec.ErfGrund;
        k.Rec.UpdDatum = jetzt;
        k.Rec.UpdBenutzer = BenutzerName();
        k.Rec.Export1 = k.Rec.Export2 = k.Rec.Export3 = k.Rec.Export4 = 0;
        k.Rec.Export7 = k.Rec.Export8 = k.Rec.Export9 = k.Rec.Export10 = k.Rec.Export11 =
            k.Rec.Export12 = k.Rec.Export13 = k.Rec.Export14 = k.Rec.Export15 = 0;
        k.UpdateSatz();
        if (k.GetFehlercode() == 0) {
            result = k.ID;
            const int aktuell = Mandant ? Mandant->Rec.Mandant : rec.Mandant;
            if (k.Rec.PublicKarte == 0 && k.Rec.Mandant != aktuell)
                Status(Text("(120) WARNUNG! Die Karte %s wurde unter Mandant %d angelegt und ist "
                            "nicht für alle Mandanten sichtbar!",
                            {k.Rec.Kartennummer, QString::number(k.Rec.Mandant)}));
        }
    }
    if (result <= 0)
        SetFehler(result);
    return result;
}

namespace {

/** Whether the ascending `liste` holds `schluessel`. */
template <class T> bool Enthaelt(const std::vector<T> &liste, const T &schluessel)
{
    return !liste.empty() && !(liste.back() < schluessel) &&
           std::binary_search(liste.begin(), liste.end(), schluessel);
}

/** Puts `schluessel`, which the ascending `liste` does not hold, in its place. */
template <class T> void FuegeEin(std::vector<T> &liste, const T &schluessel)
{
    if (liste.empty() || liste.back() < schluessel)
        liste.push_back(schluessel);
    else
        liste.insert(std::lower_bound(liste.begin(), liste.end(), schluessel), schluessel);
}

} // namespace

int TObjArchivierungBasis::AnlageTag(const TRecTage &rec)
{
    Phase = 3;
    int result = -1;
    tuTage &t = Tage();
    const double jetzt = Now();
    // A day of a card or vehicle that this run created exists only if this run wrote it: the
    // look-up is then saved.
    const auto schluessel =
        std::make_tuple(rec.Mandant, rec.Satzart, rec.ID_Karte, rec.ID_Fahrzeug, rec.Datum);
    const bool neuerBesitzer = (rec.ID_Karte > 0 && m_neueKarten.count(rec.ID_Karte) > 0) ||
                               (rec.ID_Fahrzeug > 0 && m_neueFahrzeuge.count(rec.ID_Fahrzeug) > 0);
    const bool sicherNeu = neuerBesitzer && !Enthaelt(m_neueTage, schluessel);
    if (sicherNeu) {
        t.SetFehlercode(TuFehler::NichtVorhanden);
    }
    if (sicherNeu || t.FindTag(rec) <= 0) {
        if (t.GetFehlercode() == TuFehler::NichtVorhanden) {
            // The whole row is the day's (no emptied buffer needed first).
            t.ID = 0;
            t.Rec = rec;
            t.Rec.ErfDatum = jetzt;
            t.Rec.ErfBenutzer = BenutzerName();
            t.Rec.UpdDatum = jetzt;
            t.Rec.UpdBenutzer = BenutzerName();
            t.InsertSatz();
            if (t.GetFehlercode() == 0) {
                result = t.ID;
                if (neuerBesitzer)
                    FuegeEin(m_neueTage, schluessel);
            }
        }
    } else {
        t.MergeTag(rec);
        t.Rec.UpdDatum = jetzt;
        t.Rec.UpdBenutzer = BenutzerName();
        t.Rec.Export1 = t.Rec.Export2 = t.Rec.Export3 = t.Rec.Export4 = 0;
        t.UpdateSatz();
        if (t.GetFehlercode() == 0)
            result = t.ID;
    }
    if (result > 0 && AnlageTageDateienRef(result, rec.ID_ArchivDatei) < 0)
        result = -1;
    if (result <= 0)
        SetFehler(result);
    return result;
}

int TObjArchivierungBasis::AnlageTage(const std::vector<TRecTage> &tage)
{
    std::vector<TTagesSchluessel> neu;
    for (const TRecTage &rec : tage) {
        const bool neuerBesitzer =
            (rec.ID_Karte > 0 && m_neueKarten.count(rec.ID_Karte) > 0) ||
            (rec.ID_Fahrzeug > 0 && m_neueFahrzeuge.count(rec.ID_Fahrzeug) > 0);
        const auto schluessel =
            std::make_tuple(rec.Mandant, rec.Satzart, rec.ID_Karte, rec.ID_Fahrzeug, rec.Datum);
        if (neuerBesitzer && !Enthaelt(m_neueTage, schluessel))
            neu.push_back(schluessel);
    }
    // the distinct keys (a card's days come in order already)
    if (!std::is_sorted(neu.begin(), neu.end()))
        std::sort(neu.begin(), neu.end());
    neu.erase(std::unique(neu.begin(), neu.end()), neu.end());
    // Exactly as many keys as rows will be inserted: one day row per new day, one link per day.
    if (!neu.empty()) {
        Tage().ReserviereIDs(int(neu.size()));
        TageDateienRef().ReserviereIDs(int(tage.size()));
    }
    int id = 0;
    for (const TRecTage &rec : tage) {
        id = AnlageTag(rec);
        if (id <= 0)
            break;
    }
    return id;
}

int TObjArchivierungBasis::AnlageTageDateienRef(int idTag, int idArchivdatei)
{
    tuTageDateienRef &r = TageDateienRef();
    r.ClearSatz();
    r.ID_Tage = idTag;
    r.ID_ArchivDateien = idArchivdatei;
    r.InsertSatz();
    return r.GetFehlercode() == 0 ? r.ID : -1;
}

QString TObjArchivierungBasis::TempName(const QString &ziel)
{
    const QFileInfo info(ziel);
    return AddBackslash(info.path()) + QLatin1Char('.') + info.fileName() + QStringLiteral(".tmp");
}

QString TObjArchivierungBasis::JournalVerzeichnis() const
{
    return AddBackslash(ExpandArchivPfad(QString())) + QStringLiteral(".archivjournal/");
}

bool TObjArchivierungBasis::writeJournal()
{
    const QString dir = JournalVerzeichnis();
    // In a group every pending file keeps an entry of its own under way until the group's
    // commit: the entries come from the group's pool.
    std::unique_ptr<ArchiveJournalEntry> &eintrag = m_gruppe ? m_gruppenEintrag : m_journalEintrag;
    if (!eintrag)
        eintrag = m_gruppe ? m_gruppe->takeJournalEntry() : std::make_unique<ArchiveJournalEntry>();
    // An entry held in the folder vouches for it: the folder is looked at only for a new one.
    if (!eintrag->isOpenIn(dir) && !DirExists(dir) && ForcePrivateDir(dir) != 0)
        return false;
    // One "key=value" line per field; written plainly (the entry's lock, not its text, tells
    // whether the run is alive).
    const QString temp =
        OhneKopie || Archivierungsmodus == ArchivModus::Datenbank ? QString() : TempName(Zieldatei);
    const QString text = QStringLiteral("ID=%1\nTemp=%2\nZiel=%3\nQuelle=%4\nAAA=%5\n")
                             .arg(ID_Archivdatei)
                             .arg(temp, Zieldatei, Quelldatei)
                             .arg(UmbenennenAAA && !OhneKopie ? 1 : 0);
    if (!eintrag->begin(dir, text.toUtf8()))
        return false;
    m_journal = eintrag->runPath();
    return true;
}

void TObjArchivierungBasis::deleteJournal()
{
    if (m_journal.isEmpty())
        return;
    if (m_gruppenEintrag) {
        m_gruppenEintrag->end();
        if (m_gruppe)
            m_gruppe->returnJournalEntry(std::move(m_gruppenEintrag));
        m_gruppenEintrag.reset();
    } else if (m_journalEintrag) {
        m_journalEintrag->end(); // the entry stays, idle and locked, for the next run
    }
    m_journal.clear();
}

bool TObjArchivierungBasis::DateiKopierenUmbenennen()
{
    Schritt(TArchivSchritt::ZeilenGeschrieben);
    const bool mitDatei =
        Archivierungsmodus == ArchivModus::Datei || Archivierungsmodus == ArchivModus::Beide;
    if (KopierenOffen && !OhneKopie && (mitDatei || Archivierungsmodus == ArchivModus::Datenbank)) {
        // The journal entry comes first, so that a run that dies from here on can be settled.
        if (!writeJournal()) {
            Status(QString(), Text("(063) Archivdatei konnte nicht erzeugt werden!"));
            return false;
        }
    }
    if (KopierenOffen && !OhneKopie && mitDatei) {
        // The archive file holds personal data: made for the owner alone before it is written
        // (the copy truncates it and keeps its rights).
        const QString temp = TempName(Zieldatei);
        // The bytes the run loaded are the file's: written at once, the file is not read again.
        const bool ausSpeicher = !Quellinhalt.isEmpty() && !QuellinhaltPfad.isEmpty() &&
                                 QDir::cleanPath(QuellinhaltPfad) == QDir::cleanPath(Quelldatei);
        if (ausSpeicher ? WritePrivateFile(temp, Quellinhalt)
                        : CreatePrivateFile(temp) && MakeFilePrivate(temp) &&
                              CopyFileBuffered(Quelldatei, temp, Blockgroesse, false)) {
            Status(Text("Archivdatei:") + QLatin1Char(' ') + Zieldatei);
            Schritt(TArchivSchritt::DateiKopiert);
            return true;
        }
        Status(QString(), QStringLiteral("%1 %2:").arg(Text("Archivierung"), Text("von")));
        Status(QString(), QStringLiteral("- %1").arg(Quelldatei));
        Status(QString(), Text("Archivdatei:"));
        Status(QString(), QStringLiteral("- %1").arg(Zieldatei));
        Status(QString(), Text("(063) Archivdatei konnte nicht erzeugt werden!"));
        return false;
    }
    return OhneKopie || Archivierungsmodus == ArchivModus::Datenbank;
}

namespace {

bool sicherungspunkt(THvbConnection *connection, const char *statement)
{
    return ExecArchiveStatement(connection, QString::fromLatin1(statement));
}

} // namespace

bool TObjArchivierungBasis::startRun()
{
    m_transaktion.reset();
    m_neueKarten.clear();
    m_neueFahrzeuge.clear();
    m_neueTage.clear();
    m_sicherungspunkt = false;
    m_gruppe = nullptr;
    m_gruppeBehalten = false;
    Pending = false;
    if (!m_connection)
        return true;
    if (Group && !OhneKopie && (Group->isOpen() || !m_connection->InTransaction()))
        return joinGroup();
    if (OhneKopie) {
        // Registered in place inside the caller's transaction: a save point keeps the file's
        // rows together, so that a file failing half-way leaves nothing of it behind.
        if (m_connection->InTransaction())
            m_sicherungspunkt = sicherungspunkt(m_connection, "SAVEPOINT ARCHIVDATEI");
        return true;
    }
    BereinigeAbgebrocheneLaeufe();
    m_transaktion = std::make_unique<TransactionGuard>(m_connection);
    if (m_transaktion->beginFailed()) {
        m_connection->SetLastError(m_transaktion->errorText());
        m_transaktion.reset();
        return false;
    }
    return true;
}

bool TObjArchivierungBasis::joinGroup()
{
    // What killed runs left is settled once per group, before its transaction opens.
    if (!Group->enterFile([this] { BereinigeAbgebrocheneLaeufe(); })) {
        m_connection->SetLastError(Group->errorText());
        return false;
    }
    m_gruppe = Group;
    return true;
}

void TObjArchivierungBasis::CommitLauf()
{
    if (m_gruppe) {
        // Kept in the group (committed with it) although the run fails.
        if (!m_gruppeBehalten)
            m_gruppeBehalten = m_gruppe->keepFailingFile();
        return;
    }
    if (m_transaktion)
        m_transaktion->commit();
}

bool TObjArchivierungBasis::finishInGroup(bool erfolg)
{
    ArchiveGroup *gruppe = m_gruppe;
    const bool mitDatei =
        Archivierungsmodus == ArchivModus::Datei || Archivierungsmodus == ArchivModus::Beide;
    if (erfolg && !m_gruppeBehalten && !gruppe->keepFile()) {
        Status(QString(), gruppe->errorText());
        erfolg = false;
        m_gruppeBehalten = false;
    }
    if (!erfolg) {
        if (!m_gruppeBehalten)
            gruppe->dropFile();
        // Keys this run took from the counter were rolled back with it.
        if (m_tage)
            m_tage->ReserviereIDs(0);
        if (m_tageDateienRef)
            m_tageDateienRef->ReserviereIDs(0);
        if (KopierenOffen && !Zieldatei.isEmpty())
            QFile::remove(TempName(Zieldatei));
        KopierenOffen = false;
        deleteJournal();
        m_gruppe = nullptr;
        return false;
    }
    ArchivePendingFile wartend;
    const TAbschluss abschluss = AbschlussVon(
        *this, KopierenOffen && mitDatei ? TempName(Zieldatei) : QString(), KopierenOffen);
    wartend.temp = abschluss.temp;
    wartend.complete = [abschluss](ArchivePendingOutcome ausgang, const QString &fehler) {
        if (ausgang == ArchivePendingOutcome::Committed) {
            if (abschluss.schritt)
                abschluss.schritt(TArchivSchritt::Festgeschrieben);
            abschluss();
            abschluss.melde(Text("Archivierung erfolgreich abgeschlossen"));
            return;
        }
        if (!abschluss.temp.isEmpty())
            QFile::remove(abschluss.temp);
        if (ausgang == ArchivePendingOutcome::Replay)
            return; // not failed: archived again
        if (!fehler.isEmpty())
            abschluss.melde(QString(), fehler);
        abschluss.melde(Text("Archivierung fehlerhaft"));
    };
    wartend.journal = std::move(m_gruppenEintrag);
    m_journal.clear();
    KopierenOffen = false;
    gruppe->addPending(std::move(wartend));
    m_gruppe = nullptr;
    Pending = true;
    return true;
}

bool TObjArchivierungBasis::archiviere(TRecStatusdaten &status, bool quelleDa,
                                       const std::function<bool()> &schritte)
{
    if (!quelleDa || !status.Geladen || status.Archiviert)
        return false;
    if (!startRun()) {
        Status(QString(), Connection()->LastErrorText());
        return false;
    }
    const int mandant = Mandant ? Mandant->Rec.Mandant : 0;
    Status(QStringLiteral("%1: %2").arg(Text("Mandant")).arg(mandant, 4, 10, QLatin1Char('0')));
    bool result = false;
    try {
        result = schritte();
        if (result && !OhneKopie)
            LogNichtEUKonform(status.Importdatei);
    } catch (const std::exception &e) {
        Status(QString(), QString::fromLocal8Bit(e.what()));
        result = false;
    }
    result = finishRun(result);
    // A run pending in a group is archived once the group is committed: it says so then.
    status.Archiviert = result && !Pending;
    if (!Pending)
        Status(result ? Text("Archivierung erfolgreich abgeschlossen")
                      : Text("Archivierung fehlerhaft"));
    return result;
}

bool TObjArchivierungBasis::finishRun(bool erfolg)
{
    if (m_gruppe)
        return finishInGroup(erfolg);
    if (OhneKopie) {
        if (m_sicherungspunkt) {
            m_sicherungspunkt = false;
            if (!erfolg)
                sicherungspunkt(m_connection, "ROLLBACK TO SAVEPOINT ARCHIVDATEI");
            else if (!sicherungspunkt(m_connection, "RELEASE SAVEPOINT ARCHIVDATEI")) {
                Status(QString(), m_connection->LastErrorText());
                sicherungspunkt(m_connection, "ROLLBACK TO SAVEPOINT ARCHIVDATEI");
                return false;
            }
        }
        return erfolg;
    }
    if (erfolg && m_transaktion && !m_transaktion->commit()) {
        Status(QString(), m_transaktion->errorText());
        erfolg = false;
    }
    if (erfolg) {
        m_transaktion.reset();
        Schritt(TArchivSchritt::Festgeschrieben);
        Abschliessen();
        return true;
    }
    m_transaktion.reset(); // rolls back what the run wrote
    if (KopierenOffen && !Zieldatei.isEmpty())
        QFile::remove(TempName(Zieldatei));
    deleteJournal();
    return false;
}

void TObjArchivierungBasis::Abschliessen()
{
    const bool mitDatei =
        Archivierungsmodus == ArchivModus::Datei || Archivierungsmodus == ArchivModus::Beide;
    if (KopierenOffen && !OhneKopie) {
        AbschlussVon(*this, mitDatei ? TempName(Zieldatei) : QString(), true)();
    }
    KopierenOffen = false;
    deleteJournal();
}

bool TObjArchivierungBasis::IsAufDownloadkey(const QString &datei)
{
    return LiegtAufDownloadkey(datei);
}

void TObjArchivierungBasis::LogNichtEUKonform(const TRecImportdatei &rec)
{
    if (!rec.KZNichtEUKonform)
        return;
    tuLogbuch &log = Logbuch();
    log.Mandant = Mandant ? Mandant->Rec.Mandant : rec.Mandant;
    log.Benutzer = BenutzerName();
    log.Bereich = QStringLiteral("ALLGEMEIN");
    log.Stufe = 10;
    log.Meldung =
        QStringLiteral("%1: %2 (%3 %4 %5)")
            .arg(Text("Nicht EU-konforme Datei archiviert"), rec.Importdateiname,
                 Text("Originaldatei"), Text("in"), GetRepairedFilesVerzeichnis(BenutzerName()));
    log.InsertMeldung(); // a failure of the logbook never fails the archiving
}

void TObjArchivierungBasis::BereinigeAbgebrocheneLaeufe()
{
    if (!m_connection)
        return;
    const QDir dir(JournalVerzeichnis());
    if (!dir.exists())
        return;
    const QStringList eintraege =
        dir.entryList({QLatin1Char('*') + QLatin1String(ArchiveJournalEntry::Running),
                       QLatin1Char('*') + QLatin1String(ArchiveJournalEntry::Idle)},
                      QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : eintraege) {
        const QString eintrag = dir.filePath(name);
        if (eintrag == m_journal || (m_journalEintrag && m_journalEintrag->isOwn(eintrag)) ||
            (Group && Group->ownsJournalEntry(eintrag)))
            continue;
        QByteArray inhalt;
        // An entry beside a lock file of its own is locked there; every other entry locks
        // itself. Either lock is held as long as the entry's run (or object) lives.
        std::unique_ptr<TJournalSperre> sperre;
        std::unique_ptr<EndedJournalEntry> beendet;
        if (name.endsWith(QLatin1String(ArchiveJournalEntry::Running)) &&
            QFileInfo::exists(eintrag + QStringLiteral(".sperre"))) {
            sperre = std::make_unique<TJournalSperre>(eintrag + QStringLiteral(".sperre"));
            if (!sperre->tryLock())
                continue; // the run is alive
            QFile f(eintrag);
            if (f.open(QIODevice::ReadOnly))
                inhalt = f.readAll();
        } else {
            beendet = std::make_unique<EndedJournalEntry>(eintrag);
            if (!beendet->taken())
                continue; // alive, or no longer there
            if (name.endsWith(QLatin1String(ArchiveJournalEntry::Idle))) {
                beendet->remove(); // between runs: nothing to settle
                continue;
            }
            inhalt = beendet->text();
        }
        QMap<QString, QString> werte;
        for (const QString &zeile : QString::fromUtf8(inhalt).split(QLatin1Char('\n'))) {
            const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
            if (gleich > 0)
                werte.insert(zeile.left(gleich), zeile.mid(gleich + 1));
        }
        const int id = werte.value(QStringLiteral("ID")).toInt();
        const QString temp = werte.value(QStringLiteral("Temp"));
        const QString ziel = werte.value(QStringLiteral("Ziel"));
        const QString quelle = werte.value(QStringLiteral("Quelle"));
        const bool aaa = werte.value(QStringLiteral("AAA")) == QLatin1String("1");
        if (id <= 0) {
            QFile::remove(eintrag); // an entry cut off before its first line names nothing
            continue;
        }

        THvbQuery q;
        q.SetConnection(m_connection);
        // The key alone does not tell: the keys of a run that was not committed are handed out
        // again (the counter went back with the run), and another file may hold one by now.
        const QString dateiname = QFileInfo(ziel).fileName();
        q.SetSQL(dateiname.isEmpty()
                     ? QStringLiteral("SELECT COUNT(*) AS ANZAHL FROM ARCHIVDATEIEN WHERE ID = :ID")
                     : QStringLiteral("SELECT COUNT(*) AS ANZAHL FROM ARCHIVDATEIEN WHERE ID = :ID "
                                      "AND Dateiname = :NAME"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        if (!dateiname.isEmpty())
            q.ParamByName(QStringLiteral("NAME")).SetAsString(dateiname);
        if (!q.Open() || q.Eof())
            continue; // undecided: try again next time
        const bool festgeschrieben = q.FieldByName(QStringLiteral("ANZAHL")).AsInteger() > 0;
        q.Close();
        if (festgeschrieben) {
            if (!temp.isEmpty() && QFileInfo::exists(temp) && !QFileInfo::exists(ziel))
                QFile::rename(temp, ziel);
            if (aaa && QFileInfo::exists(quelle) &&
                MoveFileNoReplace(quelle, MitEndung(quelle, QStringLiteral(".AAA"))) == 0)
                MakeFilePrivate(MitEndung(quelle, QStringLiteral(".AAA")));
            WriteDebug(QStringLiteral("Archivierung: Lauf %1 abgeschlossen").arg(id), 1);
        } else {
            if (!temp.isEmpty())
                QFile::remove(temp);
            WriteDebug(QStringLiteral("Archivierung: Lauf %1 verworfen").arg(id), 1);
        }
        QFile::remove(eintrag);
    }
}
