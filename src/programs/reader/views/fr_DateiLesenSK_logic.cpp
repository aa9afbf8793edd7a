/*
 * Lays the reduced reader's smaller section trees over the main program's file views, which do the
 * reading and build the rows. For a vehicle-unit file the main tree is copied without some
 * sections, and a map leads from each copied node back to its source. For a card the tree is built
 * here, and a selection is passed on by its position. Both classes load the main view first, since
 * their own trees depend on its result.
 */
#include "fr_DateiLesenSK_logic.h"

#include "card_images.h"
#include "tu_Karten.h"
#include "tu_Karten_SK.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_CTCard.h"
#include "un_DTCO.h"
#include "un_DTGKarte.h"
#include "un_Fehlertexte.h"

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

/**
 * The message a reader of this program sees for a file that cannot be read: the engine's own
 * texts (English, "DTCO-File: invalid structure" for a file that ends inside a block) become
 * "(079) Die Datei ist nicht vom erwarteten Format"; a text of the message table stays.
 */
QString Lesefehler(const QString &fehler)
{
    // The order matters: an empty error becomes message 80 before the test for a leading bracket
    // could turn it into 79. A text like "(012) ..." passes unchanged.
    if (fehler.isEmpty())
        return MessageText(80);
    if (fehler.startsWith(QLatin1String("DTCO-")) || !fehler.startsWith(QLatin1Char('(')))
        return MessageText(79);
    return fehler;
}

// The main view's section of "Spezifische Bedingungen", which this view has not.
constexpr int BasisSpezifisch = 6;

} // namespace

VuDisplaySK::VuDisplaySK() : m_basis(std::make_unique<VuDisplay>())
{
    m_basis->OnMeldung = [](const QString &, bool) {}; // no vehicle checks without a database
    baueLeerenBaum();
}

VuDisplaySK::~VuDisplaySK() = default;

void VuDisplaySK::SetDTCO(TObjDTCO *dtco)
{
    m_basis->SetDTCO(dtco);
}

void VuDisplaySK::kopiere(const ViewNode &von, ViewNode &nach)
{
    // The map holds addresses of nodes in both trees, so it has to be renewed whenever one of them
    // is rebuilt. The const is cast away because the main view's selection takes a changeable
    // node.
    m_zuBasis[&nach] = const_cast<ViewNode *>(&von);
    nach.Expanded = von.Expanded;
    nach.Von = von.Von;
    nach.Bis = von.Bis;
    for (int i = 0; i < von.Count(); ++i)
        kopiere(*von.Child(i), *nach.Add(von.Child(i)->Text));
}

// Copies whatever the main tree holds at the moment, loaded days included; the main view builds
// its bare sections just when it has none.
void VuDisplaySK::baueLeerenBaum()
{
    Baum.Clear();
    // The map and both node pointers refer to nodes of the tree just cleared, so they go with it.
    m_zuBasis.clear();
    Gewaehlt = nullptr;
    Signaturknoten = nullptr;
    const ViewTree &b = m_basis->Baum;
    if (b.Count() == 0)
        m_basis->BaueBaumFE();
    const QString signatur = Tr("Signaturfehler");
    for (int i = 0; i < m_basis->Baum.Count(); ++i) {
        const ViewNode *n = m_basis->Baum.Top(i);
        // Skipping section 6 moves the later ones up: main sections 7 to 9 become 6 to 8 here, and
        // a signature section at 10 becomes 9.
        if (i == BasisSpezifisch || i > 10)
            continue;
        if (i == 10 && n->Text != signatur)
            continue; // the notes node of the main view
        ViewNode *neu = Baum.Add(n->Text);
        kopiere(*n, *neu);
        if (i == 10)
            Signaturknoten = neu;
    }
}

bool VuDisplaySK::LoadFromFile(const QString &dateiname, bool flag)
{
    const bool ok = m_basis->LoadFromFile(dateiname, flag);
    Fehlertext = ok ? QString() : Lesefehler(m_basis->Fehlertext);
    if (!ok || !m_basis->DTCO() || !m_basis->DTCO()->HatDaten()) {
        // The main tree is put back to its bare sections first, because the copy would otherwise
        // take over what the failed load left there.
        m_basis->BaueBaumFE();
        baueLeerenBaum();
        Baum.SetExpanded(true);
        return false;
    }
    baueLeerenBaum();
    Baum.SetExpanded(false);
    if (Baum.Count() > 0)
        Auswahl(Baum.Top(0));
    return true;
}

void VuDisplaySK::Clear()
{
    m_basis->Liste.Clear();
    m_basis->DiagrammSichtbar = false;
    m_basis->ZoomModus = true;
    Baum.Clear();
    m_zuBasis.clear();
    Gewaehlt = nullptr;
    Signaturknoten = nullptr;
}

void VuDisplaySK::Auswahl(ViewNode *node)
{
    Gewaehlt = node;
    const auto it = m_zuBasis.find(node);
    // A node without a source, for example after Clear, leaves the main view's current rows alone.
    if (!node || it == m_zuBasis.end())
        return;
    m_basis->Auswahl(it->second);
}

CardFileDisplaySK::CardFileDisplaySK()
    : m_basis(std::make_unique<CardFileDisplay>()), m_karte(std::make_unique<TRecKarten>())
{
}

CardFileDisplaySK::~CardFileDisplaySK() = default;

void CardFileDisplaySK::SetDTGKarte(TObjDTGKarte *karte)
{
    m_dtgKarte = karte;
    m_basis->SetDTGKarte(karte);
}

void CardFileDisplaySK::baueBaum()
{
    Baum.Clear();
    Gewaehlt = nullptr;
    Aktivitaetsknoten = nullptr;
    Signaturknoten = nullptr;
    if (Kartentyp != 1 && Kartentyp != 2)
        return;
    for (const char *t : {"Führerschein", "Letzte Kontrollen", "Ereignisse", "Störungen",
                          "Spezifische Bedingungen", "Kalibrierung", "Fahrzeuge", "Ortsdaten"})
        Baum.Add(Tr(t));
    Aktivitaetsknoten = Baum.Add(Tr("Fahrertätigkeiten"));
    // The days come from the main view's activity node, so its load has to run before this.
    const ViewNode *tage = m_basis->Aktivitaetsknoten;
    if (tage && tage->Count() > 0) {
        for (int i = 0; i < tage->Count(); ++i)
            Aktivitaetsknoten->Add(tage->Child(i)->Text);
    } else {
        Aktivitaetsknoten->Add(Tr("<Tage/Ereignisse>"));
    }
    Baum.SetExpanded(false);
}

bool CardFileDisplaySK::LoadFromFile(const QString &dateiname, bool flag)
{
    Fehlertext.clear();
    if (!m_basis->LoadFromFile(dateiname, flag)) {
        // The card type is taken over on failure too, as it decides whether baueBaum creates any
        // sections.
        Kartentyp = m_basis->Kartentyp;
        baueBaum();
        // The main view's texts are the same numbered messages (079) and (080).
        Fehlertext = Lesefehler(m_basis->Fehlertext);
        return false;
    }
    // The old record is dropped before the new one is read; without a card object the picture
    // texts come from an empty record.
    Kartentyp = m_basis->Kartentyp;
    *m_karte = TRecKarten();
    if (m_dtgKarte && m_dtgKarte->HatKarte())
        tuKartenSK::SetKartendaten(CardImages(m_dtgKarte->GetCard()), *m_karte, Now());
    Kartenbild = buildCardPictureTexts(*m_karte, Kartentyp, false);
    baueBaum();
    const bool signaturfehler = m_dtgKarte && m_dtgKarte->Signaturfehler();
    if (Aktivitaetsknoten && !signaturfehler)
        Baum.SetExpanded(true);
    // Added after the nine fixed sections, so it has index 9. Its presence also leaves the tree
    // collapsed, while a file without signature errors opens it.
    if (signaturfehler && (Kartentyp == 1 || Kartentyp == 2))
        Signaturknoten = Baum.Add(Tr("Signaturfehler"));
    if (Baum.Count() > 0)
        Auswahl(Baum.Top(0));
    return true;
}

void CardFileDisplaySK::Clear()
{
    m_basis->Clear();
    Baum.Clear();
    Gewaehlt = nullptr;
    Aktivitaetsknoten = nullptr;
    Signaturknoten = nullptr;
    Kartenbild = {};
    *m_karte = TRecKarten();
}

void CardFileDisplaySK::Auswahl(ViewNode *node)
{
    Gewaehlt = node;
    if (!node)
        return;
    const bool fahrer = Kartentyp == 1 || Kartentyp == 2;
    if (!fahrer || node->Level() == 0)
        Titel = Tr("Detaildaten %s").replace(QStringLiteral("%s"), node->Text);
    if (!fahrer)
        return;
    // "Führerschein" at index 0 thus asks for section 1, and "Fahrertätigkeiten" at index 8 for
    // section 9.
    if (node->Level() == 0) {
        // The main view counts "Allgemein" as its section 0.
        m_basis->Anzeige().ZeigeBereich(node->Index() + 1);
        return;
    }
    // With no days loaded, the "<Tage/Ereignisse>" entry has index 0 against a count of 0 and is
    // ignored.
    if (node->Level() == 1 && m_basis->Aktivitaetsknoten &&
        node->Index() < m_basis->Aktivitaetsknoten->Count()) {
        m_basis->Auswahl(m_basis->Aktivitaetsknoten->Child(node->Index()));
        // Both places are replaced as one pattern, since replacing "%s" alone would put the
        // section name into both. A translation has to keep "%s: %s" together.
        Titel = Tr("Detaildaten %s: %s")
                    .replace(QStringLiteral("%s: %s"),
                             node->Parent()->Text + QStringLiteral(": ") + node->Text);
    }
}

bool CardFileDisplaySK::BildSichtbar(int panelRechts, int elternBreite) const
{
    return m_basis->KartendatenVorhanden && (Kartentyp == 1 || Kartentyp == 2) &&
           panelRechts <= elternBreite + 2;
}
