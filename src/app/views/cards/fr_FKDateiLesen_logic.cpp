// The card file frame without its window.

#include "fr_FKDateiLesen_logic.h"
#include "card_images.h"

#include "c1030c.h"
#include "daylist.h"
#include "print_grid_copy.h"
#include "settings_file.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_CTCard.h"
#include "un_DTGKarte.h"
#include "un_Drucken.h"
#include "un_Fehlertexte.h"

#include <QFileInfo>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

QString DatumOderLeer(double datum)
{
    return datum > 1 ? DatumToStr(datum) : QString();
}

} // namespace

KartenbildTexte buildCardPictureTexts(const TRecKarten &rec, int kartentyp, bool leser)
{
    KartenbildTexte t;
    if (kartentyp == 1) {
        t = {rec.Nachname,
             rec.Vorname,
             leser ? DatumToStr(rec.GebDatum) : DatumOderLeer(rec.GebDatum),
             leser ? DatumToStr(rec.GueltigAb) : DatumOderLeer(rec.GueltigAb),
             leser ? DatumToStr(rec.GueltigBis) : DatumOderLeer(rec.GueltigBis),
             rec.Ausgeber,
             QString(),
             rec.FS_Nummer,
             rec.Kartennummer,
             QString()};
    } else {
        const bool person = !(leser && kartentyp == 4);
        t = {rec.Name,
             person ? rec.Nachname : QString(),
             person ? rec.Vorname : QString(),
             DatumToStr(rec.GueltigAb),
             DatumToStr(rec.GueltigBis),
             rec.Ausgeber,
             QString(),
             QString(),
             rec.Kartennummer,
             rec.Adresse};
    }
    return t;
}

CardFileDisplay::CardFileDisplay()
    : m_tagesliste(std::make_unique<THStringGrid>()),
      m_tagessumme(std::make_unique<THStringGrid>()), m_inhaber(std::make_unique<TRecKarten>())
{
    TageslistenKopf();
    buildDaySumsHeader(*m_tagessumme, false);
}

CardFileDisplay::~CardFileDisplay()
{
    if (m_karte) {
        m_karte->OnKartentyp = nullptr;
        m_karte->OnDatenVorhanden = nullptr;
        m_karte->OnKarteUebernommen = nullptr;
        m_karte->OnArbeitszeitRegel = nullptr;
    }
}

void CardFileDisplay::SetDTGKarte(TObjDTGKarte *karte)
{
    m_karte = karte;
    m_anzeige.reset();
    if (!karte)
        return;
    m_anzeige = std::make_unique<CardDisplay>(*karte);
    m_anzeige->Liste = &Liste;
    m_anzeige->Tagesliste = m_tagesliste.get();
    m_anzeige->Tagessumme = m_tagessumme.get();
    m_anzeige->Zeitstrahl1 = &Zeitstrahl[0];
    m_anzeige->Zeitstrahl2 = &Zeitstrahl[1];
    karte->OnKartentyp = [this](int typ) { SetKartentyp(typ); };
    karte->OnDatenVorhanden = [this](bool on) { SetKartendatenVorhanden(on); };
    karte->OnKarteUebernommen = [this](int typ) { AktualisiereKartenbild(typ); };
    karte->OnArbeitszeitRegel = [this](int modus) { SetArbeitszeitModus(modus); };
}

void CardFileDisplay::buildTree()
{
    Baum.Clear();
    Gewaehlt = nullptr;
    Aktivitaetsknoten = nullptr;
    Signaturknoten = nullptr;
    if (Kartentyp == 1 || Kartentyp == 2) {
        for (const char *t :
             {"Allgemein", "Führerschein", "Letzte Kontrollen", "Ereignisse", "Störungen",
              "Spezifische Bedingungen", "Kalibrierung", "Fahrzeuge", "Ortsdaten"})
            Baum.Add(Tr(t));
        Aktivitaetsknoten = Baum.Add(Tr("Fahrertätigkeiten"));
        Aktivitaetsknoten->Add(Tr("<Tage/Ereignisse>"));
    } else if (Kartentyp == 3) {
        Baum.Add(Tr("Kontrollaktivitäten"));
    } else if (Kartentyp == 4) {
        Baum.Add(Tr("Unternehmensaktivitäten"));
    }
    Baum.SetExpanded(false);
    if (Baum.Count() > 0)
        Gewaehlt = Baum.Top(0);
}

void CardFileDisplay::SetKartentyp(int typ)
{
    Kartentyp = typ;
    buildTree();
}

void CardFileDisplay::AktualisiereKartenbild(int typ)
{
    Kartentyp = typ;
    fillCardPicture();
}

void CardFileDisplay::SetArbeitszeitModus(int modus)
{
    SetArbeitszeitKopf(*m_tagesliste, modus);
}

void CardFileDisplay::TageslistenKopf()
{
    buildDayListHeader(*m_tagesliste, QStringLiteral("Tg"));
    m_tagesliste->SetRowCount(2);
    m_tagesliste->DeleteRowsFrom(1);
    if (m_anzeige)
        m_anzeige->SetAnzeigeModus(1);
    TageslisteSichtbar = false;
}

void CardFileDisplay::Clear()
{
    m_tagSchluessel.clear();
    Baum.Clear();
    Gewaehlt = nullptr;
    Aktivitaetsknoten = nullptr;
    Signaturknoten = nullptr;
    Liste.Clear();
    KartenbildArt = 1;
    Kartenbild = {};
    buildDaySumsHeader(*m_tagessumme, false);
    TageslistenKopf();
    Zeitstrahl[0].ClearEvents();
    Zeitstrahl[1].ClearEvents();
    ZeitstrahlSichtbar = false;
    TagessummeSichtbar = false;
}

void CardFileDisplay::fillCardPicture()
{
    *m_inhaber = TRecKarten();
    if (m_karte && m_karte->HatKarte())
        tuKarten::SetKartendaten(CardImages(m_karte->GetCard()), *m_inhaber);
    KartenbildArt = Kartentyp;
    Kartenbild = buildCardPictureTexts(*m_inhaber, Kartentyp, false);
}

void CardFileDisplay::TagesKnoten()
{
    if (!Aktivitaetsknoten || !m_anzeige)
        return;
    Aktivitaetsknoten->ClearChildren();
    if (m_anzeige->BuildTagesKnoten()) {
        for (const QString &t : m_anzeige->TagesKnoten())
            Aktivitaetsknoten->Add(t);
    }
}

void CardFileDisplay::showActivityNode()
{
    if (Baum.Count() == 0)
        return;
    Auswahl(Aktivitaetsknoten ? Aktivitaetsknoten : Baum.Top(0));
}

bool CardFileDisplay::LoadFromFile(const QString &dateiname, bool nurInfo)
{
    Fehlertext.clear();
    buildTree();
    buildDaySumsHeader(*m_tagessumme, false);
    TageslistenKopf();
    if (!m_karte) {
        Fehlertext = MessageText(80);
        return false;
    }
    m_karte->SetMeldungen(true);
    if (!m_karte->LoadFromFile(dateiname, nurInfo)) {
        Fehlertext = m_karte->LadeStatus() == TObjDTGKarte::LadeFalschesFormat ? MessageText(79)
                                                                               : MessageText(80);
        return false;
    }
    if (nurInfo)
        return true;
    Dateiname = dateiname;
    fillCardPicture();
    TagesKnoten();
    const bool signaturfehler = m_karte->Signaturfehler();
    if (Aktivitaetsknoten && !signaturfehler)
        Baum.SetExpanded(true);
    if (signaturfehler)
        Signaturknoten = Baum.Add(Tr("Signaturfehler"));
    m_karte->SetSignaturHinweis(false);
    // The load has built the activities already; the setting decides what the summary counts.
    if (Kartentyp == 1 || Kartentyp == 2)
        m_karte->SetUnbekannteZeitenZaehlen(AlleZeiten);
    showActivityNode();
    Fehlertext.clear();
    return true;
}

void CardFileDisplay::Anzeigen()
{
    if (m_karte)
        Kartentyp = m_karte->Kartentyp();
    buildTree();
    buildDaySumsHeader(*m_tagessumme, false);
    Liste.Clear();
    fillCardPicture();
    TagesKnoten();
    if (Aktivitaetsknoten && m_karte && !m_karte->Signaturfehler())
        Baum.SetExpanded(true);
    if (m_karte && (Kartentyp == 1 || Kartentyp == 2))
        m_karte->SetUnbekannteZeitenZaehlen(AlleZeiten);
    showActivityNode();
}

void CardFileDisplay::Auswahl(ViewNode *node)
{
    Gewaehlt = node;
    if (!node || !m_anzeige)
        return;
    const int level = node->Level();
    const bool fahrer = Kartentyp == 1 || Kartentyp == 2;
    TagessummeSichtbar = false;
    ZeitstrahlSichtbar = false;
    if (fahrer && level == 0) {
        Titel = Tr("Detaildaten %s").replace(QStringLiteral("%s"), node->Text);
        m_anzeige->ZeigeBereich(node->Index());
        TageslisteSichtbar = m_anzeige->AnzeigeModus() == 2;
        return;
    }
    if (fahrer && level == 1) {
        Titel = Tr("Detaildaten %s: %s")
                    .replace(QStringLiteral("%s: %s"),
                             node->Parent()->Text + QStringLiteral(": ") + node->Text);
        Zeitstrahl[0].ClearEvents();
        Zeitstrahl[1].ClearEvents();
        m_anzeige->ZeigeTagesTaetigkeiten(node->Text, AlleZeiten);
        TageslisteSichtbar = false;
        TabAktiv[0] = !Zeitstrahl[0].Events.empty();
        TabAktiv[1] = !Zeitstrahl[1].Events.empty();
        if (!TabAktiv[AktiverTab])
            AktiverTab = 1 - AktiverTab;
        TagessummeSichtbar = true;
        ZeitstrahlSichtbar = (TabAktiv[0] || TabAktiv[1]) && GetLanguageCode().isEmpty();
        return;
    }
    if (fahrer)
        return;
    Titel = Tr("Detaildaten %s").replace(QStringLiteral("%s"), node->Text);
    TageslisteSichtbar = false;
    if (node == Signaturknoten) {
        Liste.Clear();
        return;
    }
    if (Kartentyp == 3)
        m_anzeige->ZeigeKontrollkarteBereich(node->Index());
    else if (Kartentyp == 4)
        m_anzeige->ZeigeUnternehmenskarteBereich(node->Index());
}

bool CardFileDisplay::TageslisteDoppelklick(int zeile)
{
    if (zeile < 1 || zeile >= m_tagesliste->RowCount())
        return false;
    m_tagSchluessel =
        m_tagesliste->Cells(0, zeile) + QLatin1Char(' ') + m_tagesliste->Cells(1, zeile);
    if (m_tagSchluessel.trimmed().isEmpty() || !Aktivitaetsknoten ||
        Aktivitaetsknoten->Count() == 0)
        return false;
    ViewNode *tag = Aktivitaetsknoten->FindChildStartingWith(m_tagSchluessel);
    if (!tag)
        return false;
    Auswahl(tag);
    return true;
}

int CardFileDisplay::ListeDoppelklick()
{
    if (!Gewaehlt || Gewaehlt->Level() != 1 || !Aktivitaetsknoten)
        return -1;
    Auswahl(Aktivitaetsknoten);
    if (m_tagSchluessel.isEmpty())
        return -1;
    const qsizetype p = m_tagSchluessel.indexOf(QLatin1Char(' '));
    const QString wochentag = m_tagSchluessel.left(p);
    QString datum = m_tagSchluessel.mid(p + 1);
    datum = datum.left(datum.indexOf(QLatin1Char(';')));
    m_tagSchluessel.clear();
    for (int r = 1; r < m_tagesliste->RowCount(); ++r) {
        if (m_tagesliste->Cells(0, r) == wochentag && m_tagesliste->Cells(1, r) == datum)
            return r;
    }
    return -1;
}

bool CardFileDisplay::DruckAuftrag(TDruckAuftrag &auftrag, THStringGrid &grid,
                                   int gewaehlteZeile) const
{
    if (!Gewaehlt)
        return false;
    const bool tag = Gewaehlt->Level() == 1;
    const bool aktivitaeten = Gewaehlt == Aktivitaetsknoten;
    const bool tagesliste = aktivitaeten && gewaehlteZeile < 0;
    TRecAuswahl &a = auftrag.Auswahl;
    a = TRecAuswahl();
    bool bilder = false;
    if (tagesliste)
        KopiereTagesliste(*m_tagesliste, grid, -1);
    else
        bilder = KopiereListe(Liste, grid, Liste.ColumnCount() - 1);
    auftrag.DruckTyp = DruckTyp::DigitalFiles;
    auftrag.Zeitdarstellung = 0;
    auftrag.Grid = &grid;
    a.Kriterium(0) = {Tr("Dateiname"), QFileInfo(Dateiname).fileName()};
    a.Kriterium(1) = {tag ? Gewaehlt->Parent()->Text : Gewaehlt->Text, QString()};
    a.Kriterium(2) = {Tr("Name"),
                      QStringLiteral("%1, %2 (%3)")
                          .arg(m_inhaber->Nachname.trimmed(), m_inhaber->Vorname.trimmed(),
                               DatumToStr(m_inhaber->GebDatum))};
    a.Kriterium(3) = {Tr("Kartennummer"), m_inhaber->Kartennummer};
    a.Kriterium(14) = {Tr("Bereich"), Titel};
    a.Datenart = QStringLiteral("C");
    a.Abschnitt = Gewaehlt->Index();
    a.Unterabschnitt = tag || aktivitaeten ? -1 : (Gewaehlt->Index() == 8 ? 8 : 5);
    a.Option = bilder ? 1 : 0;
    a.Detail = tagesliste ? 9 : -1;
    return true;
}
