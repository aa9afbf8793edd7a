#include "fo_SerienimportFEEinstellungenSK.h"

#include "reader_window_sk.h"
#include "tu_hcomplib_text.h"
#include "un_FehlertexteSK.h"
#include "uplang.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using readerkit::named;
using readerkit::Tr;

TfoSerienimportFEEinstellungenSK::TfoSerienimportFEEinstellungenSK(const QString &programmOrdner,
                                                                   QWidget *parent)
    : ReaderWindowSK(parent), m_programmOrdner(programmOrdner)
{
    setObjectName(QStringLiteral("foSerienimportFEEinstellungenSK"));
    baue();
}

TfoSerienimportFEEinstellungenSK::~TfoSerienimportFEEinstellungenSK() = default;

void TfoSerienimportFEEinstellungenSK::baue()
{
    bbSpeichern = addSpeedButton("bbSpeichern", "S&peichern");
    connect(bbSpeichern, &QPushButton::clicked, this,
            &TfoSerienimportFEEinstellungenSK::bbSpeichernClick);

    auto *haupt = new QVBoxLayout(paDaten);
    auto *gb = new QGroupBox(Tr("Abruf"), paDaten);
    auto *raster = new QGridLayout(gb);
    int zeile = 0;
    cbFEAbruf = named(new QCheckBox(Tr("Abruf Fahrzeugeinheit"), gb), "cbFEAbruf");
    raster->addWidget(cbFEAbruf, zeile++, 0, 1, 3);
    // Blocks 2 to 5; block 1, the overview, is always read.
    QCheckBox **boxen[] = {&cbBlock2, &cbBlock3, &cbBlock4, &cbBlock5};
    for (int i = 0; i < 4; ++i) {
        const readerkit::VuBlockText &b = readerkit::VuBlockTexts[i + 1];
        QCheckBox *box = named(new QCheckBox(Tr(b.Text), gb), b.Name);
        *boxen[i] = box;
        auto *text = new QLabel(Tr(b.Beschreibung), gb);
        text->setWordWrap(true);
        raster->addWidget(box, zeile, 1);
        raster->addWidget(text, zeile, 2);
        ++zeile;
        if (box == cbBlock2) {
            // The period choices of block 2.
            auto *gruppe = new QButtonGroup(this);
            const char *const texte[] = {"Auslesen des gesamten Zeitraumes lt. FE",
                                         "Auslesen ab dem letzten Download lt. FE",
                                         "Auslesen ab dem letzten Download lt. Fahrzeugstammsatz",
                                         "Auslesen der letzten "};
            const char *const namen[] = {"rbZeitraum0", "rbZeitraum1", "rbZeitraum2",
                                         "rbZeitraum3"};
            for (int i = 0; i < 4; ++i) {
                rbZeitraum[i] = named(new QRadioButton(Tr(texte[i]), gb), namen[i]);
                gruppe->addButton(rbZeitraum[i], i);
                if (i < 3) {
                    raster->addWidget(rbZeitraum[i], zeile++, 2);
                    continue;
                }
                auto *tage = new QHBoxLayout();
                edAnzTage = named(new QSpinBox(gb), "edAnzTage");
                edAnzTage->setRange(0, 365);
                tage->addWidget(rbZeitraum[i]);
                tage->addWidget(edAnzTage);
                tage->addWidget(new QLabel(Tr("Tage"), gb));
                tage->addStretch(1);
                raster->addLayout(tage, zeile++, 2);
            }
        }
    }
    cbFKAbruf = named(new QCheckBox(Tr("Abruf Fahrerkarte"), gb), "cbFKAbruf");
    raster->addWidget(cbFKAbruf, zeile++, 0, 1, 3);
    raster->setColumnStretch(2, 1);
    haupt->addWidget(gb);
    haupt->addStretch(1);

    for (QCheckBox *c : {cbFEAbruf, cbBlock2, cbBlock3, cbBlock4, cbBlock5, cbFKAbruf})
        connect(c, &QCheckBox::toggled, this, &TfoSerienimportFEEinstellungenSK::Freigabe);
    for (QRadioButton *r : rbZeitraum)
        connect(r, &QRadioButton::toggled, this, &TfoSerienimportFEEinstellungenSK::Freigabe);
    connect(edAnzTage, &QSpinBox::valueChanged, this, [this] { bbSpeichern->setEnabled(true); });
    resize(720, 520);
}

void TfoSerienimportFEEinstellungenSK::Freigabe()
{
    const bool fe = cbFEAbruf->isChecked();
    for (QCheckBox *c : {cbBlock2, cbBlock3, cbBlock4, cbBlock5})
        c->setEnabled(fe);
    const bool zeitraum = fe && cbBlock2->isChecked();
    for (QRadioButton *r : rbZeitraum)
        r->setEnabled(zeitraum);
    edAnzTage->setEnabled(zeitraum && rbZeitraum[3]->isChecked());
    bbSpeichern->setEnabled(true);
}

void TfoSerienimportFEEinstellungenSK::ZeigeVorgaben()
{
    cbFEAbruf->setChecked(m_vorgaben.FEAbruf);
    cbBlock2->setChecked(m_vorgaben.FEAbrufBlock2);
    cbBlock3->setChecked(m_vorgaben.FEAbrufBlock3);
    cbBlock4->setChecked(m_vorgaben.FEAbrufBlock4);
    cbBlock5->setChecked(m_vorgaben.FEAbrufBlock5);
    rbZeitraum[std::clamp(m_vorgaben.FEAbrufBlock2Modus, 0, 3)]->setChecked(true);
    edAnzTage->setValue(m_vorgaben.FEAbrufAnzTage);
    cbFKAbruf->setChecked(m_vorgaben.FKAbruf);
    Freigabe();
}

void TfoSerienimportFEEinstellungenSK::Vorbereiten(const TEinstellungen &e)
{
    m_vorgaben = LeseVorgaben(m_programmOrdner);
    ZeigeVorgaben();
    bbSpeichern->setEnabled(false);
    setWindowTitle(ErsetzeEditionsname(
        e.Edition, Tr("DRO|VANA-WebClient Einstellungen Serienabruf FE [02091]")));
}

bool TfoSerienimportFEEinstellungenSK::Execute(const TEinstellungen &e)
{
    Vorbereiten(e);
    return TfoAbsCustomSub::Execute() == QDialog::Accepted;
}

void TfoSerienimportFEEinstellungenSK::FormShow()
{
    TfoAbsCustomSub::FormShow();
    bbSpeichern->setEnabled(false);
}

void TfoSerienimportFEEinstellungenSK::bbSpeichernClick()
{
    m_vorgaben.FEAbruf = cbFEAbruf->isChecked();
    m_vorgaben.FEAbrufBlock2 = cbBlock2->isChecked();
    m_vorgaben.FEAbrufBlock3 = cbBlock3->isChecked();
    m_vorgaben.FEAbrufBlock4 = cbBlock4->isChecked();
    m_vorgaben.FEAbrufBlock5 = cbBlock5->isChecked();
    for (int i = 0; i < 4; ++i)
        if (rbZeitraum[i]->isChecked())
            m_vorgaben.FEAbrufBlock2Modus = i;
    m_vorgaben.FEAbrufAnzTage = edAnzTage->value();
    m_vorgaben.FKAbruf = cbFKAbruf->isChecked();
    SpeichereVorgaben(m_vorgaben, m_programmOrdner);
    bbSpeichern->setEnabled(false);
    done(QDialog::Accepted);
}

bool TfoSerienimportFEEinstellungenSK::mayClose()
{
    return !bbSpeichern->isEnabled() ||
           ShowUserMessageSK(27, mtConfirmation, {mbYes, mbNo}) == mrYes;
}
