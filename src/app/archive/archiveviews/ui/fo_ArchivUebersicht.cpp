/*
 * Shows one month for many vehicles or cards as a grid, a row per record and a cell per day, split
 * into pages when a page size is set. A display runs in a fixed order: the loader puts the rows
 * into m_gitter, MarkiereTermine marks them, and loadDays reads the day data and tells the model.
 * The flag m_neuLaden decides whether DatenAnzeigen first reads the master records anew or goes on
 * with the rows it has. The area m_bereich (0 for vehicles, otherwise cards) governs keys, SQL,
 * texts and menu, so it must be set before Vorbereiten fills the lists. Grid row 0 is the header,
 * so data row n is grid row n + 1, and the days begin at column 2.
 */
#include "fo_ArchivUebersicht.h"

#include "fo_SchaublattDetailansicht.h"
#include "un_SBTypes.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "archive_day_actions.h"
#include "archive_legend.h"
#include "archivtaggrid.h"
#include "elidedlabel.h"
#include "fo_ArchivUebersicht_logic.h"
#include "fo_ShowArchiv.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_Struktur.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"
#include "window_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

using namespace ArchivAnzeige;

namespace {

// Without a current entry the map is empty, so that lookups in it give empty strings and 0 and
// callers need no check of their own.
QVariantMap Eintrag(const QComboBox *c)
{
    return c->currentIndex() >= 0 ? c->currentData().toMap() : QVariantMap();
}

// A list entry holds only the keys of its own area; the missing ones arrive as empty strings or 0.
// search hands the resulting name to findRow, so it has to be built from the same fields as the
// names in the grid.
QString Anzeige(const QVariantMap &e, bool fahrzeug)
{
    return ArchivUebersicht::AnzeigeName(fahrzeug, e.value(QStringLiteral("RegLand")).toInt(),
                                         e.value(QStringLiteral("RegNr")).toString(),
                                         e.value(QStringLiteral("VIN")).toString(),
                                         e.value(QStringLiteral("Nachname")).toString(),
                                         e.value(QStringLiteral("Vorname")).toString());
}

} // namespace

// Builds the controls once for all areas; what depends on the area is set later by SetBereich.
// Start values are given before the signals are connected, because some handlers end in Ausgrauen,
// which needs m_model, and that is created further down.
TfoArchivUebersicht::TfoArchivUebersicht(const WindowSession &session, QWidget *parent,
                                         THvbConnection *connection, ArchiveViewInputs inputs)
    : ArchiveDayWindow(session, parent, connection, std::move(inputs)),
      m_gitter(std::make_unique<TArchivUebersichtGitter>()),
      m_lader(std::make_unique<TArchivUebersichtLader>(m_connection))
{
    setObjectName(QStringLiteral("foArchivUebersicht"));
    setWindowTitle(QStringLiteral("DRO|VANA Archivübersicht [04020]"));
    m_caption = windowTitle();
    // A widget can hold one layout only, so a vertical layout already on the panel is extended
    // instead of replaced.
    auto *haupt = paDaten->layout() ? qobject_cast<QVBoxLayout *>(paDaten->layout()) : nullptr;
    if (!haupt)
        haupt = new QVBoxLayout(paDaten);

    // Selection panel.
    auto *auswahl = new QGroupBox(TranslateText(QStringLiteral("Auswahl")), paDaten);
    auswahl->setObjectName(QStringLiteral("gbAuswahl"));
    auto *g = new QGridLayout(auswahl);
    cbAuswahl = new QCheckBox(auswahl);
    // The object names matter: CheckPlausibilitaet looks up the control of an error by this name,
    // so renaming one here cuts its link to the messages of ArchivUebersicht::check.
    cbAuswahl->setObjectName(QStringLiteral("cbAuswahl"));
    cbVon = new QComboBox(auswahl);
    cbVon->setObjectName(QStringLiteral("cbVon"));
    cbBis = new QComboBox(auswahl);
    cbBis->setObjectName(QStringLiteral("cbBis"));
    sbVonBis = new QPushButton(QStringLiteral(">"), auswahl);
    sbVonBis->setObjectName(QStringLiteral("sbVonBis"));
    // The pickers of the bounds and of the search entry (their tags 1, 2 and 3).
    const auto picker = [this, auswahl](QToolButton *&b, const char *name, int tag) {
        // b refers to the member pointer and is used during this call only, while the click
        // handler keeps its own copy of tag.
        b = new QToolButton(auswahl);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("..."));
        b->setProperty("Tag", tag);
        connect(b, &QToolButton::clicked, this, [this, tag] { sbAuswahlClick(tag); });
    };
    picker(sbVon, "sbVon", 1);
    picker(sbBis, "sbBis", 2);
    picker(sbAuswahlSuchen, "sbAuswahlSuchen", 3);
    const auto mitPicker = [auswahl](QComboBox *combo, QToolButton *knopf) {
        auto *zeile = new QHBoxLayout;
        zeile->setContentsMargins(0, 0, 0, 0);
        zeile->addWidget(combo, 1);
        zeile->addWidget(knopf);
        return zeile;
    };
    g->addWidget(cbAuswahl, 0, 0);
    g->addLayout(mitPicker(cbVon, sbVon), 0, 1);
    g->addWidget(sbVonBis, 0, 2);
    g->addLayout(mitPicker(cbBis, sbBis), 0, 3);
    g->addWidget(new QLabel(TranslateText(QStringLiteral("für Monat")), auswahl), 1, 0);
    edMonatJahr = new TMonatJahrEdit(auswahl);
    edMonatJahr->setObjectName(QStringLiteral("edMonatJahr"));
    // Set before textChanged is connected below; the handler would otherwise reach the model
    // before it exists.
    edMonatJahr->SetValue(Monatsanfang(Now()));
    g->addWidget(edMonatJahr, 1, 1);
    g->addWidget(new QLabel(TranslateText(QStringLiteral("Zeilen/Seite")), auswahl), 1, 2);
    edAnzZeilenProSeite = new QSpinBox(auswahl);
    edAnzZeilenProSeite->setObjectName(QStringLiteral("edAnzZeilenProSeite"));
    edAnzZeilenProSeite->setRange(0, 9999);
    edAnzZeilenProSeite->setValue(30);
    g->addWidget(edAnzZeilenProSeite, 1, 3);
    g->addWidget(new QLabel(TranslateText(QStringLiteral("Seiten-Info")), auswahl), 1, 4);
    edSeitenInfo = new QSpinBox(auswahl);
    edSeitenInfo->setObjectName(QStringLiteral("edSeitenInfo"));
    edSeitenInfo->setRange(0, 20);
    edSeitenInfo->setValue(3);
    g->addWidget(edSeitenInfo, 1, 5);
    g->addWidget(new QLabel(TranslateText(QStringLiteral("Sortierung")), auswahl), 2, 0);
    cbSortierung = new QComboBox(auswahl);
    cbSortierung->setObjectName(QStringLiteral("cbSortierung"));
    g->addWidget(cbSortierung, 2, 1);
    for (int i = 0; i < 3; ++i) {
        cbGruppe[std::size_t(i)] =
            new QCheckBox(TranslateText(QStringLiteral("Gruppe %1").arg(i + 1)), auswahl);
        cbGruppe[std::size_t(i)]->setObjectName(QStringLiteral("cbGruppe%1").arg(i + 1));
        edGruppeVon[std::size_t(i)] = new QComboBox(auswahl);
        edGruppeVon[std::size_t(i)]->setObjectName(QStringLiteral("edGruppe%1Von").arg(i + 1));
        edGruppeBis[std::size_t(i)] = new QComboBox(auswahl);
        edGruppeBis[std::size_t(i)]->setObjectName(QStringLiteral("edGruppe%1Bis").arg(i + 1));
        for (QComboBox *c : {edGruppeVon[std::size_t(i)], edGruppeBis[std::size_t(i)]}) {
            // Editable, so a group value can also be typed that no record has yet; Auswahl
            // therefore reads the text and not the index.
            c->setEditable(true);
            c->setEnabled(false);
        }
        g->addWidget(cbGruppe[std::size_t(i)], 3 + i, 0);
        g->addWidget(edGruppeVon[std::size_t(i)], 3 + i, 1);
        g->addWidget(edGruppeBis[std::size_t(i)], 3 + i, 3);
        // The bounds follow their check box. Their text stays when the group is switched off, and
        // Auswahl still passes it on together with the flag.
        connect(cbGruppe[std::size_t(i)], &QCheckBox::toggled, this, [this, i](bool an) {
            edGruppeVon[std::size_t(i)]->setEnabled(an);
            edGruppeBis[std::size_t(i)]->setEnabled(an);
            SetzeNeuLaden();
        });
        // Text changes are watched instead of index changes, since typing into an editable list
        // need not move its index.
        for (QComboBox *c : {edGruppeVon[std::size_t(i)], edGruppeBis[std::size_t(i)]})
            connect(c, &QComboBox::currentTextChanged, this, [this] { SetzeNeuLaden(); });
    }
    g->addWidget(new QLabel(TranslateText(QStringLiteral("Suchen")), auswahl), 6, 0);
    cbSuchen = new QComboBox(auswahl);
    cbSuchen->setObjectName(QStringLiteral("cbSuchen"));
    g->addLayout(mitPicker(cbSuchen, sbAuswahlSuchen), 6, 1);
    sbSuchen = new QPushButton(TranslateText(QStringLiteral("Suchen")), auswahl);
    sbSuchen->setObjectName(QStringLiteral("sbSuchen"));
    sbSuchen->setToolTip(TranslateText(QStringLiteral("Suche ausführen")));
    g->addWidget(sbSuchen, 6, 2);
    bbAnzeigen = new QPushButton(TranslateText(QStringLiteral("&Anzeigen")), auswahl);
    bbAnzeigen->setObjectName(QStringLiteral("bbAnzeigen"));
    g->addWidget(bbAnzeigen, 2, 5);
    laAuswahl = new QLabel(auswahl);
    laAuswahl->setObjectName(QStringLiteral("laAuswahl"));
    haupt->addWidget(auswahl);

    // toggled fires on a change of state only, so a box that simply stays unchecked never gets
    // here; Vorbereiten sets the same five controls once more for that reason.
    connect(cbAuswahl, &QCheckBox::toggled, this, [this](bool an) {
        for (QWidget *w : std::initializer_list<QWidget *>{cbVon, cbBis, sbVon, sbBis, sbVonBis})
            w->setEnabled(an);
        SetzeNeuLaden();
    });
    for (QComboBox *c : {cbVon, cbBis, cbSortierung})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { SetzeNeuLaden(); });
    // Listens to activated, because refilling the list in SetBereich changes the index too and
    // must not reset the page info.
    connect(cbSortierung, &QComboBox::activated, this, [this](int i) {
        // Only the user's choice: restoring the stored sort reports activated as well.
        if (m_bereich == 0 && i == 0 && !m_wiederherstellen)
            edSeitenInfo->setValue(0);
    });
    connect(edSeitenInfo, &QSpinBox::valueChanged, this, [this] { SetzeNeuLaden(); });
    connect(edAnzZeilenProSeite, &QSpinBox::valueChanged, this, [this](int v) {
        SetzeNeuLaden();
        // With 0 rows per page the page info is locked; from 1 up it can be edited.
        edSeitenInfo->setEnabled(v > 0);
        Ausgrauen();
    });
    // Works by index because both lists are filled with the same entries in the same order. If
    // index 4 is chosen on the left, the range becomes entry 4 alone.
    connect(sbVonBis, &QPushButton::clicked, this, [this] {
        cbBis->setCurrentIndex(cbVon->currentIndex());
        SetzeNeuLaden();
    });
    // An entry alone is not enough: the list itself is enabled by DatenAnzeigen once something is
    // shown, and the button must not be usable earlier.
    connect(cbSuchen, &QComboBox::currentIndexChanged, this,
            [this](int i) { sbSuchen->setEnabled(i >= 0 && cbSuchen->isEnabled()); });
    connect(sbSuchen, &QPushButton::clicked, this, [this] { search(); });
    // A month change only greys the grid; Enter in the month starts the display.
    connect(edMonatJahr, &QLineEdit::textChanged, this, [this] { Ausgrauen(); });
    connect(edMonatJahr, &QLineEdit::returnPressed, this, [this] { DatenAnzeigen(); });
    connect(bbAnzeigen, &QPushButton::clicked, this, [this] { DatenAnzeigen(); });

    m_model = new TArchivUebersichtModel(m_gitter.get(), this);
    buildDayGrid(haupt, m_model, false);
    // Double-clicks on the header row arrive here as well; openCalendar sorts them out.
    connect(sgArchiv, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { openCalendar(i.row(), i.column()); });

    auto *seiten = new QHBoxLayout;
    tcSeiten = new QTabBar(paDaten);
    tcSeiten->setObjectName(QStringLiteral("tcSeiten"));
    tcSeiten->setShape(QTabBar::RoundedSouth);
    // The row is as high from the start as once the pages of a display are there.
    tcSeiten->addTab(QString());
    tcSeiten->setMinimumHeight(tcSeiten->minimumSizeHint().height());
    tcSeiten->removeTab(0);
    seiten->addWidget(tcSeiten, 1);
    sbErste = new QPushButton(QStringLiteral("<<"), paDaten);
    sbZurueck = new QPushButton(QStringLiteral("<"), paDaten);
    sbVor = new QPushButton(QStringLiteral(">"), paDaten);
    sbLetzte = new QPushButton(QStringLiteral(">>"), paDaten);
    sbErste->setObjectName(QStringLiteral("sbErste"));
    sbZurueck->setObjectName(QStringLiteral("sbZurueck"));
    sbVor->setObjectName(QStringLiteral("sbVor"));
    sbLetzte->setObjectName(QStringLiteral("sbLetzte"));
    for (QPushButton *b : {sbErste, sbZurueck, sbVor, sbLetzte})
        seiten->addWidget(b);
    haupt->addLayout(seiten);
    connect(tcSeiten, &QTabBar::currentChanged, this, [this](int i) {
        // The tab bar reports -1 when its last tab goes, and it may report the page that is
        // already loaded. Neither may start a load, so both are filtered out here.
        if (i >= 0 && i < int(m_lader->Seiten.size()) && i != m_lader->AktuelleSeite)
            showPage(i);
    });
    // The four buttons just move the tab; loading happens in the currentChanged handler above, so
    // there is a single way to a page.
    connect(sbErste, &QPushButton::clicked, this, [this] { tcSeiten->setCurrentIndex(0); });
    connect(sbZurueck, &QPushButton::clicked, this,
            [this] { tcSeiten->setCurrentIndex(std::max(0, tcSeiten->currentIndex() - 1)); });
    // The index is held within the tabs: with 4 tabs and tab 3 current, min(3, 4) stays at 3 and
    // nothing is reported.
    connect(sbVor, &QPushButton::clicked, this, [this] {
        tcSeiten->setCurrentIndex(std::min(tcSeiten->count() - 1, tcSeiten->currentIndex() + 1));
    });
    connect(sbLetzte, &QPushButton::clicked, this,
            [this] { tcSeiten->setCurrentIndex(tcSeiten->count() - 1); });

    // The details follow the mouse over the grid: their texts must not move the window's edges.
    auto *details = new QHBoxLayout;
    // Must come before the loop, which puts the labels created here into the row. The hint and the
    // file list get twice the stretch of the others.
    buildDetailLabels(true);
    for (QLabel *l : {paWochentag, paBeginn, paEnde, paHinweis, laArchivdateien})
        details->addWidget(l, l == paHinweis || l == laArchivdateien ? 2 : 1);
    haupt->addLayout(details);

    // On a narrow screen an entry breaks between its words rather than widen the window.
    const ArchivLegende eintraege = BaueArchivLegende(
        paDaten, QStringLiteral("> = Kalibrierung bald fällig"), ArchivLegendenArt::Umbrechen);
    QGridLayout *legende = eintraege.Raster;
    takeLegend(eintraege);
    {
        // Two patterns of 16 pixels, each followed by its text in the window's font.
        const QString daten = TranslateText(QStringLiteral("Daten"));
        const QString gps = QStringLiteral("GPS-") + daten;
        const QString d8 = QStringLiteral("D8-") + daten;
        const QFontMetrics schrift = paDaten->fontMetrics();
        const int gpsText = schrift.horizontalAdvance(gps) + 2;
        const int d8Text = schrift.horizontalAdvance(d8) + 2;
        // Pattern of 16 pixels, a gap of 2, the text, then a gap of 6. With a GPS text of 62
        // pixels the second pattern starts at 18 + 62 + 6 = 86 and its text at 104.
        const int d8Links = 18 + gpsText + 6;
        QImage img(d8Links + 18 + d8Text, Zeilenhoehe, QImage::Format_RGB32);
        // A new QImage has undefined content, and drawDay adds only its patterns over a background
        // that must already be there.
        img.fill(Qt::white);
        QPainter p(&img);
        p.setFont(paDaten->font());
        ArchivTagGrid::drawDay(&p, QRect(0, 0, 16, Zeilenhoehe), false, true, false, false,
                               Zeilenhoehe);
        ArchivTagGrid::drawDay(&p, QRect(d8Links, 0, 16, Zeilenhoehe), false, false, true, false,
                               Zeilenhoehe);
        p.setPen(Qt::black);
        p.drawText(QRect(18, 0, gpsText, Zeilenhoehe), Qt::AlignVCenter, gps);
        p.drawText(QRect(d8Links + 18, 0, d8Text, Zeilenhoehe), Qt::AlignVCenter, d8);
        // Painting has to end before the image is turned into a pixmap below.
        p.end();
        auto *l = new QLabel(paDaten);
        l->setObjectName(QStringLiteral("im_GPS_D8_Daten"));
        l->setPixmap(QPixmap::fromImage(img));
        // Kept as a member because SetBereich shows or hides this entry with the area.
        m_gpsLegende = l;
        legende->addWidget(l, 1, 5);
    }
    haupt->addLayout(legende);
    // Stays hidden until loadDays learns from the loader that S files were found in the vehicle
    // area.
    paFE_SDateien->hide();

    // Every selection control but the month is kept per user.
    for (QWidget *s : std::initializer_list<QWidget *>{cbAuswahl, cbVon, cbBis, edAnzZeilenProSeite,
                                                       edSeitenInfo, cbSortierung, cbSuchen})
        s->setProperty("SaveProperty", true);
    for (std::size_t i = 0; i < 3; ++i)
        for (QWidget *s :
             std::initializer_list<QWidget *>{cbGruppe[i], edGruppeVon[i], edGruppeBis[i]})
            s->setProperty("SaveProperty", true);
    buildDayMenu();
    // Gives the still empty grid the month of the edit field, so that both agree before the first
    // display.
    m_gitter->SetMonat(edMonatJahr->Value());
    // Indexes up to 3 are used below, so at least four panels are needed. Panel 3 later shows the
    // row count.
    if (StatusPanels().size() > 3) {
        StatusPanels()[1]->setFixedWidth(160);
        StatusPanels()[2]->setFixedWidth(60);
        StatusPanels()[3]->setFixedWidth(60);
    }
    resize(1100, 750);
}

// Defined here because the unique_ptr members can be destroyed only where their types are
// complete.
TfoArchivUebersicht::~TfoArchivUebersicht() = default;

bool TfoArchivUebersicht::isVehicle() const
{
    return m_bereich == 0;
}

// Switches the window to an area. It changes texts and sort orders but loads nothing; the
// selection lists follow in Vorbereiten, which reads m_bereich. The caption is built from the
// stored m_caption, so repeated switches do not pile up additions.
void TfoArchivUebersicht::SetBereich(int bereich)
{
    m_bereich = bereich;
    // The caption a key press restores is the area's, and the day details of the other area's
    // last cell are gone.
    CaptionStart = ArchivUebersicht::Caption(m_caption, bereich);
    setWindowTitle(CaptionStart);
    // Row -1 matches no data row, so this takes the branch of showDetails that clears the labels.
    showDetails(-1, -1);
    cbAuswahl->setText(ArchivUebersicht::AuswahlLabel(bereich));
    m_model->Eckzelle = ArchivUebersicht::Eckzelle(bereich);
    showLegendFor(bereich == 0);
    m_gpsLegende->setVisible(bereich != 2);
    // Clearing and refilling moves the current index and so already marks a reload through the
    // signal connected in the constructor.
    cbSortierung->clear();
    cbSortierung->addItems(ArchivUebersicht::Sortierungen(bereich));
    cbSortierung->setCurrentIndex(0);
    SetzeNeuLaden();
}

// A date of 1 or less counts as none and keeps the month. Any other is cut to the start of its
// month, so the 3rd and the 28th choose the same display. The grid itself takes the month over
// later, in Zuruecksetzen or DatenAnzeigen.
void TfoArchivUebersicht::SetMonatJahr(double datum)
{
    if (datum > 1)
        edMonatJahr->SetValue(Monatsanfang(datum));
}

// Takes a snapshot of the controls for the check, the loader, the search and the filling of the
// lists. Bounds are read even when their check box is off; the receiver must look at the flags
// Auswahl and Gruppe before using them.
TUebersichtAuswahl TfoArchivUebersicht::Auswahl() const
{
    TUebersichtAuswahl a;
    a.Bereich = m_bereich;
    a.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    a.Auswahl = cbAuswahl->isChecked();
    const QVariantMap von = Eintrag(cbVon);
    const QVariantMap bis = Eintrag(cbBis);
    a.VonRegNr = von.value(QStringLiteral("RegNr")).toString();
    a.BisRegNr = bis.value(QStringLiteral("RegNr")).toString();
    a.VonNachname = von.value(QStringLiteral("Nachname")).toString();
    a.VonVorname = von.value(QStringLiteral("Vorname")).toString();
    a.BisNachname = bis.value(QStringLiteral("Nachname")).toString();
    a.BisVorname = bis.value(QStringLiteral("Vorname")).toString();
    for (std::size_t i = 0; i < 3; ++i) {
        a.Gruppe[i] = cbGruppe[i]->isChecked();
        // Typed bounds are brought to upper case and cut to 20 characters: "Nord-West" becomes
        // "NORD-WEST", and of 25 characters the last 5 are dropped. Blanks are not trimmed.
        a.GruppeVon[i] = edGruppeVon[i]->currentText().toUpper().left(20);
        a.GruppeBis[i] = edGruppeBis[i]->currentText().toUpper().left(20);
    }
    // An empty sort list has index -1, which is turned into the first sort order.
    a.Sortierung = std::max(0, cbSortierung->currentIndex());
    a.ZeilenProSeite = edAnzZeilenProSeite->value();
    a.SeitenInfo = edSeitenInfo->value();
    a.Lokal = m_lokal;
    a.Speichermodus = m_speichermodus;
    // Without a tenant these lead times and intervals keep the defaults of the structure, and the
    // tenant number above is 0.
    if (Mandant) {
        a.VorlaufKartenablauf = Mandant->Rec.VorlaufKartenablauf;
        a.VorlaufNeukalibrierung = Mandant->Rec.VorlaufNeukalibrierung;
        a.IntervalFE = Mandant->Rec.IntervalFE;
        a.IntervalFK = Mandant->Rec.IntervalFK;
    }
    // Read once per snapshot, so one and the same moment holds for everything that is judged by
    // this selection.
    a.Jetzt = Now();
    // ReplaceACL stays empty unless access rights are active, so it has to be tested before a
    // call.
    if (ACL && ACL->IstAktiv()) {
        const int benutzer = RecBenutzer.ID;
        THvbConnection *c = m_connection;
        const int mandant = a.Mandant;
        // Captures copies instead of the window, because the function travels in the returned
        // structure and can be called after this method has ended. The connection is held as a
        // plain pointer and must outlive it.
        a.ReplaceACL = [benutzer, c, mandant](const QString &sql, const QString &alias, int typ,
                                              int gruppe, int recht) {
            // The tree the main window loaded with the user's rights; a window of another
            // tenant (or one opened without the main window) loads it for its tenant once.
            tuStrukturBaum *baum = GetStrukturBaum();
            if (baum->Mandant() != mandant) {
                baum->SetConnection(c);
                baum->LadeStruktur(mandant);
            }
            return baum->ReplaceACL(sql, alias, typ, benutzer, gruppe, recht);
        };
    }
    return a;
}

// Lets the user pick a record in another window and then selects the matching entry in the list
// for the tag: 1 the lower bound, 2 the upper, otherwise the search entry. Cancelling or a read
// error leaves the list as it was.
void TfoArchivUebersicht::sbAuswahlClick(int tag)
{
    QComboBox *ziel = tag == 1 ? cbVon : tag == 2 ? cbBis : cbSuchen;
    // Vehicles are located by their registration, cards by surname and first name.
    QVariantMap gesucht;
    if (m_bereich == 0) {
        tuFahrzeuge fahrzeug(m_connection);
        if (PickRow(*this, QStringLiteral("foFahrzeugUebersicht"), fahrzeug) <= 0 ||
            fahrzeug.GetFehlercode() != 0)
            return;
        gesucht.insert(QStringLiteral("RegNr"), fahrzeug.Rec.RegNr.trimmed());
    } else {
        WindowPreset preset;
        preset.Mode = 1; // driver cards
        tuKarten karte(m_connection);
        if (PickRow(*this, QStringLiteral("foKartenUebersicht"), karte, preset) <= 0 ||
            karte.GetFehlercode() != 0)
            return;
        gesucht.insert(QStringLiteral("Nachname"), karte.Rec.Nachname.trimmed());
        gesucht.insert(QStringLiteral("Vorname"), karte.Rec.Vorname.trimmed());
    }
    // An entry matches when all wanted keys are equal after trimming. "Meier, Anna" passes over
    // "Meier, Bernd", whose first name differs. The first match wins, and without a match the
    // current entry stays.
    for (int i = 0; i < ziel->count(); ++i) {
        const QVariantMap e = ziel->itemData(i).toMap();
        bool gleich = true;
        for (auto it = gesucht.cbegin(); it != gesucht.cend() && gleich; ++it)
            gleich = e.value(it.key()).toString().trimmed() == it.value().toString();
        if (gleich) {
            ziel->setCurrentIndex(i);
            break;
        }
    }
    // The search entry picks a row within what is shown and does not alter what is loaded, so it
    // asks for no reload.
    if (tag != 3)
        SetzeNeuLaden();
}

// Fills the three record lists from one query and the group bounds from the columns Gruppe1 to
// Gruppe3 of the same table. Clearing and filling moves indexes and texts, which marks a reload
// through their signals. Without a connection the record lists end up empty.
void TfoArchivUebersicht::FuelleAuswahllisten()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool fahrzeug = m_bereich == 0;
    for (QComboBox *c : {cbVon, cbBis, cbSuchen})
        c->clear();
    if (m_connection) {
        THvbQuery q;
        q.SetConnection(m_connection);
        QString sql = ArchivUebersicht::AuswahllisteSQL(!fahrzeug, m_connection->dialect());
        TUebersichtAuswahl a = Auswahl();
        if (a.ReplaceACL)
            sql = fahrzeug ? a.ReplaceACL(sql, QStringLiteral("FAHRZEUGE"), 3, 110, 10)
                           : a.ReplaceACL(sql, QStringLiteral("KARTEN"), 4, 120, 10);
        // Placeholders still in the statement would make it invalid SQL. They are removed after
        // ReplaceACL, which must get the statement with them in place.
        sql.replace(QStringLiteral("{FROMACL}"), QString());
        sql.replace(QStringLiteral("{WHEREACL}"), QString());
        q.SetSQL(sql);
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(a.Mandant);
        if (q.Open()) {
            for (; !q.Eof(); q.Next()) {
                QVariantMap e;
                e.insert(QStringLiteral("ID"), q.FieldByName(QStringLiteral("ID")).AsInteger());
                QString text;
                if (fahrzeug) {
                    const QString regNr = q.FieldByName(QStringLiteral("RegNr")).AsString();
                    // Records with a blank registration are left out of the lists. The continue
                    // still moves on, since q.Next() stands in the loop header.
                    if (regNr.trimmed().isEmpty())
                        continue;
                    e.insert(QStringLiteral("RegNr"), regNr);
                    e.insert(QStringLiteral("VIN"),
                             q.FieldByName(QStringLiteral("VIN")).AsString());
                    e.insert(QStringLiteral("RegLand"),
                             q.FieldByName(QStringLiteral("RegLand")).AsInteger());
                    text = regNr + QLatin1Char(' ') + e.value(QStringLiteral("VIN")).toString() +
                           QLatin1Char(' ') +
                           GetNationText(e.value(QStringLiteral("RegLand")).toInt());
                } else {
                    const QString name = q.FieldByName(QStringLiteral("Nachname")).AsString();
                    if (name.trimmed().isEmpty())
                        continue;
                    e.insert(QStringLiteral("Nachname"), name);
                    e.insert(QStringLiteral("Vorname"),
                             q.FieldByName(QStringLiteral("Vorname")).AsString());
                    text = name + QLatin1Char(' ') + e.value(QStringLiteral("Vorname")).toString();
                }
                // The lists must stay alike entry by entry, because sbVonBis copies an index from
                // one to the other.
                for (QComboBox *c : {cbVon, cbBis, cbSuchen})
                    c->addItem(text, e);
            }
        }
        const QString tabelle = fahrzeug ? QStringLiteral("FAHRZEUGE") : QStringLiteral("KARTEN");
        for (std::size_t i = 0; i < 3; ++i) {
            QStringList werte;
            FillComboAusTabelle(werte, QStringLiteral("Gruppe%1").arg(i + 1), tabelle, a.Mandant,
                                m_connection);
            for (QComboBox *c : {edGruppeVon[i], edGruppeBis[i]}) {
                c->clear();
                c->addItems(werte);
            }
        }
    }
    // The default range covers everything: with 12 entries it runs from index 0 to 11. With none,
    // both indexes are -1, meaning no entry.
    cbVon->setCurrentIndex(cbVon->count() > 0 ? 0 : -1);
    cbBis->setCurrentIndex(cbBis->count() - 1);
    cbSuchen->setCurrentIndex(-1);
    QApplication::restoreOverrideCursor();
}

// Empties the display for the month in the edit field: grid, model and page tabs together, so no
// tab is left that points to a page of the old selection.
void TfoArchivUebersicht::Zuruecksetzen()
{
    m_gitter->SetMonat(edMonatJahr->Value());
    m_gitter->Zuruecksetzen(true);
    m_model->Neu();
    while (tcSeiten->count() > 0)
        tcSeiten->removeTab(0);
}

// Brings the window into its state before the first display. m_neuLaden is set so that the next
// DatenAnzeigen reads the master records, and the search controls stay locked until that display
// has shown something.
void TfoArchivUebersicht::Vorbereiten()
{
    m_neuLaden = true;
    m_anzeigeStart = Now();
    SetStatusText(QString(), 2);
    SetStatusText(QString(), 3);
    // The second flag is true from user level 5000 up; level 4999 still gives false. The third is
    // true in all areas.
    m_menue->Sichtbarkeit(m_bereich == 0, RecBenutzer.Stufe >= 5000, true);
    readSettings();
    FuelleAuswahllisten();
    Zuruecksetzen();
    for (QPushButton *b : {sbErste, sbZurueck, sbVor, sbLetzte})
        b->setEnabled(false);
    paStatus->hide();
    pbFortschritt->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{cbSuchen, sbAuswahlSuchen, sbSuchen})
        w->setEnabled(false);
    // Sets the state directly, as the toggled handler does not run when the box keeps its state.
    for (QWidget *w : std::initializer_list<QWidget *>{cbVon, cbBis, sbVon, sbBis, sbVonBis})
        w->setEnabled(cbAuswahl->isChecked());
    m_kopien.SetBenutzer(RecBenutzer.Benutzer);
}

// Prepares first and then runs the window; the result of Execute goes back to the caller.
int TfoArchivUebersicht::Aktualisieren()
{
    Vorbereiten();
    return Execute();
}

void TfoArchivUebersicht::FormShow()
{
    // The flag spans the base call, during which the stored settings come back, and tells the sort
    // handler that no user is choosing.
    m_wiederherstellen = true;
    TfoVANCustomSub::FormShow();
    m_wiederherstellen = false;
    m_gezeigt = Now();
    // Restoring can leave a bound without an entry. Each such bound then falls back to its end of
    // the list, which gives the full range again.
    if (cbVon->currentIndex() < 0 && cbVon->count() > 0)
        cbVon->setCurrentIndex(0);
    if (cbBis->currentIndex() < 0)
        cbBis->setCurrentIndex(cbBis->count() - 1);
    // The search list is among the stored controls, but the window is to open without a search
    // entry.
    cbSuchen->setCurrentIndex(-1);
}

// Clears up m_kopien, the object loadDays lends to the loader, each time the window closes.
void TfoArchivUebersicht::FormClose()
{
    m_kopien.Aufraeumen();
    TfoVANCustomSub::FormClose();
}

// Old errors are cleared first, as the result depends on whether any error is listed at the end.
// The rules themselves work on the snapshot and name the control at fault as text.
bool TfoArchivUebersicht::CheckPlausibilitaet()
{
    ClearFehler();
    for (const ArchivUebersicht::TFehler &f : ArchivUebersicht::check(Auswahl()))
        AddFehler(f.Text, findChild<QWidget *>(f.Control));
    return KeineFehler();
}

// Marks the shown data as out of date without dropping rows or loading any.
void TfoArchivUebersicht::Ausgrauen()
{
    m_gitter->Ausgrauen();
    m_model->Neu();
}

// Last step of a display: reads the day data for the rows already in m_gitter, then updates model,
// status and column widths. It must run after the rows are in place and marked.
void TfoArchivUebersicht::loadDays()
{
    m_lader->Kopien = &m_kopien;
    m_lader->Fortschritt = progress();
    // A load that returns false without an error text is not reported; the display then goes on
    // with what the grid holds.
    if (!m_lader->LadeTagesdaten(*m_gitter) && !m_lader->Fehler.isEmpty())
        AddFehler(m_lader->Fehler);
    if (m_lader->SDateienGefunden && m_bereich == 0)
        paFE_SDateien->show();
    m_model->Neu();
    // Measured from m_anzeigeStart and not from the start of this method, so in DatenAnzeigen and
    // showPage the reading of the rows is included.
    showDuration(m_anzeigeStart);
    SetStatusText(QString::number(m_gitter->Zeilen.size()), 3);
    sgArchiv->setColumnWidth(
        0, sgArchiv->fontMetrics().horizontalAdvance(QString(25, QLatin1Char('M'))));
    // Column 1 takes no room but remains in the model. DatenAnzeigen, showPage and search put the
    // current cell there, so a row can be current without a day being chosen.
    sgArchiv->setColumnWidth(1, 0);
    // 16 pixels, or what the day numbers of the header need in the grid's font.
    const int tagbreite = ArchivTagGrid::DayColumnWidth(*sgArchiv, 16);
    for (int c = 2; c < m_gitter->Spalten(); ++c)
        sgArchiv->setColumnWidth(c, tagbreite);
}

// Shows the selection, or with m_neuLaden off just refills it, for example after a change of
// month. The result is true only if the master records were read without error and there is
// something to show; search stops on false.
bool TfoArchivUebersicht::DatenAnzeigen()
{
    if (!CheckPlausibilitaet())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Locked while the load runs, so that these buttons can neither start a second display or a
    // search nor close the window. The search controls are enabled again below according to the
    // result.
    for (QWidget *w :
         std::initializer_list<QWidget *>{bbAnzeigen, bbClose, cbSuchen, sbAuswahlSuchen, sbSuchen})
        w->setEnabled(false);
    m_anzeigeStart = Now();
    SetStatusText(QString(), 2);
    SetStatusText(QString(), 3);
    paStatus->show();
    pbFortschritt->show();
    m_gitter->SetMonat(edMonatJahr->Value());
    bool ok = true;
    if (m_neuLaden) {
        while (tcSeiten->count() > 0)
            tcSeiten->removeTab(0);
        ok = m_lader->LadeStammsaetze(Auswahl(), *m_gitter);
        if (!ok)
            AddFehler(m_lader->Fehler);
        m_neuLaden = false;
        // The first tab added becomes current and would report it, which could start a page load
        // in the middle of this one.
        const QSignalBlocker sperre(tcSeiten);
        for (const QString &t : std::as_const(m_lader->TabCaptions))
            tcSeiten->addTab(t);
    } else if (m_lader->AktuelleSeite >= 0) {
        // Puts the same page into the grid again, now for the month set above; the master records
        // are not queried by LadeStammsaetze here.
        m_lader->showPage(m_lader->AktuelleSeite, *m_gitter);
    } else {
        // Without pages the master records are not read again, and the steps below go on with the
        // rows the grid still has.
        m_gitter->Zuruecksetzen(false);
    }
    m_lader->MarkiereTermine(*m_gitter);
    loadDays();
    bool gezeigt = false;
    if (tcSeiten->count() == 0) {
        // Without tabs the last row decides: if it has a name there is a result, while an empty
        // grid or an unnamed last row counts as nothing found.
        if (!m_gitter->Zeilen.empty() && !m_gitter->Zeilen.back().Name.isEmpty()) {
            gezeigt = true;
        } else {
            // Errors gathered so far give way to message 111, which then stands alone.
            ClearFehler();
            AddFehler(MessageText(111));
        }
        for (QPushButton *b : {sbErste, sbZurueck, sbVor, sbLetzte})
            b->setEnabled(false);
    } else {
        gezeigt = true;
        // A display ends on the first page. If page 3 was current, the tab is moved with its
        // signals blocked, so page 0 has to be loaded by the direct call.
        if (tcSeiten->currentIndex() != 0) {
            const QSignalBlocker sperre(tcSeiten);
            tcSeiten->setCurrentIndex(0);
            showPage(0);
        }
        SeitenKnoepfe();
    }
    cbSuchen->setEnabled(gezeigt);
    sbAuswahlSuchen->setEnabled(gezeigt);
    sbSuchen->setEnabled(gezeigt && cbSuchen->currentIndex() >= 0);
    // Row 1 is the first data row and exists only if the grid has rows.
    if (!m_gitter->Zeilen.empty())
        sgArchiv->setCurrentIndex(m_model->index(1, 1));
    paStatus->hide();
    pbFortschritt->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{bbAnzeigen, bbClose})
        w->setEnabled(true);
    QApplication::restoreOverrideCursor();
    return ok && gezeigt;
}

// Back needs a page before the current one, forward a page after it. With 3 pages, index 0 allows
// forward only, index 1 both and index 2 back only; with fewer than two pages all four are off.
void TfoArchivUebersicht::SeitenKnoepfe()
{
    const int n = tcSeiten->count();
    const int i = tcSeiten->currentIndex();
    sbErste->setEnabled(n >= 2 && i > 0);
    sbZurueck->setEnabled(n >= 2 && i > 0);
    sbVor->setEnabled(n >= 2 && i < n - 1);
    sbLetzte->setEnabled(n >= 2 && i < n - 1);
}

// Loads a page into the grid, called by the tab handler, by search and by DatenAnzeigen. If the
// loader refuses the page, grid, tabs and buttons stay as they are.
void TfoArchivUebersicht::showPage(int seite)
{
    m_anzeigeStart = Now();
    if (!m_lader->showPage(seite, *m_gitter))
        return;
    m_lader->MarkiereTermine(*m_gitter);
    loadDays();
    if (tcSeiten->currentIndex() != seite) {
        // When the call did not come from the tab bar, the tab is moved afterwards. Blocking the
        // signal keeps that from asking for the page again.
        const QSignalBlocker sperre(tcSeiten);
        tcSeiten->setCurrentIndex(seite);
    }
    SeitenKnoepfe();
    sgArchiv->setCurrentIndex(m_model->index(1, 1));
}

// Finds the chosen entry in up to four steps: test it against the range, load if needed, turn to
// its page, select its row. Each step relies on the one before, and an error ends the search with
// false.
bool TfoArchivUebersicht::search()
{
    if (cbSuchen->currentIndex() < 0)
        return false;
    const bool fahrzeug = m_bereich == 0;
    const QVariantMap ziel = Eintrag(cbSuchen);
    ClearFehler();
    if (cbAuswahl->isChecked()) {
        const TUebersichtAuswahl a = Auswahl();
        bool ausserhalb;
        if (fahrzeug) {
            // Plain text comparison, character by character: in the range "B-10" to "B-50" the
            // entry "B-7" lies outside, because "7" sorts after "5".
            const QString r = ziel.value(QStringLiteral("RegNr")).toString();
            ausserhalb = r < a.VonRegNr || r > a.BisRegNr;
        } else {
            // Surname and first name are joined into one key on both sides, so the first name
            // decides when surnames are equal.
            const QString k = GetNamensSchluessel(ziel.value(QStringLiteral("Nachname")).toString(),
                                                  ziel.value(QStringLiteral("Vorname")).toString());
            ausserhalb = k < GetNamensSchluessel(a.VonNachname, a.VonVorname) ||
                         k > GetNamensSchluessel(a.BisNachname, a.BisVorname);
        }
        if (ausserhalb) {
            if (ShowUserMessage(TranslateText(QStringLiteral(
                                    "Suchbegriff nicht im gewählten Bereich !\n\nSoll in allen "
                                    "Daten gesucht werden ?")),
                                mtConfirmation, {mbYes, mbNo}) == mrYes) {
                // Dropping the range marks a reload, so the display further down reads all records
                // before the entry is looked for.
                cbAuswahl->setChecked(false);
                SetzeNeuLaden();
            } else {
                AddFehler(MessageText(357), cbSuchen);
            }
        }
    }
    if (!KeineFehler())
        return false;
    // Loads only if the selection has changed since the last display; otherwise the pages at hand
    // are searched.
    if (m_neuLaden && !DatenAnzeigen())
        return false;
    const int id = ziel.value(QStringLiteral("ID")).toInt();
    if (tcSeiten->count() > 0) {
        // The page is found by record ID, and a negative result means that no page holds it.
        // Without tabs everything is in the grid already and this step is skipped.
        const int seite = m_lader->SeiteVonID(id);
        if (seite < 0) {
            AddFehler(MessageText(357), cbSuchen);
            return false;
        }
        if (seite != m_lader->AktuelleSeite)
            showPage(seite);
    }
    // The row is looked up by display name within the grid alone, so the right page must be in the
    // grid before this.
    const int zeile = TArchivUebersichtLader::findRow(*m_gitter, Anzeige(ziel, fahrzeug));
    if (zeile < 0) {
        AddFehler(MessageText(357), cbSuchen);
        return false;
    }
    // One is added for the header row: data row 0 is grid row 1.
    sgArchiv->selectRow(zeile + 1);
    sgArchiv->setCurrentIndex(m_model->index(zeile + 1, 1));
    // Without pages the list can be long, so the row found is brought to the top of the view.
    if (tcSeiten->count() == 0)
        sgArchiv->scrollTo(m_model->index(zeile + 1, 0), QAbstractItemView::PositionAtTop);
    return true;
}

// Fills the detail labels for a grid cell. The header row, the first two columns and positions
// outside the grid clear them instead.
void TfoArchivUebersicht::showDetails(int zeile, int spalte)
{
    const int daten = zeile - 1;
    if (daten < 0 || daten >= int(m_gitter->Zeilen.size()) || spalte < 2 ||
        spalte >= m_gitter->Spalten()) {
        clearDayDetails();
        return;
    }
    // Zellen is indexed by grid column and not by day number, so no 2 is subtracted here.
    const TArchivZelle &z = m_gitter->Zeilen[std::size_t(daten)].Zellen[std::size_t(spalte)];
    showDayDetails(z.Tag.get(), m_gitter->DatumVonSpalte(spalte), z.Text,
                   !z.Tag || z.Tag->AnzahlDateien == 0);
}

// Fills the menu for any cell, but returns true only if the cell has a day object. For the header,
// the name column and places outside, the menu gets no day and the date 0.
bool TfoArchivUebersicht::prepareMenu(int zeile, int spalte)
{
    const int daten = zeile - 1;
    const bool tageszelle = daten >= 0 && daten < int(m_gitter->Zeilen.size()) && spalte >= 2 &&
                            spalte < m_gitter->Spalten();
    const TObjTag *tag =
        tageszelle ? m_gitter->Zeilen[std::size_t(daten)].Zellen[std::size_t(spalte)].Tag.get()
                   : nullptr;
    const double datum = tageszelle ? m_gitter->DatumVonSpalte(spalte) : 0;
    // The date is captured by value, since the function may be called after this method has
    // returned.
    fillDayMenu(tageszelle, tag, [datum] { return datum; });
    return tag != nullptr;
}

// Describes the current cell for the day actions. It gives false for the header row, for a row
// without a master record and for a column without a date.
bool TfoArchivUebersicht::currentDay(DayCell &cell) const
{
    const QModelIndex i = sgArchiv->currentIndex();
    const int daten = i.isValid() ? i.row() - 1 : -1;
    if (daten < 0 || daten >= int(m_gitter->Zeilen.size()) ||
        !m_gitter->Zeilen[std::size_t(daten)].Satz)
        return false;
    // This test also guards the access to Zellen below: a column without a date gives 0 or less
    // and ends the method first.
    const double datum = m_gitter->DatumVonSpalte(i.column());
    if (datum <= 0)
        return false;
    const TUebersichtZeile &zeile = m_gitter->Zeilen[std::size_t(daten)];
    cell.ID = zeile.Satz->ID;
    cell.Schluessel = zeile.Satz->Schluessel;
    cell.Datum = datum;
    // The day object still belongs to the grid, so the pointer must not be kept beyond the next
    // refill. It can be null although the method returns true, when the day has no object.
    cell.Tag = zeile.Zellen[std::size_t(i.column())].Tag.get();
    return true;
}

// The base class does the loading; this override only frames it with two debug entries.
void TfoArchivUebersicht::LadeDatei(int herkunft, const QString &pfad)
{
    Debug(QStringLiteral("procedure TfoArchivUebersicht.LadeDatei"), 0);
    ArchiveDayWindow::LadeDatei(herkunft, pfad);
    Debug(QStringLiteral("procedure TfoArchivUebersicht.LadeDatei"), 2);
}

// Opens the calendar of the row that was double-clicked. The header and rows without a master
// record are ignored.
void TfoArchivUebersicht::openCalendar(int zeile, int spalte)
{
    const int daten = zeile - 1;
    if (daten < 0 || daten >= int(m_gitter->Zeilen.size()) ||
        !m_gitter->Zeilen[std::size_t(daten)].Satz)
        return;
    // Only a reference into the grid. The fields are copied into d before the calendar opens, as a
    // later refresh can replace the rows.
    const TObjStammsatz &s = *m_gitter->Zeilen[std::size_t(daten)].Satz;
    TRecAnzeigedaten d;
    // Vehicles ask for the single record type 100, cards for the range 200 to 300.
    d.VonSatzart = m_bereich == 0 ? 100 : 200;
    d.BisSatzart = m_bereich == 0 ? 100 : 300;
    d.ID = s.ID;
    // Cards pass their area number on, so area 2 gives 2, while vehicles pass -1.
    d.Art = m_bereich == 0 ? -1 : m_bereich;
    d.Schluessel = s.Schluessel;
    d.Bezeichnung = s.Bezeichnung;
    d.LetzteAktivitaet = s.LetzteAktivitaet;
    d.TerminDatum = s.TerminDatum;
    d.ArchivFaellig = s.ArchivFaellig;
    // A double-click on the name column has no date, so the calendar then opens at the month of
    // the grid.
    double datum = m_gitter->DatumVonSpalte(spalte);
    if (datum <= 0)
        datum = m_gitter->Monat();
    TfoShowArchiv fenster(session(), this, m_connection, m_inputs);
    fenster.LoadFormState(true);
    fenster.SetAnzeigedaten(d);
    fenster.SetDatum(datum);
    // The grid is read again only if the calendar reports changed data.
    if (fenster.GeaenderteDaten())
        Auffrischen();
}

void TfoArchivUebersicht::reloadAfterChange()
{
    Auffrischen();
}

// Rereads what is shown after a change and, unlike DatenAnzeigen, stays on the current page. If a
// reload is pending anyway, the full display takes over.
void TfoArchivUebersicht::Auffrischen()
{
    if (m_neuLaden) {
        DatenAnzeigen();
        return;
    }
    if (m_lader->AktuelleSeite >= 0)
        m_lader->showPage(m_lader->AktuelleSeite, *m_gitter);
    else
        m_gitter->Zuruecksetzen(false);
    // Marked again before the days are read, in the same order as in DatenAnzeigen and showPage,
    // because the rows have just been refilled or reset.
    m_lader->MarkiereTermine(*m_gitter);
    loadDays();
}
