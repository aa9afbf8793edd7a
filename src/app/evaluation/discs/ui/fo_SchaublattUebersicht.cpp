#include "fo_SchaublattUebersicht.h"

#include "C0201C.h"
#include "C2000C_paint.h"
#include "ThreadProgressBar.h"
#include "activity_gathering.h"
#include "c1030c.h"
#include "driver_selection_lists.h"
#include "fo_AZPruefungFahrer.h"
#include "fo_AZPruefungFahrer_logic.h"
#include "fo_AbsDatenExport.h"
#include "fo_Drucken.h"
#include "fr_SchaublattUebersicht.h"
#include "fr_ShowZeitdisposition.h"
#include "sectiondateedit.h"
#include "settings_file.h"
#include "status_panel.h"
#include "tu_Benutzer.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "un_Zeitdispo.h"
#include "un_azk.h"
#include "window_registry.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr TDateTime OneMs = 1.0 / 86400000.0;

QDate ToDate(TDateTime value)
{
    return QDate::fromJulianDay(std::int64_t(std::floor(value)) + 2415019);
}

TDateTime FromDate(const QDate &date)
{
    return double(date.toJulianDay() - 2415019);
}

TDateTime FromTime(const QTime &time)
{
    return (time.hour() * 60 + time.minute()) / 1440.0;
}

QTime ToTime(TDateTime value)
{
    const int minutes = int(std::llround((value - std::floor(value)) * 1440.0)) % 1440;
    return QTime(minutes / 60, minutes % 60);
}

/**
 * One line of a group of the disposition help page: its caption (a fixed text, or a label of
 * its own when captionName is set), a gauge, the value label and the warning symbol beside it.
 * A line without a value is a heading over the lines below it.
 */
struct DispoZeile
{
    const char *gruppe;
    const char *caption;
    const char *name;
    const char *gauge = nullptr;
    const char *symbol = nullptr;
    const char *captionName = nullptr;
};

const DispoZeile DispoZeilen[] = {
    {"Tagesruhezeit", "Letzte Ruhezeit von", "laDispoTagLtzRuhezeitVon"},
    {"Tagesruhezeit", "bis", "laDispoTagLtzRuhezeitBis"},
    {"Tagesruhezeit", "", "laDispoTagLtzRuhezeitDauer"},
    {"Tagesruhezeit", "Beginn der nächsten Ruhezeit nach 24-Stunden-Zeitraum", nullptr},
    {"Tagesruhezeit", "", "laDispoTagRuhezeit11", nullptr, nullptr, "laDispoTagRuhezeit11Bez"},
    {"Tagesruhezeit", "Disponierbare Arbeitszeit", "laDispoTagRuhezeit11DiffAZ", nullptr,
     "imDispoTagRuhezeit11ErrAZ"},
    {"Tagesruhezeit", "", "laDispoTagRuhezeit9", nullptr, nullptr, "laDispoTagRuhezeit9Bez"},
    {"Tagesruhezeit", "Disponierbare Arbeitszeit", "laDispoTagRuhezeit9DiffAZ", nullptr,
     "imDispoTagRuhezeit9ErrAZ"},
    {"Tagesruhezeit", "", "laDispoTagRuhezeit12", nullptr, nullptr, "laDispoTagRuhezeit12Bez"},
    {"Tagesruhezeit", "Disponierbare Arbeitszeit", "laDispoTagRuhezeit12DiffAZ", nullptr,
     "imDispoTagRuhezeit12ErrAZ"},
    {"Tagesruhezeit", "Ruhezeitverkürzung max. 3x wöchentlich:", "laDispoTagAnzRZ"},
    {"Tagesruhezeit", "Ruhezeitblock von mind. 3 Stunden am:", "laDispoTagRuhezeit3", nullptr,
     nullptr, "laDispoTagRuhezeit3Txt"},
    {"Tageslenkzeit", "Ist", "laDispoTagIstLZ"},
    {"Tageslenkzeit", "9 Std.", "laDispoTagProzentLZ9", "gaDispoTagSollLZ9"},
    {"Tageslenkzeit", "Disponierbare Lenkzeit", "laDispoTagDiffLZ9", nullptr, "imDispoTagErrLZ9"},
    {"Tageslenkzeit", "10 Std.", "laDispoTagProzentLZ10", "gaDispoTagSollLZ10", nullptr,
     "laSollLZ10"},
    {"Tageslenkzeit", "Disponierbare Lenkzeit", "laDispoTagDiffLZ10", nullptr, "imDispoTagErrLZ10"},
    {"Tageslenkzeit", "Lenkzeitverlängerung max.2x wöchentlich:", "laDispoTagAnzLZ"},
    {"Tageslenkzeit", "Letzte Lenkzeit nach regulärer Fahrzeitunterbrechung",
     "laDispoTagSollLZ4_5"},
    {"Tageslenkzeit", "4:30 Std.", "laDispoTagProzentLZ4_5", "gaDispoTagSollLZ4_5"},
    {"Tageslenkzeit", "Disponierbare Lenkzeit", "laDispoTagDiffLZ4_5", nullptr,
     "imDispoTagErrLZ4_5"},
    {"Tagesarbeitszeit", "Ist", "laDispoTagIstAZ"},
    {"Tagesarbeitszeit", "8 Std.", "laDispoTagProzentAZ8", "gaDispoTagSollAZ8"},
    {"Tagesarbeitszeit", "Disponierbare Arbeitszeit", "laDispoTagDiffAZ8", nullptr,
     "imDispoTagErrAZ8"},
    {"Tagesarbeitszeit", "10 Std.", "laDispoTagProzentAZ10", "gaDispoTagSollAZ10"},
    {"Tagesarbeitszeit", "Disponierbare Arbeitszeit", "laDispoTagDiffAZ10", nullptr,
     "imDispoTagErrAZ10"},
    {"Wochenruhezeit", "Letzte Ruhezeit 24 Std.", "laDispoWocheLtzRuhezeit24Von"},
    {"Wochenruhezeit", "bis", "laDispoWocheLtzRuhezeit24Bis"},
    {"Wochenruhezeit", "", "laDispoWocheLtzRuhezeit24Dauer"},
    {"Wochenruhezeit", "Letzte Ruhezeit 45 Std.", "laDispoWocheLtzRuhezeit45Von"},
    {"Wochenruhezeit", "bis", "laDispoWocheLtzRuhezeit45Bis"},
    {"Wochenruhezeit", "", "laDispoWocheLtzRuhezeit45Dauer"},
    {"Wochenruhezeit", "Nächste Ruhezeit-Dauer mindestens", "laDispoWocheRuhezeit24"},
    {"Wochenruhezeit", "", "laDispoWocheRuhezeit45"},
    {"Wochenruhezeit", "Beginn der nächsten Ruhezeit nach 144 Stunden am", "laDispoWocheRuhezeit"},
    {"Wochenruhezeit", "Disponierbare Arbeitszeit", "laDispoWocheRuhezeitDiff", nullptr,
     "imDispoWocheRuhezeitErr"},
    {"Wochenlenkzeit", "Ist", "laDispoWocheIstLZ"},
    {"Wochenlenkzeit", "Vorwoche", "laDispoVorwocheIstLZ"},
    {"Wochenlenkzeit", "56 Std.", "laDispoWocheProzentLZ56", "gaDispoWocheSollLZ56"},
    {"Wochenlenkzeit", "Disponierbare Lenkzeit", "laDispoWocheDiffLZ56", nullptr,
     "imDispoWocheErrLZ56"},
    {"Wochenlenkzeit", "90 Std. (Doppelwoche)", "laDispoWocheProzentLZ90", "gaDispoWocheSollLZ90"},
    {"Wochenlenkzeit", "Disponierbare Lenkzeit", "laDispoWocheDiffLZ90", nullptr,
     "imDispoWocheErrLZ90"},
    {"Wochenarbeitszeit", "Ist", "laDispoWocheIstAZ"},
    {"Wochenarbeitszeit", "48 Std.", "laDispoWocheProzentAZ48", "gaDispoWocheSollAZ48"},
    {"Wochenarbeitszeit", "Disponierbare Arbeitszeit", "laDispoWocheDiffAZ48", nullptr,
     "imDispoWocheErrAZ48"},
    {"Wochenarbeitszeit", "60 Std.", "laDispoWocheProzentAZ60", "gaDispoWocheSollAZ60"},
    {"Wochenarbeitszeit", "Disponierbare Arbeitszeit", "laDispoWocheDiffAZ60", nullptr,
     "imDispoWocheErrAZ60"},
};

/** The gauges of the page, each with the value and maximum it takes from a computation. */
struct DispoGaugeWert
{
    const char *name;
    GaugeValues DispositionHelpValues::*werte;
};

const DispoGaugeWert DispoGauges[] = {
    {"gaDispoTagSollLZ9", &DispositionHelpValues::LZ9},
    {"gaDispoTagSollLZ10", &DispositionHelpValues::LZ10},
    {"gaDispoTagSollLZ4_5", &DispositionHelpValues::LZ4_5},
    {"gaDispoTagSollAZ8", &DispositionHelpValues::AZ8},
    {"gaDispoTagSollAZ10", &DispositionHelpValues::AZ10},
    {"gaDispoWocheSollLZ56", &DispositionHelpValues::LZ56},
    {"gaDispoWocheSollLZ90", &DispositionHelpValues::LZ90},
    {"gaDispoWocheSollAZ48", &DispositionHelpValues::AZ48},
    {"gaDispoWocheSollAZ60", &DispositionHelpValues::AZ60},
};

/**
 * The activity symbols of the activity grid, named as the window's hidden images: codes 0 to 7
 * drawn from the time bar's symbols, and the symbol of times entered by hand.
 */
struct ZeilenSymbole
{
    QImage imPause = Symbol(0), imBereitschaft = Symbol(1), imArbeitszeit = Symbol(2),
           imLenkzeit = Symbol(3), imUnbekannteZeit = Symbol(4),
           imSpezBedingungZugFaehre = Symbol(5), imSpezBedingungOutOfScopeStart = Symbol(6),
           imSpezBedingungOutOfScopeEnd = Symbol(7), imEventManuell = Symbol(8);

    /** The symbol of an activity code: 0 to 3 the activity, 5 to 14 by hand, else unknown. */
    const QImage &Taetigkeit(int code) const
    {
        const QImage *symbole[] = {&imPause, &imBereitschaft, &imArbeitszeit, &imLenkzeit};
        if (code >= 0 && code <= 3)
            return *symbole[code];
        return code >= 5 && code <= 14 ? imEventManuell : imUnbekannteZeit;
    }

private:
    static QImage Symbol(int code) { return DrawActivitySymbol(code, QSize(16, 16)); }
};

/** A gauge drawn navy on white without text, or silver on the button face when it is off. */
void GaugeFarbe(QProgressBar *gauge, bool aktiv)
{
    gauge->setStyleSheet(aktiv ? QStringLiteral("QProgressBar { background: white; border: 1px "
                                                "solid gray; } QProgressBar::chunk { "
                                                "background: navy; }")
                               : QStringLiteral("QProgressBar { background: palette(button); "
                                                "border: 1px solid gray; } QProgressBar::chunk "
                                                "{ background: silver; }"));
}

/** A gauge without text, navy, with its range in minutes. */
QProgressBar *NeueGauge(QWidget *parent, const QString &name)
{
    auto *gauge = new QProgressBar(parent);
    gauge->setObjectName(name);
    gauge->setTextVisible(false);
    gauge->setFixedSize(120, 14);
    gauge->setRange(0, 1);
    gauge->setValue(0);
    GaugeFarbe(gauge, true);
    return gauge;
}

/** Sets a gauge's maximum and progress (minutes); the bar stays full above its maximum. */
void SetzeGauge(QProgressBar *gauge, int progress, int maximum)
{
    if (!gauge)
        return;
    // A range of 0 to 0 would draw the busy indicator: an empty bar instead.
    gauge->setRange(0, std::max(maximum, 1));
    gauge->setValue(std::clamp(maximum > 0 ? progress : 0, 0, std::max(maximum, 1)));
}

} // namespace

TfoSchaublattUebersicht::TfoSchaublattUebersicht(const WindowSession &session,
                                                 THvbConnection *connection,
                                                 bool automatischerStart, QWidget *parent)
    : TfoVANCustomSub(session, parent), m_connection(connection), m_autoStart(automatischerStart)
{
    setObjectName(QStringLiteral("foSchaublattUebersicht"));
    setWindowTitle(tr("DRO|VANA Disposition [04044]"));
    setMinimumSize(1024, 768);
    Deutsch = GetLanguageCode().trimmed().isEmpty();
    // The default activity colours: black, blue, grey, red, lime.
    Farben = {qRgb(0, 0, 0), qRgb(0, 0, 255), qRgb(128, 128, 128), qRgb(255, 0, 0),
              qRgb(0, 255, 0)};
    buildLayout();
}

TfoSchaublattUebersicht::~TfoSchaublattUebersicht()
{
    stoppeAnimation();
    removeDayRows();
}

void TfoSchaublattUebersicht::FormShow()
{
    const bool erstmals = !ErstmalsAngezeigt;
    TfoVANCustomSub::FormShow(); // restores the saved control values
    if (!erstmals)
        return;
    if (cbUWWoche->currentIndex() < 0 && cbUWTag->currentIndex() >= 0)
        cbUWWoche->setCurrentIndex(cbUWTag->currentIndex());
    regelwerkGewaehlt();
    cbNameClick();
    // Restored values are a new selection. A preset or a file shown before the window opened
    // keeps what it read, and so does the error list (its messages are the user's only news).
    if (LoadPropertiesAktiv && !m_dateiModus)
        m_veraltet = true;
}

void TfoSchaublattUebersicht::FuelleAuswahl()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        const QSignalBlocker name(cbNameVon);
        const QSignalBlocker karte(cbKartenNrVon);
        cbNameVon->clear();
        cbKartenNrVon->clear();
        // The tenant's and the public cards, by name and by card number.
        const DriverSelectionLists listen =
            LoadDriverSelectionLists(m_connection, Mandant ? Mandant->Rec.Mandant : 1, AccessList);
        const auto daten = [](const DriverListEntry &f) {
            return QVariantList{f.ID, f.Nachname.trimmed(), f.Vorname.trimmed(),
                                f.Kartennummer.trimmed()};
        };
        for (const DriverListEntry &f : listen.NachName)
            cbNameVon->addItem(f.Nachname.trimmed() + QLatin1Char(';') + f.Vorname.trimmed(),
                               daten(f));
        for (const DriverListEntry &f : listen.NachKartennummer)
            cbKartenNrVon->addItem(
                f.Kartennummer.trimmed() + QLatin1Char(';') + f.Nachname.trimmed(), daten(f));
    }
    fillRuleSets();
    QApplication::restoreOverrideCursor();
}

void TfoSchaublattUebersicht::cbNameClick()
{
    const bool name = cbName->isChecked();
    cbNameVon->setEnabled(name);
    sbNameVon->setEnabled(name);
    cbKartenNrVon->setEnabled(!name);
    sbKartenNrVon->setEnabled(!name);
}

void TfoSchaublattUebersicht::sbSucheClick(int tag)
{
    // The card overview picks among the driver cards; the chosen card is located by its name
    // (tag 1) or its card number (tag 3).
    WindowPreset preset;
    preset.Mode = 1;
    tuKarten karte(m_connection);
    if (PickRow(*this, QStringLiteral("foKartenUebersicht"), karte, preset) <= 0 ||
        karte.GetFehlercode() != 0)
        return;
    QComboBox *combo = tag == 1 ? cbNameVon : cbKartenNrVon;
    for (int i = 0; i < combo->count(); ++i) {
        const QVariantList d = combo->itemData(i).toList();
        const bool gleich = tag == 1 ? d.value(1).toString() == karte.Rec.Nachname.trimmed() &&
                                           d.value(2).toString() == karte.Rec.Vorname.trimmed()
                                     : d.value(3).toString() == karte.Rec.Kartennummer.trimmed();
        if (gleich) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

QString TfoSchaublattUebersicht::GewaehlteKartennummer() const
{
    const QComboBox *combo = cbName->isChecked() ? cbNameVon : cbKartenNrVon;
    return combo->currentData().toList().value(3).toString().trimmed();
}

void TfoSchaublattUebersicht::SetAbbruch(bool abbruch)
{
    m_abbruch = abbruch;
}

void TfoSchaublattUebersicht::StatusCallback(TProgressDaten &daten)
{
    if (m_status) {
        m_status->Zeige(daten);
        m_status->raise();
    }
    // Pending messages (the progress window's cancel button among them) at the first report
    // of a run and then at most every 250 ms.
    if (m_ersterStatus) {
        m_ersterStatus = false;
        QApplication::processEvents();
    } else {
        IsIntervallAbgelaufen(250, true);
    }
    daten.Abbruch = m_abbruch;
}

void TfoSchaublattUebersicht::startAnimation()
{
    stoppeAnimation();
    pbFortschrittVS->setValue(0);
    pbFortschrittVS->setVisible(true);
    if (paDaten->layout())
        paDaten->layout()->activate();
    // A moving navy segment of 10 % of the bar over white, 1/250 of the width every 30 ms.
    m_animation =
        new TAnimationThread(pbFortschrittVS, pbFortschrittVS->rect().adjusted(1, 1, -1, -1),
                             QColor(255, 255, 255), QColor(0, 0, 128), 250, 30, 10);
    ++m_animationen;
}

TAnimationThread *TfoSchaublattUebersicht::Animation() const
{
    return m_animation.data();
}

void TfoSchaublattUebersicht::stoppeAnimation()
{
    if (m_animation)
        m_animation->Terminate();
    m_animation = nullptr;
    if (pbFortschrittVS)
        pbFortschrittVS->setVisible(false);
}

void TfoSchaublattUebersicht::buildLayout()
{
    auto *layout = new QVBoxLayout(paDaten);
    pcSeiten = new QTabWidget(paDaten);
    pcSeiten->setObjectName(QStringLiteral("pcSeiten"));
    layout->addWidget(pcSeiten);
    tsAuswahl = buildSelectionPage();
    pcSeiten->addTab(tsAuswahl, tr("Auswahl"));
    tsZeitstrahl = buildTimeLinePage();
    pcSeiten->addTab(tsZeitstrahl, tr("Zeitstrahl"));

    tsDaten = new QWidget(pcSeiten);
    tsDaten->setObjectName(QStringLiteral("tsDaten"));
    auto *daten = new QVBoxLayout(tsDaten);
    sgDaten = new QTableWidget(0, 14, tsDaten);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    sgDaten->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgDaten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgDaten->setHorizontalHeaderLabels({tr("Nachname"), tr("Vorname"), tr("Karte"), tr("Hk"),
                                        tr("KW"), tr("Datum"), tr("Tg"), QString(), tr("Typ"),
                                        tr("von"), tr("bis"), tr("Dauer"), tr("Kennzeichen"),
                                        tr("Personalnummer")});
    daten->addWidget(sgDaten);
    pcSeiten->addTab(tsDaten, tr("Daten"));

    tsVerstoesse = new QWidget(pcSeiten);
    tsVerstoesse->setObjectName(QStringLiteral("tsVerstoesse"));
    auto *seiteVerstoesse = new QVBoxLayout(tsVerstoesse);
    // The result grid fills its panel.
    auto *paVerstossliste = new QWidget(tsVerstoesse);
    paVerstossliste->setObjectName(QStringLiteral("paVerstossliste"));
    seiteVerstoesse->addWidget(paVerstossliste);
    auto *verstoesse = new QVBoxLayout(paVerstossliste);
    verstoesse->setContentsMargins(0, 0, 0, 0);
    sgVerstoesse = new QTableWidget(0, 16, paVerstossliste);
    sgVerstoesse->setObjectName(QStringLiteral("sgVerstoesse"));
    sgVerstoesse->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgVerstoesse->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList kopf;
    for (const char *k :
         {"Nachname~Vorname", "Wo", "Tg", "Beginn", "Tg", "Ende", "Soll", "Ist", "Abw.", "Team",
          "VS", "Hinweis", "Rechtsnorm", "EU-Code~Artikel", "UA", "Kennzeichen"}) {
        QStringList teile;
        for (const QString &teil : QString::fromUtf8(k).split(QLatin1Char('~')))
            teile << TranslateText(teil);
        kopf << teile.join(QLatin1Char('\n')); // "~" breaks the line of a grid text
    }
    sgVerstoesse->setHorizontalHeaderLabels(kopf);
    sgVerstoesse->verticalHeader()->setDefaultSectionSize(34); // room for two lines
    verstoesse->addWidget(sgVerstoesse);
    pcSeiten->addTab(tsVerstoesse, tr("§ Prüfergebnis"));

    tsDispo = buildDispositionPage();
    pcSeiten->addTab(tsDispo, tr("Dispositionshilfe"));
    tsZeitDispo = new QWidget(pcSeiten);
    tsZeitDispo->setObjectName(QStringLiteral("tsZeitDispo"));
    auto *zeitDispo = new QVBoxLayout(tsZeitDispo);
    auto *scroll = new QScrollArea(tsZeitDispo);
    scroll->setObjectName(QStringLiteral("sbZeitDispo"));
    scroll->setWidgetResizable(true);
    auto *paShowDispo = new QWidget(scroll);
    paShowDispo->setObjectName(QStringLiteral("paShowDispo"));
    new QVBoxLayout(paShowDispo);
    scroll->setWidget(paShowDispo);
    zeitDispo->addWidget(scroll);
    pcSeiten->addTab(tsZeitDispo, tr("Zeitdisposition"));

    paStatus = StatusPanel::New(paDaten);
    layout->addWidget(paStatus);

    pbFortschrittVS = new QProgressBar(paDaten);
    pbFortschrittVS->setObjectName(QStringLiteral("pbFortschrittVS"));
    pbFortschrittVS->setVisible(false);
    layout->addWidget(pbFortschrittVS);

    const auto knopf = [this](QPushButton *&b, const char *name, const QString &text) {
        b = new QPushButton(text, Panel1);
        b->setObjectName(QString::fromLatin1(name));
    };
    knopf(bbAuswahl, "bbAuswahl", tr("Auswahl"));
    knopf(bbAbbruch, "bbAbbruch", tr("Abbrechen"));
    knopf(bbAnzeigen, "bbAnzeigen", tr("Anzeigen"));
    knopf(bbPruefen, "bbPruefen", tr("&Prüfen/Disposition"));
    knopf(bbDrucken, "bbDrucken", tr("Drucken"));
    auto *box = qobject_cast<QBoxLayout *>(Panel1->layout());
    if (!box)
        box = new QHBoxLayout(Panel1);
    int at = 0;
    // "Auswahl" and "Abbrechen", "Anzeigen" and the check each sit in a panel of their own.
    const std::pair<const char *, std::vector<QPushButton *>> panels[] = {
        {"paAnzeigen", {bbAuswahl, bbAbbruch}},
        {"paFilename", {bbAnzeigen}},
        {"paPruefen", {bbPruefen}}};
    for (const auto &[name, knoepfe] : panels) {
        auto *panel = new QWidget(Panel1);
        panel->setObjectName(QString::fromLatin1(name));
        auto *l = new QHBoxLayout(panel);
        l->setContentsMargins(0, 0, 0, 0);
        for (QPushButton *b : knoepfe) {
            b->setParent(panel);
            l->addWidget(b);
        }
        box->insertWidget(at++, panel);
    }
    box->insertWidget(at++, bbDrucken);
    // Which engine checked (or why none did).
    laModul = new QLabel(Panel1);
    laModul->setObjectName(QStringLiteral("laModul"));
    box->insertWidget(at++, laModul);
    bbAbbruch->setEnabled(false);
    bbDrucken->setEnabled(false);
    bbPruefen->setEnabled(false);

    connect(bbAbbruch, &QPushButton::clicked, this, [this] { bbAbbruchClick(); });
    connect(bbDrucken, &QPushButton::clicked, this, [this] { bbDruckenClick(); });
    connect(bbAuswahl, &QPushButton::clicked, this, [this] { bbAuswahlClick(); });
    connect(bbAnzeigen, &QPushButton::clicked, this, [this] { ZeigeDatei(); });
    connect(bbPruefen, &QPushButton::clicked, this, [this] { Pruefen(); });
    connect(sgVerstoesse, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { sgVerstoesseDblClick(); });
    connect(pcSeiten, &QTabWidget::currentChanged, this, [this](int) {
        QWidget *seite = pcSeiten->currentWidget();
        // Coming to the time line with a changed selection reads again; when nothing can be
        // read the selection page stays.
        if (seite == tsZeitstrahl && m_veraltet && !m_dateiModus && !m_liest) {
            m_liest = true;
            const bool ok = CheckPlausibilitaet() && LeseDaten();
            m_liest = false;
            if (!ok) {
                pcSeiten->setCurrentWidget(tsAuswahl);
                return;
            }
        }
        bbAnzeigen->setEnabled(seite == tsZeitstrahl);
        bbAuswahl->setText(seite == tsAuswahl ? tr("Auswahl") : tr("Aktualisieren"));
        bbPruefen->setEnabled(!m_ereignisse.empty() && (seite == tsZeitstrahl || seite == tsDaten));
        bbDrucken->setEnabled(!m_ereignisse.empty() &&
                              (seite == tsZeitstrahl || seite == tsDispo || seite == tsZeitDispo));
    });
}

QWidget *TfoSchaublattUebersicht::buildSelectionPage()
{
    auto *seite = new QWidget(pcSeiten);
    seite->setObjectName(QStringLiteral("tsAuswahl"));
    auto *form = new QFormLayout(seite);
    // The driver: by name or by card number, each with its lookup button (sbSucheClick).
    const auto fahrerZeile = [&](QRadioButton *&radio, const char *radioName, const QString &text,
                                 QComboBox *&combo, const char *comboName, QToolButton *&knopf,
                                 const char *knopfName, int tag) {
        radio = new QRadioButton(text, seite);
        radio->setObjectName(QString::fromLatin1(radioName));
        combo = new QComboBox(seite);
        combo->setObjectName(QString::fromLatin1(comboName));
        combo->setMinimumContentsLength(30);
        knopf = new QToolButton(seite);
        knopf->setObjectName(QString::fromLatin1(knopfName));
        knopf->setText(QStringLiteral("..."));
        knopf->setProperty("Tag", tag);
        knopf->setToolTip(tr("Fahrer auswählen"));
        connect(knopf, &QToolButton::clicked, this, [this, tag] { sbSucheClick(tag); });
        auto *zeile = new QHBoxLayout;
        zeile->addWidget(combo, 1);
        zeile->addWidget(knopf);
        form->addRow(radio, zeile);
    };
    fahrerZeile(cbName, "cbName", tr("Name"), cbNameVon, "cbNameVon", sbNameVon, "sbNameVon", 1);
    fahrerZeile(cbKartenNr, "cbKartenNr", tr("Kartennummer"), cbKartenNrVon, "cbKartenNrVon",
                sbKartenNrVon, "sbKartenNrVon", 3);
    cbName->setChecked(true);
    cbHerkunft = new QComboBox(seite);
    cbHerkunft->setObjectName(QStringLiteral("cbHerkunft"));
    for (const TRecHerkunft *h : HerkuenfteFuer(2))
        cbHerkunft->addItem(TranslateText(QString::fromUtf8(h->Text)),
                            QVariant::fromValue(static_cast<const void *>(h)));
    cbHerkunft->setCurrentIndex(cbHerkunft->count() - 1);
    form->addRow(tr("Herkunft"), cbHerkunft);
    cbUWTag = new QComboBox(seite);
    cbUWTag->setObjectName(QStringLiteral("cbUWTag"));
    cbUWWoche = new QComboBox(seite);
    cbUWWoche->setObjectName(QStringLiteral("cbUWWoche"));
    form->addRow(tr("Tagesprüfung"), cbUWTag);
    sbUWVonBis = new QToolButton(seite);
    sbUWVonBis->setObjectName(QStringLiteral("sbUWVonBis"));
    sbUWVonBis->setText(QStringLiteral("v"));
    sbUWVonBis->setToolTip(tr("Tagesprüfung für die Wochenprüfung übernehmen"));
    auto *woche = new QHBoxLayout;
    woche->addWidget(cbUWWoche, 1);
    woche->addWidget(sbUWVonBis);
    form->addRow(tr("Wochenprüfung"), woche);
    connect(sbUWVonBis, &QToolButton::clicked, this, [this] {
        const QString uanr = cbUWTag->currentData().toList().value(0).toString();
        for (int i = 0; i < cbUWWoche->count(); ++i)
            if (cbUWWoche->itemData(i).toList().value(0).toString() == uanr)
                cbUWWoche->setCurrentIndex(i);
    });
    connect(cbUWTag, &QComboBox::currentIndexChanged, this, [this] { regelwerkGewaehlt(); });
    connect(cbUWWoche, &QComboBox::currentIndexChanged, this, [this] { regelwerkGewaehlt(); });
    cbDatum = new QCheckBox(tr("Datum"), seite);
    cbDatum->setObjectName(QStringLiteral("cbDatum"));
    cbDatum->setChecked(true);
    form->addRow(cbDatum);
    const QDate heute = QDate::currentDate();
    edDatumVon = new SectionDateEdit(heute, seite);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    edDatumVon->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edDatumBis = new SectionDateEdit(heute, seite);
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    edDatumBis->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    form->addRow(tr("von"), edDatumVon);
    form->addRow(tr("bis"), edDatumBis);
    auto *knoepfe = new QHBoxLayout;
    bbAdd28 = new QPushButton(QStringLiteral("+ 28"), seite);
    bbAdd28->setObjectName(QStringLiteral("bbAdd28"));
    bbSub28 = new QPushButton(QStringLiteral("- 28"), seite);
    bbSub28->setObjectName(QStringLiteral("bbSub28"));
    knoepfe->addWidget(bbSub28);
    knoepfe->addWidget(bbAdd28);
    form->addRow(knoepfe);
    cbUngesteckteZeiten = new QCheckBox(
        tr("Manuell nachgetragene Zeiten bei ungesteckter Fahrerkarte berücksichtigen"), seite);
    cbUngesteckteZeiten->setObjectName(QStringLiteral("cbUngesteckteZeiten"));
    cbUngesteckteZeiten->setChecked(true);
    form->addRow(cbUngesteckteZeiten);
    // Every change of the selection makes the data stale.
    for (QComboBox *c : {cbNameVon, cbKartenNrVon})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { selektionGeaendert(); });
    for (QRadioButton *r : {cbName, cbKartenNr})
        connect(r, &QRadioButton::toggled, this, [this] {
            cbNameClick();
            selektionGeaendert();
        });
    connect(cbHerkunft, &QComboBox::currentIndexChanged, this, [this] { selektionGeaendert(); });
    connect(edDatumVon, &QDateEdit::dateChanged, this, [this] { selektionGeaendert(); });
    connect(edDatumBis, &QDateEdit::dateChanged, this, [this] { selektionGeaendert(); });
    connect(cbDatum, &QCheckBox::toggled, this, [this] { selektionGeaendert(); });
    connect(cbUngesteckteZeiten, &QCheckBox::toggled, this, [this] { selektionGeaendert(); });
    connect(bbAdd28, &QPushButton::clicked, this, [this] { bbAdd28Click(); });
    connect(bbSub28, &QPushButton::clicked, this, [this] { bbSub28Click(); });
    connect(cbDatum, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget *w : {static_cast<QWidget *>(edDatumVon), static_cast<QWidget *>(edDatumBis),
                           static_cast<QWidget *>(bbAdd28), static_cast<QWidget *>(bbSub28)})
            w->setEnabled(on);
    });
    // The controls whose values are kept per user and window.
    for (QWidget *w : std::initializer_list<QWidget *>{cbName, cbKartenNr, cbNameVon, cbKartenNrVon,
                                                       cbDatum, edDatumVon, edDatumBis, cbHerkunft,
                                                       cbUngesteckteZeiten, cbUWTag, cbUWWoche})
        w->setProperty("SaveProperty", true);
    cbNameClick();
    return seite;
}

QWidget *TfoSchaublattUebersicht::buildTimeLinePage()
{
    auto *seite = new QWidget(pcSeiten);
    seite->setObjectName(QStringLiteral("tsZeitstrahl"));
    auto *layout = new QVBoxLayout(seite);
    auto *kopf = new QHBoxLayout;
    layout->addLayout(kopf);
    const auto label = [seite](QLabel *&l, const char *name) {
        l = new QLabel(seite);
        l->setObjectName(QString::fromLatin1(name));
    };
    label(laFahrername, "laFahrername");
    label(laKartenNr, "laKartenNr");
    label(laZeitraumVon, "laZeitraumVon");
    label(laZeitraumBis, "laZeitraumBis");
    kopf->addWidget(laFahrername);
    kopf->addWidget(laKartenNr);
    kopf->addWidget(laZeitraumVon);
    kopf->addWidget(laZeitraumBis);
    kopf->addStretch();

    const auto gruppe = [&](QButtonGroup *&g, const char *name, const QString &titel,
                            const QStringList &eintraege) {
        auto *box = new QGroupBox(titel, seite);
        box->setObjectName(QString::fromLatin1(name));
        auto *l = new QHBoxLayout(box);
        // The radio group is the box with its buttons: box and button group carry its name.
        g = new QButtonGroup(box);
        g->setObjectName(QString::fromLatin1(name));
        for (int i = 0; i < eintraege.size(); ++i) {
            auto *r = new QRadioButton(eintraege.at(i), box);
            r->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i));
            r->setProperty("SaveProperty", true);
            g->addButton(r, i);
            l->addWidget(r);
        }
        g->button(0)->setChecked(true);
        kopf->addWidget(box);
    };
    gruppe(rgArbeitszeit, "rgArbeitszeit", tr("Arbeitszeit"),
           {tr("Arbeitszeit + Lenkzeit"), tr("nur Arbeitszeit")});
    gruppe(rgSortierung, "rgSortierung", tr("Sortierung KW/Tag"),
           {tr("Datum absteigend"), tr("Datum aufsteigend")});
    connect(rgArbeitszeit, &QButtonGroup::idClicked, this, [this](int) { rgArbeitszeitClick(); });
    connect(rgSortierung, &QButtonGroup::idClicked, this, [this](int) { rgSortierungClick(); });

    zsLinealO = new TZeitStrahl(seite);
    zsLinealO->setObjectName(QStringLiteral("zsLinealO"));
    zsLinealO->Bar().AddArea(ttbTimeLine);
    zsLinealO->setFixedHeight(24);
    layout->addWidget(zsLinealO);

    sbZeitstrahl = new QScrollArea(seite);
    sbZeitstrahl->setObjectName(QStringLiteral("sbZeitstrahl"));
    sbZeitstrahl->setWidgetResizable(true);
    paZeitstrahl = new QWidget(sbZeitstrahl);
    paZeitstrahl->setObjectName(QStringLiteral("paZeitstrahl"));
    m_zeilenLayout = new QVBoxLayout(paZeitstrahl);
    m_zeilenLayout->setContentsMargins(0, 0, 0, 0);
    m_zeilenLayout->setSpacing(0);
    m_zeilenLayout->addStretch();
    sbZeitstrahl->setWidget(paZeitstrahl);
    layout->addWidget(sbZeitstrahl, 1);
    zsLinealU = new TZeitStrahl(seite);
    zsLinealU->setObjectName(QStringLiteral("zsLinealU"));
    zsLinealU->Bar().AddArea(ttbTimeLine);
    zsLinealU->setFixedHeight(24);
    layout->addWidget(zsLinealU);

    auto *info = new QHBoxLayout;
    layout->addLayout(info);
    label(laSZDatum, "laSZDatum");
    label(laSZVon, "laSZVon");
    label(laSZBis, "laSZBis");
    label(laSZDauer, "laSZDauer");
    label(laSZAktZeit, "laSZAktZeit");
    label(laSZTyp, "laSZTyp");
    for (QLabel *l : {laSZDatum, laSZVon, laSZBis, laSZDauer, laSZAktZeit, laSZTyp})
        info->addWidget(l);
    // The colour legend that the first day row's bar draws.
    imLegende = new QLabel(seite);
    imLegende->setObjectName(QStringLiteral("imLegende"));
    imLegende->setFixedSize(360, 18);
    info->addWidget(imLegende);
    info->addStretch();
    info->addWidget(new QLabel(tr("Tag-") + QLatin1Char(' ') + tr("Beginn"), seite));
    edBeginn = new SectionTimeEdit(QTime(0, 0), seite);
    edBeginn->setObjectName(QStringLiteral("edBeginn"));
    edBeginn->setDisplayFormat(QStringLiteral("HH:mm"));
    info->addWidget(edBeginn);
    info->addWidget(new QLabel(tr("Tag-") + QLatin1Char(' ') + tr("Ende"), seite));
    edEnde = new SectionTimeEdit(QTime(23, 59, 59, 999), seite);
    edEnde->setObjectName(QStringLiteral("edEnde"));
    edEnde->setDisplayFormat(QStringLiteral("HH:mm"));
    edEnde->setReadOnly(true);
    info->addWidget(edEnde);
    connect(edBeginn, &QTimeEdit::timeChanged, this, [this] { edBeginnChange(); });
    return seite;
}

QWidget *TfoSchaublattUebersicht::buildDispositionPage()
{
    auto *seite = new QWidget(pcSeiten);
    seite->setObjectName(QStringLiteral("tsDispo"));
    auto *layout = new QVBoxLayout(seite);
    paDispo = new QWidget(seite);
    paDispo->setObjectName(QStringLiteral("paDispo"));
    layout->addWidget(paDispo);
    auto *grid = new QGridLayout(paDispo);
    const auto wert = [this](QWidget *parent, const QString &name) {
        auto *l = new QLabel(parent);
        l->setObjectName(name);
        m_dispoLabels[name] = l;
        return l;
    };
    const QPixmap warnung =
        style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(QSize(16, 16));
    const auto symbol = [&](QWidget *parent, const QString &name) {
        QLabel *l = wert(parent, name);
        l->setPixmap(warnung);
        l->setVisible(false); // shown while its value is negative
        return l;
    };
    const auto taetigkeit = [&](QWidget *parent, const char *name, int code) {
        QLabel *l = wert(parent, QString::fromLatin1(name));
        l->setPixmap(QPixmap::fromImage(DrawActivitySymbol(code, QSize(16, 16))));
        return l;
    };

    // The driver and period of the time line.
    auto *kopf = new QGroupBox(paDispo);
    kopf->setObjectName(QStringLiteral("GroupBox1"));
    auto *kopfLayout = new QHBoxLayout(kopf);
    for (const auto &[caption, name] :
         {std::pair{"Fahrername", "paDispoFahrername"}, std::pair{"Karten-Nr.", "paDispoKartenNr"},
          std::pair{"Zeitraum von", "paDispoZeitraumVon"},
          std::pair{"bis", "paDispoZeitraumBis"}}) {
        kopfLayout->addWidget(new QLabel(tr(caption), kopf));
        QLabel *l = wert(kopf, QString::fromLatin1(name));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(100);
        kopfLayout->addWidget(l);
    }
    kopfLayout->addStretch();
    grid->addWidget(kopf, 0, 0, 1, 3);

    auto *paTag = new QWidget(paDispo);
    paTag->setObjectName(QStringLiteral("paTag"));
    auto *tag = new QHBoxLayout(paTag);
    tag->setContentsMargins(0, 0, 0, 0);
    tag->addWidget(new QLabel(tr("Aktuelle Uhrzeit"), paTag));
    edDispoZeit = new SectionTimeEdit(QTime(0, 0), paTag);
    edDispoZeit->setObjectName(QStringLiteral("edDispoZeit"));
    edDispoZeit->setDisplayFormat(QStringLiteral("HH:mm"));
    tag->addWidget(edDispoZeit);
    bbUpdate = new QPushButton(tr("Aktualisieren"), paTag);
    bbUpdate->setObjectName(QStringLiteral("bbUpdate"));
    bbUpdate->setToolTip(tr("Disposition mit aktueller Uhrzeit neu ermitteln"));
    tag->addWidget(bbUpdate);
    auto *paDispoDatum = new QWidget(paTag);
    paDispoDatum->setObjectName(QStringLiteral("paDispoDatum"));
    paDispoDatum->setEnabled(false);
    auto *datum = new QHBoxLayout(paDispoDatum);
    datum->setContentsMargins(0, 0, 0, 0);
    for (const auto &[caption, name] :
         {std::pair{"Wochentag", "edDispoTag"}, std::pair{"Arbeitsbeginn", "edDispoArbeitsbeginn"},
          std::pair{"Arbeitsende", "edDispoArbeitsende"}}) {
        datum->addWidget(new QLabel(tr(caption), paDispoDatum));
        datum->addWidget(wert(paDispoDatum, QString::fromLatin1(name)));
    }
    tag->addWidget(paDispoDatum);
    tag->addStretch();
    grid->addWidget(paTag, 1, 0, 1, 3);
    connect(bbUpdate, &QPushButton::clicked, this, [this] { bbUpdateClick(); });

    // The groups: caption, gauge, value and warning symbol in four columns.
    std::map<QString, QGridLayout *> gruppen;
    std::map<QString, QGroupBox *> boxen;
    int index = 0;
    for (const DispoZeile &z : DispoZeilen) {
        const QString gruppe = QString::fromUtf8(z.gruppe);
        QGridLayout *&form = gruppen[gruppe];
        if (!form) {
            auto *box = new QGroupBox(TranslateText(gruppe), paDispo);
            boxen[gruppe] = box;
            form = new QGridLayout(box);
            form->setColumnStretch(2, 1);
            grid->addWidget(box, 2 + index / 3, index % 3);
            ++index;
        }
        QWidget *box = boxen[gruppe];
        const int zeile = form->rowCount();
        const QString caption = QString::fromUtf8(z.caption);
        if (!z.name) {
            auto *titel = new QLabel(TranslateText(caption), box);
            QFont f = titel->font();
            f.setBold(true);
            titel->setFont(f);
            form->addWidget(titel, zeile, 0, 1, 4);
            continue;
        }
        if (z.captionName) {
            QLabel *l = wert(box, QString::fromLatin1(z.captionName));
            l->setText(TranslateText(caption));
            form->addWidget(l, zeile, 0);
        } else if (!caption.isEmpty()) {
            form->addWidget(new QLabel(TranslateText(caption), box), zeile, 0);
        }
        if (z.gauge) {
            QProgressBar *g = NeueGauge(box, QString::fromLatin1(z.gauge));
            m_dispoGauges[g->objectName()] = g;
            form->addWidget(g, zeile, 1);
        }
        form->addWidget(wert(box, QString::fromLatin1(z.name)), zeile, 2);
        if (z.symbol)
            form->addWidget(symbol(box, QString::fromLatin1(z.symbol)), zeile, 3);
    }
    // Working time plus driving: the working symbol, "+" and the driving symbol.
    for (const auto &[gruppe, az, plus, lz] :
         {std::tuple{"Tagesarbeitszeit", "imTagAZ", "laTagPlus", "imTagLZ"},
          std::tuple{"Wochenarbeitszeit", "imWocheAZ", "laWochePlus", "imWocheLZ"}}) {
        QGroupBox *box = boxen[QString::fromLatin1(gruppe)];
        auto *zeile = new QHBoxLayout;
        zeile->addWidget(taetigkeit(box, az, 2));
        QLabel *l = wert(box, QString::fromLatin1(plus));
        l->setText(QStringLiteral("+"));
        zeile->addWidget(l);
        zeile->addWidget(taetigkeit(box, lz, 3));
        zeile->addStretch();
        QGridLayout *form = gruppen[QString::fromLatin1(gruppe)];
        form->addLayout(zeile, form->rowCount(), 0, 1, 4);
    }

    // The legend.
    auto *paLegendeU = new QGroupBox(tr("Legende"), paDispo);
    paLegendeU->setObjectName(QStringLiteral("paLegendeU"));
    auto *legende = new QGridLayout(paLegendeU);
    QProgressBar *ist = NeueGauge(paLegendeU, QStringLiteral("gaLegendeIst"));
    ist->setValue(1);
    ist->setRange(0, 2);
    legende->addWidget(ist, 0, 0);
    legende->addWidget(new QLabel(tr("Ist-Dauer"), paLegendeU), 0, 1);
    QProgressBar *soll = NeueGauge(paLegendeU, QStringLiteral("gaLegendeSoll"));
    soll->setVisible(false);
    legende->addWidget(soll, 0, 2);
    auto *warnSymbol = new QLabel(paLegendeU);
    warnSymbol->setPixmap(warnung);
    legende->addWidget(warnSymbol, 1, 0, Qt::AlignCenter);
    legende->addWidget(new QLabel(tr("Warnung auf überschrittene Dispositionszeit"), paLegendeU), 1,
                       1);
    legende->addWidget(new QLabel(QStringLiteral("45%"), paLegendeU), 2, 0, Qt::AlignCenter);
    legende->addWidget(new QLabel(tr("Prozentualer Anteil Ist/Soll"), paLegendeU), 2, 1);
    grid->addWidget(paLegendeU, 2 + (index + 2) / 3, (index + 2) % 3);
    layout->addStretch();
    return seite;
}

QLabel *TfoSchaublattUebersicht::DispoLabel(const QString &name) const
{
    const auto it = m_dispoLabels.find(name);
    return it == m_dispoLabels.end() ? nullptr : it->second;
}

QProgressBar *TfoSchaublattUebersicht::DispoGauge(const QString &name) const
{
    const auto it = m_dispoGauges.find(name);
    return it == m_dispoGauges.end() ? nullptr : it->second;
}

void TfoSchaublattUebersicht::SetStatus(int zustand, const QString &text)
{
    StatusPanel::Show(paStatus, zustand, text);
    paStatus->repaint();
}

void TfoSchaublattUebersicht::vorbereiten()
{
    m_abbruch = false;
    FuelleAuswahl();
    // Without the export right neither grid has the popup.
    for (QTableWidget *grid : {sgDaten, sgVerstoesse}) {
        grid->setContextMenuPolicy(HatExportRecht() ? Qt::CustomContextMenu : Qt::NoContextMenu);
        disconnect(grid, &QWidget::customContextMenuRequested, this, nullptr);
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint &p) {
            QMenu pmExport(this);
            pmExport.setObjectName(QStringLiteral("pmExport"));
            QAction *pmDatenexport = pmExport.addAction(tr("Daten exportieren"));
            pmDatenexport->setObjectName(QStringLiteral("pmDatenexport"));
            pmDatenexport->setEnabled(grid->rowCount() > 0);
            if (pmExport.exec(grid->viewport()->mapToGlobal(p)) == pmDatenexport)
                pmDatenexportClick(grid);
        });
    }
    pcSeiten->setTabVisible(pcSeiten->indexOf(tsZeitDispo), Deutsch);
    pcSeiten->setTabVisible(pcSeiten->indexOf(tsDispo), !Deutsch);
    for (QWidget *s : {tsZeitstrahl, tsDaten, tsVerstoesse, tsDispo, tsZeitDispo})
        pcSeiten->setTabEnabled(pcSeiten->indexOf(s), false);
    bbAnzeigen->setVisible(false);
    bbDrucken->setEnabled(false);
    pcSeiten->setCurrentWidget(tsAuswahl);
}

void TfoSchaublattUebersicht::VorbereitenAuswahl(bool preset)
{
    vorbereiten();
    m_dateiModus = false;
    if (preset) {
        // The preset is this use's selection: the stored values neither replace it nor are
        // replaced by it.
        LoadPropertiesAktiv = false;
        SavePropertiesAktiv = false;
        const auto finde = [this](const QComboBox *combo) {
            for (int i = 0; i < combo->count(); ++i) {
                const QVariantList d = combo->itemData(i).toList();
                if (m_vorgabeID > 0 ? d.value(0).toInt() == m_vorgabeID
                                    : d.value(3).toString() == m_vorgabeKarte)
                    return i;
            }
            return -1;
        };
        int karte = finde(cbKartenNrVon);
        if (karte < 0 && !m_vorgabeKarte.isEmpty()) {
            // A card the lists do not offer (another tenant's, or no database) is still the
            // preset driver: it is offered by its number.
            cbKartenNrVon->addItem(m_vorgabeKarte + QLatin1Char(';'),
                                   QVariantList{m_vorgabeID, QString(), QString(), m_vorgabeKarte});
            karte = cbKartenNrVon->count() - 1;
        }
        cbNameVon->setCurrentIndex(finde(cbNameVon));
        cbKartenNrVon->setCurrentIndex(karte);
        cbKartenNr->setChecked(true);
        cbDatum->setChecked(true);
        edDatumVon->setDate(ToDate(m_vorgabeVon));
        edDatumBis->setDate(ToDate(m_vorgabeBis));
        cbHerkunft->setCurrentIndex(cbHerkunft->count() - 1);
        m_veraltet = true;
        TageLimit = 28;
        if (m_autoStart)
            bbAuswahlClick();
    }
}

void TfoSchaublattUebersicht::VorbereitenDatei()
{
    vorbereiten();
    m_dateiModus = true;
    // The file sets period and order for this use: stored values would replace them, and
    // these need not be stored.
    LoadPropertiesAktiv = false;
    SavePropertiesAktiv = false;
    bbAnzeigen->setVisible(true);
    bbAuswahl->setVisible(false);
    bbAbbruch->setVisible(false);
    pcSeiten->setTabVisible(pcSeiten->indexOf(tsAuswahl), false);
    pcSeiten->setTabEnabled(pcSeiten->indexOf(tsZeitstrahl), true);
    pcSeiten->setCurrentWidget(tsZeitstrahl);
    bbDrucken->setEnabled(true);
    rgSortierung->button(0)->setChecked(true);
    cbDatum->setChecked(true);
    edDatumVon->setDate(ToDate(m_datei.Zeit - 365));
    edDatumBis->setDate(ToDate(m_datei.Zeit));
    TageLimit = 28;
    if (m_autoStart)
        ZeigeDatei();
}

int TfoSchaublattUebersicht::ExecuteAuswahl(bool preset)
{
    VorbereitenAuswahl(preset);
    return Execute();
}

int TfoSchaublattUebersicht::ExecuteDatei()
{
    VorbereitenDatei();
    return Execute();
}

void TfoSchaublattUebersicht::SetDTGDaten(const DispositionArchiveFile &datei)
{
    m_datei = datei;
    if (!QFileInfo::exists(datei.Dateiname))
        ShowUserMessage(68, mtError, {mbOK});
}

void TfoSchaublattUebersicht::SetVorgabe(const QString &kartennummer, TDateTime von, TDateTime bis,
                                         int kartenID)
{
    m_vorgabeKarte = kartennummer;
    m_vorgabeID = kartenID;
    m_vorgabeVon = std::floor(von);
    m_vorgabeBis = std::floor(bis);
}

bool TfoSchaublattUebersicht::CheckPlausibilitaet()
{
    ClearFehler();
    if (cbDatum->isChecked() && edDatumBis->date() < edDatumVon->date())
        AddFehler(MessageText(50), edDatumVon);
    // A rule set of the regulation valid up to 30.04.2007 is offered to be replaced.
    std::vector<int> typen;
    for (int i = 0; i < cbUWTag->count(); ++i)
        typen.push_back(cbUWTag->itemData(i).toList().value(1).toInt());
    const AZRegelsatzWahl wahl =
        AZRegelsatzWaehlen(typen, cbUWTag->currentIndex(), cbUWWoche->currentIndex());
    cbUWTag->setCurrentIndex(wahl.Tag);
    cbUWWoche->setCurrentIndex(wahl.Woche);
    return KeineFehler();
}

void TfoSchaublattUebersicht::bbAdd28Click()
{
    edDatumBis->setDate(edDatumVon->date().addDays(28));
}

void TfoSchaublattUebersicht::bbSub28Click()
{
    edDatumVon->setDate(edDatumBis->date().addDays(-28));
}

void TfoSchaublattUebersicht::bbAbbruchClick()
{
    if (ShowUserMessage(137, mtConfirmation, {mbYes, mbNo}) == mrYes)
        m_abbruch = true;
}

void TfoSchaublattUebersicht::SetEreignisse(std::vector<TObjUniEreignis> ereignisse)
{
    // A new load: the cancel flag of the previous one must not stop it.
    m_abbruch = false;
    std::stable_sort(ereignisse.begin(), ereignisse.end(),
                     [](const TObjUniEreignis &a, const TObjUniEreignis &b) {
                         return a.Beginn < b.Beginn || (a.Beginn == b.Beginn && a.Ende < b.Ende);
                     });
    m_ereignisse = std::move(ereignisse);
    m_veraltet = false;
    m_events.clear();
    m_events.reserve(m_ereignisse.size());
    for (const TObjUniEreignis &e : m_ereignisse)
        m_events.push_back(ToTimelineEvent(e, e.Flags[0] != 0));
    // The pages are enabled before their rows are made: enabling a page afterwards would walk
    // through every control of its 365 rows.
    const bool daten = !m_ereignisse.empty();
    pcSeiten->setTabEnabled(pcSeiten->indexOf(tsZeitstrahl), daten || m_dateiModus);
    pcSeiten->setTabEnabled(pcSeiten->indexOf(tsDaten), daten);
    ZeigeZeitstrahl();
    if (daten) {
        pcSeiten->setCurrentWidget(tsZeitstrahl);
        bbPruefen->setEnabled(true);
        bbDrucken->setEnabled(true);
    } else if (!m_dateiModus) {
        pcSeiten->setCurrentWidget(tsAuswahl);
        AddFehler(MessageText(111));
    }
}

TimelineOptions TfoSchaublattUebersicht::optionen() const
{
    TimelineOptions o;
    o.NurArbeitszeit = rgArbeitszeit->checkedId() == 1;
    o.Aufsteigend = rgSortierung->checkedId() == 1;
    o.TagBeginn = FromTime(edBeginn->time());
    o.TageLimit = TageLimit;
    o.KZAZG = KZAZG;
    o.Limits = m_limits;
    return o;
}

void TfoSchaublattUebersicht::removeDayRows()
{
    for (TfrSchaublattUebersicht *z : m_zeilen) {
        z->hide();
        z->deleteLater();
    }
    m_zeilen.clear();
}

std::vector<TfrSchaublattUebersicht *> TfoSchaublattUebersicht::Tageszeilen() const
{
    return m_zeilen;
}

void TfoSchaublattUebersicht::ZeigeZeitstrahl()
{
    if (m_baut)
        return;
    m_baut = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QWidget *s : {tsVerstoesse, tsDispo, tsZeitDispo})
        pcSeiten->setTabEnabled(pcSeiten->indexOf(s), false);
    zsLinealO->Core().ClearEvents();
    {
        const QSignalBlocker block(edBeginn);
        edBeginn->setTime(QTime(0, 0));
    }
    QString fehler;
    if (m_connection && !LeseGrenzwerte(m_connection, UANrTag, m_autoStart, m_limits, &fehler))
        AddFehler(fehler); // the defaults stay, and the user is told why
    if (!m_connection)
        m_limits = DispositionLimits{};

    laFahrername->clear();
    laKartenNr->clear();
    laZeitraumVon->clear();
    laZeitraumBis->clear();
    if (!m_ereignisse.empty()) {
        const TObjUniEreignis &erstes = m_ereignisse.front();
        laFahrername->setText(erstes.Name.isEmpty()
                                  ? erstes.Nachname + QStringLiteral(", ") + erstes.Vorname
                                  : erstes.Name);
        laKartenNr->setText(erstes.Kartennummer);
        laZeitraumVon->setText(
            ToDate(m_ereignisse.front().Beginn).toString(QStringLiteral("dd.MM.yyyy")));
        laZeitraumBis->setText(
            ToDate(m_ereignisse.back().Beginn).toString(QStringLiteral("dd.MM.yyyy")));
    }
    // The disposition help page repeats the header.
    for (const auto &[kopie, kopf] :
         {std::pair{"paDispoFahrername", laFahrername}, std::pair{"paDispoKartenNr", laKartenNr},
          std::pair{"paDispoZeitraumVon", laZeitraumVon},
          std::pair{"paDispoZeitraumBis", laZeitraumBis}})
        setDisposition(QString::fromLatin1(kopie), kopf->text());

    m_joined = JoinTimeline(m_events);
    zsLinealO->BeginUpdate();
    for (const TimelineEvent &e : m_joined)
        zsLinealO->AddEventEx(e.Typ, 0, e.Beginn, e.Ende, 0, QString(), e.RegNr, e.Team,
                              e.Bedingung, e.BedingungZeit, 0, e.Flags);
    zsLinealO->EndUpdate();
    m_timeline.Build(m_joined, optionen());
    fillDataGrid();
    showRows();
    showRulers();
    SetStatusText(QStringLiteral("%1 %2").arg(TageLimit).arg(tr("Tage")), 2);
    QApplication::restoreOverrideCursor();
    m_baut = false;
}

void TfoSchaublattUebersicht::showRows()
{
    // The rows of the previous build are reused: a rebuild (options, day begin, a new load)
    // only sets their values, and only missing rows are made. The rows and their bars stop
    // updating while they are filled and each bar draws once at the end.
    const std::vector<DayRowValues> &rows = m_timeline.Rows();
    paZeitstrahl->setUpdatesEnabled(false);
    while (m_zeilen.size() > rows.size()) {
        TfrSchaublattUebersicht *z = m_zeilen.back();
        m_zeilen.pop_back();
        z->hide();
        z->deleteLater();
    }
    const std::size_t vorhanden = m_zeilen.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DayRowValues &werte = rows[i];
        TfrSchaublattUebersicht *zeile = nullptr;
        if (i < vorhanden) {
            zeile = m_zeilen[i];
            zeile->HoldTimeBar();
        } else {
            zeile = new TfrSchaublattUebersicht(paZeitstrahl); // its bar is held until EndUpdate
            zeile->SetFormatZeit(QStringLiteral("hh:nn"));
            zeile->LinkToRuler(*zsLinealO);
            zeile->SetLblVon(laSZVon);
            zeile->SetLblBis(laSZBis);
            zeile->SetLblDauer(laSZDauer);
            zeile->SetLblZeit(laSZAktZeit);
            zeile->SetLblStatus(laSZTyp);
            zeile->SetLblDatum(laSZDatum);
            if (i == 0)
                zeile->SetLegende(imLegende);
            m_zeilen.push_back(zeile);
        }
        zeile->setObjectName(
            QStringLiteral("frZeitstrahl_%1").arg(werte.Tag, 4, 10, QLatin1Char('0')));
        zeile->SetColors(Farben);
        zeile->SetEreignisse(m_joined);
        zeile->SetDatum(werte.Datum);
        zeile->setValues(werte);
    }
    // New rows are placed in display order below the reused ones: the first created on top.
    for (std::size_t i = vorhanden; i < m_zeilen.size(); ++i)
        m_zeilenLayout->insertWidget(m_zeilenLayout->count() - 1, m_zeilen[i]);
    for (TfrSchaublattUebersicht *z : m_zeilen)
        z->drawTimeBar();
    paZeitstrahl->setUpdatesEnabled(true);
}

void TfoSchaublattUebersicht::fillDataGrid()
{
    const bool desc = rgSortierung->checkedId() != 1;
    sgDaten->setUpdatesEnabled(false);
    sgDaten->setRowCount(int(m_ereignisse.size()));
    const int n = int(m_ereignisse.size());
    for (int i = 0; i < n; ++i) {
        const TObjUniEreignis &e = m_ereignisse[std::size_t(desc ? n - 1 - i : i)];
        const QDate tag = ToDate(e.Beginn);
        const QStringList zellen = {
            e.Nachname,
            e.Vorname,
            e.Kartennummer,
            GetHkText(e.Herkunft),
            QString::number(tag.weekNumber()),
            tag.toString(QStringLiteral("dd.MM.yy")),
            QLocale().dayName(tag.dayOfWeek(), QLocale::ShortFormat),
            QString(),
            GetTypText(e.Typ),
            ToTime(e.Beginn).toString(QStringLiteral("HH:mm")),
            ToTime(e.Ende).toString(QStringLiteral("HH:mm")),
            FormatHM(e.Ende - e.Beginn),
            e.RegNr,
            e.PersonalNr,
        };
        for (int c = 0; c < zellen.size(); ++c)
            sgDaten->setItem(i, c, new QTableWidgetItem(zellen.at(c)));
        static const ZeilenSymbole symbole;
        sgDaten->item(i, 7)->setData(Qt::DecorationRole, symbole.Taetigkeit(e.Typ));
    }
    sgDaten->setUpdatesEnabled(true);
}

void TfoSchaublattUebersicht::rgArbeitszeitClick()
{
    if (m_autoStart && m_dateiModus)
        ZeigeDatei();
    else
        ZeigeZeitstrahl();
}

void TfoSchaublattUebersicht::rgSortierungClick()
{
    if (m_autoStart && m_dateiModus)
        ZeigeDatei();
    else
        ZeigeZeitstrahl();
}

void TfoSchaublattUebersicht::edBeginnChange()
{
    ClearFehler();
    const TDateTime beginn = FromTime(edBeginn->time());
    {
        const QSignalBlocker block(edEnde);
        edEnde->setTime(ToTime(beginn + 1.0 - 1.0 / 1440.0));
    }
    m_timeline.SetTagBeginn(beginn);
    showRulers();
    for (std::size_t i = 0; i < m_zeilen.size() && i < m_timeline.Rows().size(); ++i)
        m_zeilen[i]->setValues(m_timeline.Rows()[i]);
}

QString TfoSchaublattUebersicht::zeitpunkt(TDateTime value) const
{
    if (value == 0)
        return QString();
    return ToDate(value).toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
           ToTime(value + OneMs).toString(QStringLiteral("HH:mm"));
}

void TfoSchaublattUebersicht::setDisposition(const QString &name, const QString &text, bool alarm,
                                             bool enabled)
{
    QLabel *l = DispoLabel(name);
    if (!l)
        return;
    l->setText(text);
    l->setEnabled(enabled);
    QFont f = l->font();
    f.setBold(alarm);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, alarm ? QColor(255, 0, 0) : QColor(0, 0, 0));
    l->setPalette(p);
    // A disposable time below zero shows the warning symbol beside it.
    for (const DispoZeile &z : DispoZeilen)
        if (z.symbol && name == QLatin1String(z.name))
            if (QLabel *symbol = DispoLabel(QString::fromLatin1(z.symbol)))
                symbol->setVisible(alarm);
}

void TfoSchaublattUebersicht::InitDispositionshilfe()
{
    const auto stunden = [this](int minuten) {
        return QStringLiteral("%1 %2").arg(minuten / 60).arg(tr("Std."));
    };
    setDisposition(QStringLiteral("laDispoTagRuhezeit9Bez"), stunden(m_limits.ReducedDailyRest));
    setDisposition(QStringLiteral("laDispoTagRuhezeit11Bez"), stunden(m_limits.DailyRest));
    setDisposition(QStringLiteral("laDispoTagRuhezeit12Bez"),
                   stunden(m_limits.SplitDailyRestTotal));
    const DispositionLimits &l = m_limits;
    for (const auto &[name, maximum] : {std::pair{"gaDispoTagSollLZ9", l.DailyDriving},
                                        std::pair{"gaDispoTagSollLZ10", l.ExtendedDailyDriving},
                                        std::pair{"gaDispoTagSollLZ4_5", l.ContinuousDriving},
                                        std::pair{"gaDispoTagSollAZ8", l.DailyWorking},
                                        std::pair{"gaDispoTagSollAZ10", l.ExtendedDailyWorking},
                                        std::pair{"gaDispoWocheSollLZ56", l.WeeklyDriving},
                                        std::pair{"gaDispoWocheSollLZ90", l.FortnightDriving},
                                        std::pair{"gaDispoWocheSollAZ48", l.WeeklyWorking},
                                        std::pair{"gaDispoWocheSollAZ60", l.ExtendedWeeklyWorking}})
        SetzeGauge(DispoGauge(QString::fromLatin1(name)), 0, maximum);
    if (m_timeline.Rows().empty())
        return;
    const DayRowValues &row = m_timeline.Rows().front();
    const TDateTime referenz = InitialReferenzzeit(m_joined, row);
    const QSignalBlocker block(edDispoZeit);
    edDispoZeit->setTime(ToTime(referenz + OneMs));
    setDisposition(QStringLiteral("edDispoTag"),
                   ToDate(row.Datum).toString(QStringLiteral("dd.MM.yyyy")));
    setDisposition(QStringLiteral("edDispoArbeitsbeginn"),
                   zeitpunkt(GetErsterBeginn(m_joined, row.WindowFrom, row.WindowTo)));
    setDisposition(
        QStringLiteral("edDispoArbeitsende"),
        zeitpunkt(GetLetztesArbeitsende(m_joined, row.WindowFrom, row.WindowTo, row.WindowFrom)));
}

void TfoSchaublattUebersicht::BerechneDispositionshilfe()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetStatus(StatusPanel::Working, tr("Dispositionsübersicht wird erstellt. Bitte warten..."));
    const auto fertig = qScopeGuard([this] {
        SetStatus(StatusPanel::Idle, QString());
        QApplication::restoreOverrideCursor();
    });
    if (m_timeline.Rows().empty() || rgSortierung->checkedId() == 1) {
        m_hilfe = DispositionHelpValues{};
        return;
    }
    const DayRowValues &row = m_timeline.Rows().front();
    DispositionHelpInput in;
    in.Ereignisse = m_events;
    in.Joined = m_joined;
    in.Row = &row;
    in.Limits = m_limits;
    // The end of the row's last event is the first reference; a later time of day typed in
    // "Aktuelle Uhrzeit" moves it within the row's day.
    const TDateTime erste = InitialReferenzzeit(m_joined, row);
    const TDateTime zeit = FromTime(edDispoZeit->time());
    in.Referenzzeit = std::abs(zeit - FromTime(ToTime(erste + OneMs))) < OneMs
                          ? erste
                          : std::floor(row.Datum) + zeit;
    in.ArbeitszeitPlusLenkzeit = rgArbeitszeit->checkedId() != 1;
    m_hilfe = ::BerechneDispositionshilfe(in);
    const DispositionHelpValues &v = m_hilfe;

    const auto dauer = [](const FoundRest &r) {
        return r.Found() ? FormatHM(r.Ende - r.Beginn) : QString();
    };
    setDisposition(QStringLiteral("laDispoWocheLtzRuhezeit24Von"), zeitpunkt(v.Ruhe24.Beginn),
                   false, v.Ruhe24.Found());
    setDisposition(QStringLiteral("laDispoWocheLtzRuhezeit24Bis"), zeitpunkt(v.Ruhe24.Ende), false,
                   v.Ruhe24.Found());
    setDisposition(QStringLiteral("laDispoWocheLtzRuhezeit24Dauer"), dauer(v.Ruhe24), false,
                   v.Ruhe24.Found());
    setDisposition(QStringLiteral("laDispoWocheLtzRuhezeit45Von"), zeitpunkt(v.Ruhe45.Beginn),
                   false, v.Ruhe45.Found());
    setDisposition(QStringLiteral("laDispoWocheLtzRuhezeit45Bis"), zeitpunkt(v.Ruhe45.Ende), false,
                   v.Ruhe45.Found());
    setDisposition(QStringLiteral("laDispoWocheLtzRuhezeit45Dauer"), dauer(v.Ruhe45), false,
                   v.Ruhe45.Found());
    for (const auto &[name, text, fett] :
         {std::tuple{QStringLiteral("laDispoWocheRuhezeit24"), tr("24 Std."), v.Bold24},
          std::tuple{QStringLiteral("laDispoWocheRuhezeit45"), tr("45 Std."), v.Bold45}}) {
        if (QLabel *l = DispoLabel(name)) {
            l->setText(text);
            QFont f = l->font();
            f.setBold(fett);
            l->setFont(f);
        }
    }
    setDisposition(QStringLiteral("laDispoWocheRuhezeit"), zeitpunkt(v.NaechsteWochenruhe));
    setDisposition(QStringLiteral("laDispoWocheRuhezeitDiff"),
                   v.NaechsteWochenruhe ? v.WochenruheDiff.Text : QString(),
                   v.WochenruheDiff.Alarm);

    if (v.TagesruheGefunden) {
        setDisposition(QStringLiteral("laDispoTagLtzRuhezeitVon"),
                       zeitpunkt(v.LetzteTagesruhe.Beginn));
        setDisposition(QStringLiteral("laDispoTagLtzRuhezeitBis"),
                       zeitpunkt(v.LetzteTagesruhe.Ende));
        setDisposition(QStringLiteral("laDispoTagLtzRuhezeitDauer"), dauer(v.LetzteTagesruhe));
    } else {
        // Nothing is invented: the page says that no daily rest was found.
        setDisposition(QStringLiteral("laDispoTagLtzRuhezeitVon"),
                       tr("Keine Tagesruhezeit gefunden"), true);
        setDisposition(QStringLiteral("laDispoTagLtzRuhezeitBis"), QString(), false, false);
        setDisposition(QStringLiteral("laDispoTagLtzRuhezeitDauer"), QString(), false, false);
    }
    const std::tuple<const char *, TDateTime, LabelLook> naechste[] = {
        {"9", v.Ruhezeit9, v.Diff9},
        {"11", v.Ruhezeit11, v.Diff11},
        {"12", v.Ruhezeit12, v.Diff12}};
    for (const auto &[h, zeit2, diff] : naechste) {
        setDisposition(QStringLiteral("laDispoTagRuhezeit%1").arg(QLatin1String(h)),
                       zeitpunkt(zeit2), false, v.TagesruheGefunden);
        setDisposition(QStringLiteral("laDispoTagRuhezeit%1DiffAZ").arg(QLatin1String(h)),
                       diff.Text, diff.Alarm, v.TagesruheGefunden);
    }
    setDisposition(QStringLiteral("laDispoTagRuhezeit3"), zeitpunkt(v.Ruheblock), false,
                   v.Ruheblock != 0);
    setDisposition(QStringLiteral("laDispoTagAnzRZ"), QStringLiteral("%1 %2 %3")
                                                          .arg(v.Verkuerzungen)
                                                          .arg(tr("von"))
                                                          .arg(m_limits.ReductionsPerWeek));
    setDisposition(QStringLiteral("laDispoTagAnzLZ"), QStringLiteral("%1 %2 %3")
                                                          .arg(v.Verlaengerungen)
                                                          .arg(tr("von"))
                                                          .arg(m_limits.ExtensionsPerWeek));
    setDisposition(QStringLiteral("laDispoWocheIstLZ"), FormatHM(v.WocheLZ));
    setDisposition(QStringLiteral("laDispoVorwocheIstLZ"), FormatHM(v.VorwocheLZ));
    setDisposition(QStringLiteral("laDispoTagIstLZ"), FormatHM(v.TagLZ));
    setDisposition(QStringLiteral("laDispoTagSollLZ4_5"), FormatHM(v.LenkzeitSeitUnterbrechung));
    setDisposition(QStringLiteral("laDispoWocheIstAZ"), FormatHM(v.WocheAZ));
    setDisposition(QStringLiteral("laDispoTagIstAZ"), FormatHM(v.TagAZ));
    const std::pair<const char *, const GaugeValues *> gauges[] = {
        {"TagProzentLZ9", &v.LZ9},     {"TagProzentLZ10", &v.LZ10},
        {"TagProzentLZ4_5", &v.LZ4_5}, {"TagProzentAZ8", &v.AZ8},
        {"TagProzentAZ10", &v.AZ10},   {"WocheProzentLZ56", &v.LZ56},
        {"WocheProzentLZ90", &v.LZ90}, {"WocheProzentAZ48", &v.AZ48},
        {"WocheProzentAZ60", &v.AZ60}};
    for (const auto &[name, g] : gauges) {
        const QString prozent = QStringLiteral("laDispo%1").arg(QLatin1String(name));
        QString diff = prozent;
        diff.replace(QStringLiteral("Prozent"), QStringLiteral("Diff"));
        setDisposition(prozent, g->Prozent.Text, g->Prozent.Alarm);
        const bool aktiv = g != &v.LZ10 || v.Verlaengerung10Aktiv;
        setDisposition(diff, g->Differenz.Text, g->Differenz.Alarm, aktiv);
    }
    for (const DispoGaugeWert &g : DispoGauges)
        SetzeGauge(DispoGauge(QString::fromLatin1(g.name)), (v.*g.werte).Progress,
                   (v.*g.werte).Maximum);
    // No extension left this week: the 10-hour line is greyed.
    if (QProgressBar *g = DispoGauge(QStringLiteral("gaDispoTagSollLZ10")))
        GaugeFarbe(g, v.Verlaengerung10Aktiv);
    if (QLabel *l = DispoLabel(QStringLiteral("laSollLZ10")))
        l->setEnabled(v.Verlaengerung10Aktiv);
    // The working values include driving: "+" and the driving symbol say so.
    for (const char *name : {"laTagPlus", "imTagLZ", "laWochePlus", "imWocheLZ"})
        if (QLabel *l = DispoLabel(QString::fromLatin1(name)))
            l->setVisible(v.PlusLenkzeit);
}

void TfoSchaublattUebersicht::bbUpdateClick()
{
    if (!m_timeline.Rows().empty() &&
        ToDate(m_timeline.Rows().front().Datum) == QDate::currentDate()) {
        const TDateTime utc = LocalTimeToUTC(Now());
        if (utc > 0)
            edDispoZeit->setTime(ToTime(utc + OneMs));
    }
    BerechneDispositionshilfe();
}

TObjZeitdisposition *TfoSchaublattUebersicht::GetZeitdisposition()
{
    if (!m_dispo)
        m_dispo = std::make_unique<TObjZeitdisposition>();
    return m_dispo.get();
}

TfrShowZeitdisposition *TfoSchaublattUebersicht::GetZeitdispositionFrame()
{
    if (!m_dispoFrame) {
        QWidget *pa = tsZeitDispo->findChild<QWidget *>(QStringLiteral("paShowDispo"));
        m_dispoFrame = new TfrShowZeitdisposition(pa);
        m_dispoFrame->SetModus(1);
        pa->layout()->addWidget(m_dispoFrame);
    }
    return m_dispoFrame;
}

void TfoSchaublattUebersicht::RechneZeitdisposition()
{
    if (!m_infos)
        m_infos = std::make_unique<TObjZeitDispositionInfos>();
    m_infos->Reset();
    m_infos->FahrerInfo.KartenNr = DispoLabel(QStringLiteral("paDispoKartenNr"))->text();
    m_infos->FahrerInfo.Anzeigename = DispoLabel(QStringLiteral("paDispoFahrername"))->text();
    if (!m_ereignisse.empty()) {
        const TDateTime start = m_ereignisse.back().Beginn - 28;
        for (const TObjUniEreignis &e : m_ereignisse)
            if (e.Beginn >= start)
                m_infos->AddEvent(e.Typ, e.Team, e.Beginn, e.Ende, 1);
    }
    TObjZeitdisposition *dispo = GetZeitdisposition();
    dispo->Infos = m_infos.get();
    dispo->Berechne(false);
    TfrShowZeitdisposition *frame = GetZeitdispositionFrame();
    frame->SetAnzeigeFlag(false);
    frame->Disposition = dispo;
    frame->ZeigeDisposition();
}

void TfoSchaublattUebersicht::ZeigeDisposition()
{
    // The disposition is computed on the descending time line: the latest day is row 1.
    if (rgSortierung->checkedId() == 1) {
        rgSortierung->button(0)->setChecked(true);
        ZeigeZeitstrahl();
    }
    InitDispositionshilfe();
    BerechneDispositionshilfe();
    pcSeiten->setTabEnabled(pcSeiten->indexOf(tsVerstoesse), true);
    if (Deutsch) {
        RechneZeitdisposition();
        pcSeiten->setTabEnabled(pcSeiten->indexOf(tsZeitDispo), true);
        pcSeiten->setCurrentWidget(tsZeitDispo);
    } else {
        pcSeiten->setTabEnabled(pcSeiten->indexOf(tsDispo), true);
        pcSeiten->setCurrentWidget(tsDispo);
    }
    bbDrucken->setEnabled(true);
}

bool TfoSchaublattUebersicht::printPage(QPagedPaintDevice &device)
{
    QWidget *seite = pcSeiten->currentWidget();
    if (seite != tsZeitstrahl && seite != tsDispo)
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRect ziel = painter.viewport();
    QFont titel = painter.font();
    titel.setBold(true);
    painter.setFont(titel);
    const int kopf = painter.fontMetrics().height() * 2;
    painter.drawText(QRect(ziel.left(), ziel.top(), ziel.width(), kopf),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(" ") + windowTitle());
    const QSize quelle = seite->size();
    if (quelle.width() > 0 && quelle.height() > 0) {
        const double skala = std::min(double(ziel.width()) / quelle.width(),
                                      double(ziel.height() - kopf) / quelle.height());
        painter.translate(ziel.left(), ziel.top() + kopf);
        painter.scale(skala, skala);
        seite->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    painter.end();
    return true;
}

QStringList TfoSchaublattUebersicht::ZeitdispositionZeilen() const
{
    QStringList zeilen;
    if (m_dispoFrame)
        m_dispoFrame->ExportZeilen(zeilen);
    return zeilen;
}

void TfoSchaublattUebersicht::bbDruckenClick()
{
    if (pcSeiten->currentWidget() == tsZeitDispo) {
        TDruckAuftrag order;
        order.Auswahl.Kriterium(0) = {tr("Name"), laFahrername->text()};
        order.Auswahl.Kriterium(1) = {tr("Kartennummer"), laKartenNr->text()};
        order.Auswahl.Kriterium(2) = {tr("Datum"), laZeitraumVon->text() + QLatin1Char(' ') +
                                                       laZeitraumBis->text()};
        TDruckListe liste;
        for (const QString &z : ZeitdispositionZeilen())
            liste.emplace_back(z, nullptr);
        order.Liste = &liste;
        order.DruckTyp = DruckTyp::TimeDisposition;
        TfoDrucken drucken(session(), order, this);
        drucken.LoadFormState(true);
        drucken.Execute();
        return;
    }
    // The time line and the disposition help: the page as it stands, on the printer chosen.
    QPrinter drucker(QPrinter::HighResolution);
    QPrintDialog pdDrucken(&drucker, this);
    pdDrucken.setObjectName(QStringLiteral("pdDrucken"));
    if (pdDrucken.exec() != QDialog::Accepted)
        return;
    printPage(drucker); // errors while printing are passed over
}

bool TfoSchaublattUebersicht::Pruefen()
{
    if (!CheckPlausibilitaet())
        return false;
    m_abbruch = false;
    // The disposition is computed on the descending time line.
    if (rgSortierung->checkedId() == 1) {
        rgSortierung->button(0)->setChecked(true);
        ZeigeZeitstrahl();
    }
    m_ergebnisse.Clear();
    const QString woche = UANrWoche.isEmpty() ? UANrTag : UANrWoche;
    QString fehler;
    bool ok = true;
    if (!LeseUAParameter(m_connection, UANrTag, woche, m_parameter, &fehler)) {
        fehler = fehler.isEmpty() ? tr("Die Vorschriften können nicht gelesen werden") : fehler;
        ok = false;
    } else if (m_parameter.empty()) {
        // Without parameters the engine would find nothing: no silent empty check.
        fehler = tr("Für die Vorschrift sind keine Parameter vorhanden");
        ok = false;
    }
    if (!ok) {
        AddFehler(fehler);
        TAZKLaufErgebnis keine;
        keine.Fehler = fehler;
        laModul->setText(AZKModulAnzeige(keine));
    }
    if (ok) {
        TEreignisListe liste;
        liste.reserve(m_ereignisse.size());
        for (const TObjUniEreignis &e : m_ereignisse)
            liste.push_back(&e);
        TAZKLaufEinstellungen einstellungen;
        einstellungen.UANrTag = UANrTag;
        einstellungen.UANrWoche = woche;
        einstellungen.OhneToleranz = true;
        einstellungen.Parameter = &m_parameter;
        // The outside library when one is there (the check run's rule), else the built-in one.
        einstellungen.BibliothekPfad = AZKBibliothekFuerLauf(Bibliothek);
        einstellungen.Progress = [this](TProgressDaten &p) { StatusCallback(p); };
        // The progress window without its total bar; its cancel button sets the cancel flag.
        if (!m_status) {
            m_status = new TfoAZPruefungFahrerStatus(this);
            m_status->OnAbbruch = [this](bool abbruch) { SetAbbruch(abbruch); };
        }
        m_status->ZeigeGesamt(false);
        m_status->SetFortschrittFahrer(0);
        m_status->show();
        const QList<QWidget *> gesperrt{bbAnzeigen, bbAuswahl, bbPruefen, bbAbbruch,
                                        bbDrucken,  bbClose,   tsAuswahl};
        QList<bool> vorher;
        for (QWidget *w : gesperrt) {
            vorher << w->isEnabled();
            w->setEnabled(false);
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_ersterStatus = true;
        const TAZKLaufErgebnis lauf = runAzkCheck(liste, einstellungen, m_ergebnisse);
        QApplication::restoreOverrideCursor();
        m_status->hide();
        for (int i = 0; i < gesperrt.size(); ++i)
            gesperrt[i]->setEnabled(vorher[i]);
        bbAbbruch->setEnabled(false);
        laModul->setText(AZKModulAnzeige(lauf));
        if (!lauf.Ok) {
            AddFehler(lauf.Fehler.isEmpty() ? lauf.ModulText : lauf.Fehler);
            ok = false;
        }
        if (m_abbruch) {
            // Cancelled: the check stays pending; no result page, no disposition.
            m_ergebnisse.Clear();
            return false;
        }
    }
    ZeigePruefergebnis();
    ZeigeDisposition();
    return ok;
}

void TfoSchaublattUebersicht::ZeigePruefergebnis()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetStatus(StatusPanel::Working, tr("Prüfergebnis wird eingelesen. Bitte warten..."));
    const auto fertig = qScopeGuard([this] {
        SetStatus(StatusPanel::Idle, QString());
        QApplication::restoreOverrideCursor();
    });
    std::vector<VerstossText> texte;
    if (m_connection)
        LeseTexte(m_connection, GetLanguageNumber(), texte);
    const UATypLookup typ = [this](const QString &uanr) {
        for (const TObjUW &r : m_parameter)
            if (r.UANr == uanr)
                return r.UATyp;
        return 2;
    };
    sgVerstoesse->setRowCount(0);
    m_zeilenErgebnis.clear();
    for (int i = m_ergebnisse.Count() - 1; i >= 0; --i) {
        const TObjUniEreignis &e = m_ergebnisse.At(i);
        const auto zellen = VerstossZeile(e, texte, typ);
        if (!zellen)
            continue;
        const int row = sgVerstoesse->rowCount();
        sgVerstoesse->insertRow(row);
        for (int c = 0; c < zellen->size(); ++c) {
            auto *item = new QTableWidgetItem(QString(zellen->at(c)).replace(u'~', u'\n'));
            if (c >= 1 && c <= 10)
                item->setTextAlignment(Qt::AlignCenter);
            // Columns 0 to 3 on the window's colour, 6 to 8 on red.
            if (c <= 3)
                item->setBackground(palette().color(QPalette::Window));
            else if (c >= 6 && c <= 8)
                item->setBackground(QColor(255, 0, 0));
            sgVerstoesse->setItem(row, c, item);
        }
        m_zeilenErgebnis.push_back(&e);
    }
    pcSeiten->setTabEnabled(pcSeiten->indexOf(tsVerstoesse), true);
}

void TfoSchaublattUebersicht::sgVerstoesseDblClick()
{
    const int row = sgVerstoesse->currentRow();
    if (row < 0 || std::size_t(row) >= m_zeilenErgebnis.size())
        return;
    const QTableWidgetItem *vs = sgVerstoesse->item(row, 10);
    if (!vs || vs->text() != QLatin1String("x"))
        return;
    const TObjUniEreignis &e = *m_zeilenErgebnis[std::size_t(row)];
    std::vector<AktivitaetsZeile> zeilen;
    zeilen.reserve(std::size_t(sgDaten->rowCount()));
    const auto text = [this](int r, int c) {
        const QTableWidgetItem *item = sgDaten->item(r, c);
        return item ? item->text() : QString();
    };
    for (int r = 0; r < sgDaten->rowCount(); ++r)
        zeilen.push_back({text(r, 0), text(r, 1), text(r, 5), text(r, 9)});
    const int treffer =
        findActivity(zeilen, rgSortierung->checkedId() != 1, e.Nachname, e.Vorname, e.Beginn);
    if (treffer >= 0) {
        sgDaten->selectRow(treffer);
        sgDaten->scrollToItem(sgDaten->item(treffer, 0), QAbstractItemView::PositionAtTop);
    }
    pcSeiten->setCurrentWidget(tsDaten);
    sgDaten->setFocus();
}

namespace {

void Uebernehmen(TfoSchaublattUebersicht &fenster, const TfoAbsBasis &aufrufer)
{
    fenster.LoadFormState(true);
}

} // namespace

void showDispositionOverview(const TfoAbsBasis &aufrufer, THvbConnection *verbindung,
                             QWidget *parent)
{
    TfoSchaublattUebersicht fenster(aufrufer.session(), verbindung, false, parent);
    Uebernehmen(fenster, aufrufer);
    fenster.ExecuteAuswahl(false);
}

void showDispositionOverviewPreset(const TfoAbsBasis &aufrufer, THvbConnection *verbindung,
                                   const QString &kartennummer, TDateTime von, TDateTime bis,
                                   bool automatischerStart, QWidget *parent)
{
    TfoSchaublattUebersicht fenster(aufrufer.session(), verbindung, automatischerStart, parent);
    Uebernehmen(fenster, aufrufer);
    fenster.SetVorgabe(kartennummer, von, bis);
    fenster.ExecuteAuswahl(true);
}

void TfoSchaublattUebersicht::selektionGeaendert()
{
    if (m_baut)
        return;
    m_veraltet = true;
    if (!m_dateiModus) {
        TageLimit = 365;
        bbDrucken->setEnabled(false);
    }
    SetStatusText(QString(), 2);
}

void TfoSchaublattUebersicht::bbAuswahlClick()
{
    if (pcSeiten->currentWidget() == tsZeitstrahl && !m_veraltet) {
        ZeigeZeitstrahl();
        return;
    }
    if (!CheckPlausibilitaet())
        return;
    m_liest = true;
    LeseDaten();
    m_liest = false;
}

void TfoSchaublattUebersicht::takeOverEvents()
{
    std::vector<TObjUniEreignis> ereignisse;
    ereignisse.reserve(m_sammlung->Anzahl());
    for (const TObjUniEreignis *e : m_sammlung->Ereignisliste())
        ereignisse.push_back(*e);
    for (const QString &fehler : m_sammlung->Fehler())
        AddFehler(fehler);
    SetEreignisse(std::move(ereignisse));
}

bool TfoSchaublattUebersicht::LeseDaten()
{
    if (!m_veraltet)
        return !m_ereignisse.empty();
    // A new load: a cancel of the previous one must not stop it.
    m_abbruch = false;
    if (!m_sammlung)
        m_sammlung = std::make_unique<ActivityGathering>(GatheringVariant::Disposition);
    GatheringSelection auswahl;
    auswahl.Mandant = Mandant ? Mandant->Rec.Mandant : 1;
    if (cbName->isChecked()) {
        const QVariantList fahrer = cbNameVon->currentData().toList();
        auswahl.Name = true;
        auswahl.NameVonNachname = auswahl.NameBisNachname = fahrer.value(1).toString();
        auswahl.NameVonVorname = auswahl.NameBisVorname = fahrer.value(2).toString();
    } else {
        auswahl.KartenNr = true;
        auswahl.KartenNrVon = auswahl.KartenNrBis = GewaehlteKartennummer();
    }
    auswahl.Datum = cbDatum->isChecked();
    auswahl.DatumVon = FromDate(edDatumVon->date());
    auswahl.DatumBis = FromDate(edDatumBis->date());
    auswahl.UngesteckteZeiten = cbUngesteckteZeiten->isChecked();
    if (const auto *h =
            static_cast<const TRecHerkunft *>(cbHerkunft->currentData().value<const void *>())) {
        auswahl.Satzart = h->Satzart;
        auswahl.Schaublatt = h->Schaublatt;
    }
    if (cbDatum->isChecked())
        TageLimit = int(edDatumVon->date().daysTo(edDatumBis->date())) + 1;
    m_sammlung->SetSelection(auswahl);
    m_sammlung->SetVeraltet();
    m_sammlung->Yield = [this] {
        // The animation moves and "Abbrechen" is seen while pending messages are processed.
        QApplication::processEvents();
        if (m_abbruch)
            m_sammlung->Cancel();
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QWidget *w : {static_cast<QWidget *>(bbAuswahl), static_cast<QWidget *>(bbPruefen),
                       static_cast<QWidget *>(bbDrucken), static_cast<QWidget *>(bbClose),
                       static_cast<QWidget *>(tsAuswahl)})
        w->setEnabled(false);
    for (QWidget *seite : {tsVerstoesse, tsDispo, tsZeitDispo})
        pcSeiten->setTabEnabled(pcSeiten->indexOf(seite), false);
    bbAbbruch->setEnabled(true);
    SetStatus(StatusPanel::Working, tr("Daten werden eingelesen! Bitte warten ..."));
    SetStatusText(QString(), 2);
    startAnimation();
    const bool ok = m_sammlung->LeseDaten(m_connection);
    stoppeAnimation();
    for (QWidget *w : {static_cast<QWidget *>(bbAuswahl), static_cast<QWidget *>(bbClose),
                       static_cast<QWidget *>(tsAuswahl)})
        w->setEnabled(true);
    bbAbbruch->setEnabled(false);
    QApplication::restoreOverrideCursor();
    SetStatus(StatusPanel::Idle, tr("Dateneinlesen beendet!"));
    ClearFehler();
    if (!ok)
        AddFehler(tr("Die Daten können nicht gelesen werden"));
    takeOverEvents();
    m_veraltet = m_ereignisse.empty() || !ok || m_sammlung->Cancelled();
    return !m_ereignisse.empty();
}

void TfoSchaublattUebersicht::ZeigeDatei()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClearFehler();
    m_abbruch = false;
    if (!m_sammlung)
        m_sammlung = std::make_unique<ActivityGathering>(GatheringVariant::Disposition);
    GatheringSelection auswahl;
    auswahl.Datum = true;
    auswahl.DatumVon = FromDate(edDatumVon->date());
    auswahl.DatumBis = FromDate(edDatumBis->date());
    auswahl.UngesteckteZeiten = cbUngesteckteZeiten->isChecked();
    m_sammlung->SetSelection(auswahl);
    const DispositionFileResult ergebnis =
        readDispositionFile(*m_sammlung, m_datei, cbUngesteckteZeiten->isChecked(), m_connection);
    if (ergebnis == DispositionFileResult::Unlesbar)
        AddFehler(MessageText(133, {m_datei.Dateiname}));
    // A missing file was told with (068) when it was handed over; a vehicle-unit file has no
    // driver activities: both show an empty time line.
    takeOverEvents();
    QApplication::restoreOverrideCursor();
}

bool showDispositionOverviewAfterTakeover(const TfoAbsBasis &aufrufer, THvbConnection *verbindung,
                                          const std::vector<int> &kartenIDs)
{
    if (kartenIDs.empty())
        return false; // nothing taken over: no disposition
    TfoSchaublattUebersicht fenster(aufrufer.session(), verbindung, true);
    const TDateTime jetzt = Now();
    fenster.SetVorgabe(QString(), jetzt - 28, jetzt, kartenIDs.front());
    fenster.ExecuteAuswahl(true);
    return true;
}

void showDispositionOverviewFile(const TfoAbsBasis &aufrufer, THvbConnection *verbindung,
                                 const DispositionArchiveFile &datei, QWidget *parent)
{
    TfoSchaublattUebersicht fenster(aufrufer.session(), verbindung, true, parent);
    Uebernehmen(fenster, aufrufer);
    fenster.SetDTGDaten(datei);
    fenster.ExecuteDatei();
}

void TfoSchaublattUebersicht::showRulers()
{
    // The rulers show the time scale of one day window: day 0 from day begin to day end.
    const TDateTime beginn = FromTime(edBeginn->time());
    for (TZeitStrahl *lineal : {zsLinealO, zsLinealU}) {
        lineal->SetAnzVon(beginn);
        lineal->SetAnzBis(beginn + 1.0 - OneMs);
    }
}

void TfoSchaublattUebersicht::fillRuleSets()
{
    if (!m_connection)
        return;
    std::vector<Regelwerk> liste;
    QString fehler;
    if (!readRuleSets(m_connection, liste, &fehler)) {
        AddFehler(fehler); // no rule set means no check: say so now
        return;
    }
    const QSignalBlocker tag(cbUWTag);
    const QSignalBlocker woche(cbUWWoche);
    cbUWTag->clear();
    cbUWWoche->clear();
    int erster = -1;
    for (const Regelwerk &r : liste) {
        const QString text = r.UANr + QLatin1Char(';') + r.Bez;
        const QVariantList daten{r.UANr, r.UATyp, r.KZAZG};
        cbUWTag->addItem(text, daten);
        cbUWWoche->addItem(text, daten);
        if (erster < 0 && r.UATyp == 2)
            erster = cbUWTag->count() - 1;
    }
    // The daily choice is the first rule set of type 2 (or one the opener named); the weekly
    // choice follows it.
    int wahl = UANrTag.isEmpty() ? erster : cbUWTag->findText(UANrTag, Qt::MatchStartsWith);
    if (wahl < 0)
        wahl = std::max(erster, 0);
    cbUWTag->setCurrentIndex(wahl);
    const int wochenWahl =
        UANrWoche.isEmpty() ? wahl : cbUWWoche->findText(UANrWoche, Qt::MatchStartsWith);
    cbUWWoche->setCurrentIndex(wochenWahl < 0 ? wahl : wochenWahl);
    regelwerkGewaehlt();
}

void TfoSchaublattUebersicht::regelwerkGewaehlt()
{
    const QVariantList tag = cbUWTag->currentData().toList();
    if (tag.size() == 3) {
        UANrTag = tag.at(0).toString();
        KZAZG = tag.at(2).toInt();
    }
    const QVariantList woche = cbUWWoche->currentData().toList();
    if (woche.size() == 3)
        UANrWoche = woche.at(0).toString();
}

bool TfoSchaublattUebersicht::HatExportRecht() const
{
    return !ACL || ACL->HatRecht(120, 80);
}

void TfoSchaublattUebersicht::pmDatenexportClick(QTableWidget *grid)
{
    if (!grid || grid->rowCount() == 0)
        return;
    // The export reads a string grid: the header row, then the rows as shown.
    THStringGrid daten;
    daten.SetColCount(grid->columnCount());
    daten.SetRowCount(grid->rowCount() + 1);
    daten.SetFixedRows(1);
    for (int c = 0; c < grid->columnCount(); ++c) {
        // The string grid breaks its lines at "~".
        const auto text = [](const QTableWidgetItem *item) {
            return item ? QString(item->text()).replace(u'\n', u'~') : QString();
        };
        daten.SetCells(c, 0, text(grid->horizontalHeaderItem(c)));
        for (int r = 0; r < grid->rowCount(); ++r)
            daten.SetCells(c, r + 1, text(grid->item(r, c)));
    }
    TfoAbsDatenExport exportFenster(session(), this);
    exportFenster.LoadFormState(true);
    exportFenster.SetKopf(QStringLiteral("DRO|VANA"));
    QString bereich = windowTitle();
    if (bereich.startsWith(QStringLiteral("DRO|VANA "), Qt::CaseInsensitive))
        bereich = bereich.mid(9);
    exportFenster.SetBereich(bereich);
    QString name = objectName();
    if (name.startsWith(QStringLiteral("fo")))
        name = name.mid(2);
    if (grid == sgVerstoesse)
        name += tr("Verstoesse");
    exportFenster.SetDefaultName(name);
    exportFenster.SetStringGrid(&daten);
    exportFenster.Execute();
}
