#include "fo_KartenUebersicht.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_DTCOKontrollkarten.h"
#include "fo_EditKarte.h"
#include "fo_Karten_logic.h"
#include "history_windows.h"
#include "settings_file.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_Struktur.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivAnzeige.h"
#include "window_registry.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// Object type and right group of cards in the organisation structure, and the rights on a card.
constexpr int ObjektKarte = 4;
constexpr int GruppeKarten = 120;
constexpr int RechtNeu = 20;
constexpr int RechtAendern = 30;
constexpr int RechtLoeschen = 40;
constexpr int RechtArchiv = 200;

} // namespace

TfoKartenUebersicht::TfoKartenUebersicht(const WindowSession &session, QWidget *parent,
                                         THvbConnection *connection)
    : TfoAbsUebersichtBasis(session, parent),
      m_connection(connection ? connection
                              : THvbConnection::FindConnection(QStringLiteral("dbHVABS")))
{
    setObjectName(QStringLiteral("foKartenUebersicht"));
    Daten().SetConnection(m_connection);
    MenueAktiv = true;
    MandantGebunden = true;
    Verbindung = QStringLiteral(" and ");
    pmBearbeiten->addSeparator();
    pmShowArchiv = pmBearbeiten->addAction(Tr("Anzeige archivierter Daten"));
    pmShowArchiv->setObjectName(QStringLiteral("pmShowArchiv"));
    pmShowArchivHistorie = pmBearbeiten->addAction(Tr("Archivierungshistorie"));
    pmShowArchivHistorie->setObjectName(QStringLiteral("pmShowArchivHistorie"));
    pmUmbuchenTrenner = pmBearbeiten->addSeparator();
    pmEditMandant = pmBearbeiten->addAction(Tr("&Mandant ändern/umbuchen..."));
    pmEditMandant->setObjectName(QStringLiteral("pmEditMandant"));
    pmEditFahrer = pmBearbeiten->addAction(Tr("Fahrer &umbuchen..."));
    pmEditFahrer->setObjectName(QStringLiteral("pmEditFahrer"));
    pmBearbeiten->addSeparator();
    for (QAction *a : {pmShowArchiv, pmShowArchivHistorie, pmEditMandant, pmEditFahrer})
        a->setEnabled(false);
    connect(pmShowArchiv, &QAction::triggered, this, [this] { pmShowArchivClick(); });
    connect(pmShowArchivHistorie, &QAction::triggered, this, [this] {
        if (!ListEmpty())
            ShowCardArchiveHistory(*this, m_connection, DTGDaten, GetID());
    });
    connect(pmEditMandant, &QAction::triggered, this, [this] {
        if (!ListEmpty() && RebookCardTenant(*this, m_connection, GetID()))
            Suche(false);
    });
    connect(pmEditFahrer, &QAction::triggered, this, [this] {
        if (!ListEmpty() && MergeCardDriver(*this, m_connection, GetID(), m_kartentyp))
            Suche(false);
    });
    bbKarteAuslesen = new QPushButton(Tr("&Karte auslesen"), SpeedPanel);
    bbKarteAuslesen->setObjectName(QStringLiteral("bbKarteAuslesen"));
    bbKarteAuslesen->setToolTip(Tr("Karte auslesen"));
    connect(bbKarteAuslesen, &QPushButton::clicked, this, [this] { bbKarteAuslesenClick(); });
    if (auto *bar = qobject_cast<QBoxLayout *>(SpeedPanel->layout()))
        bar->insertWidget(1, bbKarteAuslesen);
    Suchfeld = -1;
    auto basis = dgDaten->OnTitleBtnClick;
    dgDaten->OnTitleBtnClick = [this, basis](THDBGrid *grid, int column, const QString &field) {
        if (basis)
            basis(grid, column, field);
        static const char *const felder[] = {"MITGLIEDSSTAAT", "KARTENNUMMER", "NAME", "NACHNAME"};
        for (int i = 0; i < 4; ++i)
            if (field.compare(QLatin1String(felder[i]), Qt::CaseInsensitive) == 0) {
                SetSuchfeld(i);
                Suche(false);
            }
    };
    dsDaten->DisplayText = [this](const QString &feld, int zeile) -> QVariant {
        if (feld.compare(QLatin1String("NACHNAME"), Qt::CaseInsensitive) != 0)
            return {};
        return KartenAnzeigename(dsDaten->Value(zeile, QStringLiteral("Nachname")).toString(),
                                 dsDaten->Value(zeile, QStringLiteral("Vorname")).toString());
    };
    connect(dgDaten->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { checkCardRights(); });
    resize(640, 520);
}

TfoKartenUebersicht::~TfoKartenUebersicht() = default;

void TfoKartenUebersicht::SetKartenTyp(int kartentyp)
{
    m_kartentyp = kartentyp >= 1 && kartentyp <= 4 ? kartentyp : 1;
    Kartentyp2 = m_kartentyp;
    setWindowTitle(KartenUebersichtCaption(m_kartentyp));
    CaptionStart = windowTitle();
    bbKarteAuslesen->setVisible(KarteAuslesenSichtbar);
}

int TfoKartenUebersicht::Execute()
{
    ClearFehler();
    InitAnzeige();
    if (Suchfeld < 0)
        SetSuchfeld(KartenStartSuchfeld(m_kartentyp));
    Verbindung = QStringLiteral(" and ");
    return TfoAbsUebersichtBasis::Execute();
}

void TfoKartenUebersicht::InitAnzeige()
{
    TfoAbsUebersichtBasis::InitAnzeige();
    const bool person = m_kartentyp <= Kartenart::Werkstatt;
    pmUmbuchenTrenner->setVisible(false);
    pmEditMandant->setVisible(person);
    pmEditFahrer->setVisible(person && GetLanguageCode().isEmpty() && RecBenutzer.Stufe >= 9000);
}

void TfoKartenUebersicht::SetSuchfeld(int index)
{
    chooseCardSearchField(*this, index);
    const KartenSuchfeld &f = GetKartenSuchfeld(index);
    laSuchfeld->setText(Tr(f.Label));
    edSuchbegriff->setMaxLength(f.Laenge);
}

QString TfoKartenUebersicht::GetSQL()
{
    return KartenUebersichtSQL(GetWhere(), Suchfeld, Sortierung == 2, AccessList);
}

void TfoKartenUebersicht::SetParameter(bool leer)
{
    TfoAbsUebersichtBasis::SetParameter(leer);
    THvbQuery &q = Daten();
    q.ParamByName(QStringLiteral("Kartentyp")).SetAsInteger(m_kartentyp);
    q.ParamByName(QStringLiteral("Kartentyp2"))
        .SetAsInteger(Kartentyp2 > 0 ? Kartentyp2 : m_kartentyp);
    q.ParamByName(QStringLiteral("ArchivKarte1")).SetAsInteger(0);
    q.ParamByName(QStringLiteral("ArchivKarte2")).SetAsInteger(1);
}

void TfoKartenUebersicht::SearchDone()
{
    TfoAbsUebersichtBasis::SearchDone();
    const bool person = m_kartentyp <= Kartenart::Werkstatt;
    static const struct
    {
        const char *Feld, *Titel;
        int Breite;
    } spalten[] = {{"MITGLIEDSSTAAT", "MS", 48},
                   {"KARTENNUMMER", "Kartennummer ", 132},
                   {"NAME", "Inhaber/Name", 197},
                   {"NACHNAME", "Name", 197}};
    for (int c = 0; c < dsDaten->columnCount(); ++c) {
        const QString f = dgDaten->FieldName(c).toUpper();
        bool sichtbar = false;
        for (const auto &s : spalten)
            if (f == QLatin1String(s.Feld)) {
                sichtbar = true;
                dsDaten->setHeaderData(c, Qt::Horizontal, Tr(s.Titel), Qt::DisplayRole);
                // A card number of 16 characters shows whole.
                SpalteGanzZeigen(c, s.Breite);
            }
        if (f == QLatin1String("NAME"))
            sichtbar = !person;
        else if (f == QLatin1String("NACHNAME"))
            sichtbar = person;
        dgDaten->setColumnHidden(c, !sichtbar);
    }
    checkCardRights();
}

void TfoKartenUebersicht::checkCardRights()
{
    m_datenEditierbar = true;
    pmShowArchiv->setEnabled(false);
    pmShowArchivHistorie->setEnabled(false);
    pmEditMandant->setEnabled(false);
    pmEditFahrer->setEnabled(false);
    if (!MenueAktiv || ListEmpty())
        return;
    const OverviewMenu &m = Menu();
    bool neu = true, loeschen = true, archiv = true;
    tuStrukturBaum *baum = GetStrukturBaum();
    if (baum->IsStrukturverwaltungAktiv()) {
        const int benutzer = RecBenutzer.ID;
        const TRechteListe rechte =
            baum->GetObjektRechte(ObjektKarte, benutzer, GetID(), GruppeKarten);
        m_datenEditierbar = tuStrukturBaum::HatRecht(rechte, benutzer, GruppeKarten, RechtAendern);
        neu = tuStrukturBaum::HatRecht(rechte, benutzer, GruppeKarten, RechtNeu);
        loeschen = tuStrukturBaum::HatRecht(rechte, benutzer, GruppeKarten, RechtLoeschen);
        archiv = tuStrukturBaum::HatRecht(rechte, benutzer, GruppeKarten, RechtArchiv);
    }
    pmShowArchiv->setEnabled(m.Eigenschaften && archiv);
    pmShowArchivHistorie->setEnabled(
        m.Eigenschaften && archiv && GetLanguageCode().isEmpty() &&
        m_kartentyp <= Kartenart::Werkstatt &&
        HatArchivdateien(m_connection, GetID(), QStringLiteral("ID_Karte")));
    const bool umbuchen = UmbuchenErlaubt && m.Eigenschaften && RecBenutzer.Stufe >= 5000;
    pmEditMandant->setEnabled(umbuchen);
    pmEditFahrer->setEnabled(umbuchen);
    pmNeu->setEnabled(m.Neu && neu);
    pmLoeschen->setEnabled(m.Loeschen && loeschen);
}

void TfoKartenUebersicht::showEvent(QShowEvent *event)
{
    TfoAbsUebersichtBasis::showEvent(event);
    if (NeuBeiAnzeige && NeueKartenID == 0 && m_kartentyp >= Kartenart::Kontrolle)
        QTimer::singleShot(0, this, [this] { Neu(); });
}

TfoEditKarte *TfoKartenUebersicht::Edit()
{
    if (!m_edit) {
        m_edit = new TfoEditKarte(session(), this, m_connection);
        m_edit->LoadFormState(true);
    }
    m_edit->OnArchivAnzeigen = OnArchivAnzeigen;
    return m_edit;
}

void TfoKartenUebersicht::oeffnen(std::uint8_t modus, int id)
{
    TfoEditKarte *e = Edit();
    e->SkinManager = SkinManager;
    e->SetModus(modus);
    e->SetKartenTyp(m_kartentyp);
    e->DatenEditierbar = m_datenEditierbar;
    if (e->Execute(id) == 1 && e->Gespeichert)
        Suche(false);
}

void TfoKartenUebersicht::Eigenschaften()
{
    checkCardRights();
    oeffnen(smEdit, GetID());
}

void TfoKartenUebersicht::Neu()
{
    oeffnen(smNew, 0);
}

void TfoKartenUebersicht::Loeschen()
{
    oeffnen(smDelete, GetID());
}

void TfoKartenUebersicht::pmShowArchivClick()
{
    if (ListEmpty())
        return;
    if (m_kartentyp <= Kartenart::Werkstatt) {
        showCardArchive(*this, m_connection, OnArchivAnzeigen, GetID(), m_kartentyp, 400);
        return;
    }
    TfoDTCOKontrollkartenAnzeige anzeige(session(), this, m_connection);
    anzeige.KartenID = GetID();
    anzeige.Kartentyp = m_kartentyp;
    anzeige.LoadFormState(true);
    anzeige.Execute();
    NeueKartenID = anzeige.KartenID;
}

void TfoKartenUebersicht::bbKarteAuslesenClick()
{
    if (m_kartentyp <= Kartenart::Werkstatt) {
        if (OnKarteLesen) {
            OnKarteLesen(*this);
        } else if (WindowHost *host = HostOf(this)) {
            WindowPreset preset;
            preset.Opener = this;
            host->RunWindow(QStringLiteral("foKarteLesen"), preset);
        }
        Suche(false);
        return;
    }
    TfoDTCOKontrollkartenAnzeige anzeige(session(), this, m_connection);
    anzeige.KartenID = 0;
    anzeige.Kartentyp = m_kartentyp;
    anzeige.LoadFormState(true);
    anzeige.Execute();
    NeueKartenID = anzeige.KartenID;
    if (NeueKartenID > 0)
        Suche(false);
}

TRecAnzeigedaten KartenAnzeigedaten(const tuKarten &karte, int kartentyp, int bisSatzart,
                                    int intervallFK)
{
    TRecAnzeigedaten d;
    d.VonSatzart = 200;
    d.BisSatzart = bisSatzart;
    d.ID = karte.ID;
    d.Art = kartentyp;
    d.Schluessel = karte.Rec.Kartennummer.trimmed();
    d.Bezeichnung = kartentyp == Kartenart::Werkstatt && !karte.Rec.Name.trimmed().isEmpty()
                        ? karte.Rec.Name.trimmed()
                        : KartenAnzeigename(karte.Rec.Nachname, karte.Rec.Vorname);
    d.TerminDatum = karte.Rec.GueltigBis;
    d.LetzteAktivitaet = karte.GetLetztesDatum();
    d.ArchivFaellig = karte.GetLetztesDatumGesamt() + intervallFK;
    return d;
}

void showCardArchive(TfoAbsBasis &opener, THvbConnection *connection,
                     const CardArchiveDisplay &anzeige, int id, int kartentyp, int bisSatzart)
{
    tuKarten karte(connection);
    karte.ID = id;
    karte.ReadSatz();
    if (karte.GetFehlercode() != 0) {
        opener.AddFehler(karte.GetFehlertext(), nullptr, true);
        return;
    }
    const TRecAnzeigedaten daten = KartenAnzeigedaten(
        karte, kartentyp, bisSatzart, opener.Mandant ? opener.Mandant->Rec.IntervalFK : 0);
    if (anzeige)
        anzeige(opener, daten);
    else
        showArchivedDaysOver(opener, daten);
}

void showArchivedDaysOver(TfoAbsBasis &opener, const TRecAnzeigedaten &daten)
{
    WindowPreset preset;
    preset.Value = daten;
    RunWindowOver(opener, QStringLiteral("foShowArchiv"), std::move(preset));
}

int chooseCard(TfoAbsBasis &opener, int kartentyp, int kartentyp2, const QString &suchfeld,
               THvbConnection *connection, bool neu)
{
    TfoKartenUebersicht w(opener.session(), &opener, connection);
    w.SetUebernahme(true);
    w.MenueAktiv = false;
    w.KarteAuslesenSichtbar = false;
    w.UmbuchenErlaubt = false;
    w.NeuBeiAnzeige = neu;
    w.SetKartenTyp(kartentyp);
    if (kartentyp2 > 0)
        w.Kartentyp2 = kartentyp2;
    w.SetSuchfeld(suchfeld.compare(QLatin1String("Nachname"), Qt::CaseInsensitive) == 0 ? 3 : 1);
    w.LoadFormState(false);
    if (w.Execute() != 1)
        return 0;
    return w.GetID();
}
