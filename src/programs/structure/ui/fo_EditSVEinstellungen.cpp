/*
 * Builds the dialog in which a tenant's structure settings are read, edited and written back
 * through tuEinstellungen. The constructor creates and connects the widgets and then fills them
 * through LeseEinstellungen. The enabled state of bbSpeichern doubles as the mark for unsaved
 * edits: Geaendert sets it, loading and saving clear it, and done asks before it lets such edits
 * go. While m_laden is true, changes made by the code itself do not count as edits.
 */
#include "fo_EditSVEinstellungen.h"

#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

QString Tr(const char *german)
{
    return TranslateText(german);
}

} // namespace

TfoEditSVEinstellungen::TfoEditSVEinstellungen(const WindowSession &session, int mandant,
                                               bool aendern, bool strukturTabelle, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_mandant(mandant), m_aendern(aendern),
      m_strukturTabelle(strukturTabelle)
{
    setObjectName(QStringLiteral("foEditSVEinstellungen"));
    setWindowTitle(QStringLiteral("DRO|VANA_SV Verwaltung Einstellungen [05010]"));
    auto *inhalt = new QVBoxLayout(paDaten);
    paEinstellungen = new QGroupBox(paDaten);
    paEinstellungen->setObjectName(QStringLiteral("paEinstellungen"));
    inhalt->addWidget(paEinstellungen);
    auto *form = new QVBoxLayout(paEinstellungen);
    cbSVAktiv =
        new QCheckBox(Tr("Strukturverwaltung/Benutzerberechtigung aktivieren"), paEinstellungen);
    cbSVAktiv->setObjectName(QStringLiteral("cbSVAktiv"));
    form->addWidget(cbSVAktiv);
    auto *anzahl = new QFormLayout;
    edAnzahlEbenen = new QSpinBox(paEinstellungen);
    edAnzahlEbenen->setObjectName(QStringLiteral("edAnzahlEbenen"));
    edAnzahlEbenen->setRange(0, 9);
    anzahl->addRow(Tr("Anzahl Strukturebenen"), edAnzahlEbenen);
    form->addLayout(anzahl);
    auto *namen = new QGroupBox(Tr("Bezeichnung der Strukturebenen"), paEinstellungen);
    namen->setObjectName(QStringLiteral("gbBezeichnungen"));
    auto *raster = new QGridLayout(namen);
    static const char *const ebenen[10][2] = {
        {"laBezEbene0", "edBezEbene0"}, {"laBezEbene1", "edBezEbene1"},
        {"laBezEbene2", "edBezEbene2"}, {"laBezEbene3", "edBezEbene3"},
        {"laBezEbene4", "edBezEbene4"}, {"laBezEbene5", "edBezEbene5"},
        {"laBezEbene6", "edBezEbene6"}, {"laBezEbene7", "edBezEbene7"},
        {"laBezEbene8", "edBezEbene8"}, {"laBezEbene9", "edBezEbene9"}};
    for (int i = 0; i < 10; ++i) {
        laBezEbene[std::size_t(i)] = new QLabel(QString::number(i), namen);
        laBezEbene[std::size_t(i)]->setObjectName(QString::fromLatin1(ebenen[i][0]));
        edBezEbene[std::size_t(i)] = new QLineEdit(namen);
        edBezEbene[std::size_t(i)]->setObjectName(QString::fromLatin1(ebenen[i][1]));
        edBezEbene[std::size_t(i)]->setMaxLength(50);
        edBezEbene[std::size_t(i)]->setMinimumWidth(300);
        raster->addWidget(laBezEbene[std::size_t(i)], i, 0);
        raster->addWidget(edBezEbene[std::size_t(i)], i, 1);
        connect(edBezEbene[std::size_t(i)], &QLineEdit::textEdited, this,
                &TfoEditSVEinstellungen::Geaendert);
    }
    form->addWidget(namen);
    form->addStretch();
    bbSpeichern = new QPushButton(Tr("S&peichern"), this);
    bbSpeichern->setObjectName(QStringLiteral("bbSpeichern"));
    // The button goes in front of the last entry of the panel's layout: with three entries it
    // lands at index 2 and the former last one moves to 3.
    if (auto *knoepfe = qobject_cast<QBoxLayout *>(SpeedPanel->layout()))
        knoepfe->insertWidget(knoepfe->count() - 1, bbSpeichern);
    connect(bbSpeichern, &QPushButton::clicked, this, &TfoEditSVEinstellungen::bbSpeichernClick);
    connect(cbSVAktiv, &QCheckBox::toggled, this, &TfoEditSVEinstellungen::Geaendert);
    // valueChanged also fires when code sets the value, so the rows follow during loading too;
    // Geaendert then holds back because of m_laden.
    connect(edAnzahlEbenen, &QSpinBox::valueChanged, this, [this] {
        ZeigeEbenen();
        Geaendert();
    });
    LeseEinstellungen();
}

void TfoEditSVEinstellungen::LeseEinstellungen()
{
    ClearFehler();
    m_laden = true;
    TRecEinstellungenSV sv;
    tuEinstellungen().GetSVEinstellungen(m_mandant, sv);
    cbSVAktiv->setChecked(sv.Aktiv);
    // There are ten name rows, 0 to 9, so the stored count is cut to that range: a stored 12 shows
    // as 9.
    edAnzahlEbenen->setValue(std::clamp(sv.Ebenen, 0, 9));
    for (int i = 0; i < 10; ++i)
        edBezEbene[std::size_t(i)]->setText(sv.Bezeichnungen[std::size_t(i)]);
    // setValue emits nothing when the value stays the same, for example a stored 0 in a fresh spin
    // box, so the rows are set here in any case.
    ZeigeEbenen();
    // Without the structure table the stored activation is overruled: the box is cleared and
    // locked. This must happen before m_laden is reset, or it would count as an edit.
    if (!m_strukturTabelle) {
        cbSVAktiv->setChecked(false);
        cbSVAktiv->setEnabled(false);
    }
    paEinstellungen->setEnabled(m_aendern);
    bbSpeichern->setEnabled(false);
    m_laden = false;
}

int TfoEditSVEinstellungen::Execute()
{
    return TfoAbsCustomSub::Execute();
}

// Level 0 is the top unit and is not part of the count, hence <=: a count of 3 shows the four rows
// 0 to 3.
void TfoEditSVEinstellungen::ZeigeEbenen()
{
    const int n = edAnzahlEbenen->value();
    for (int i = 0; i < 10; ++i) {
        laBezEbene[std::size_t(i)]->setVisible(i <= n);
        edBezEbene[std::size_t(i)]->setVisible(i <= n);
    }
}

void TfoEditSVEinstellungen::Geaendert()
{
    if (!m_laden)
        bbSpeichern->setEnabled(true);
}

bool TfoEditSVEinstellungen::IstAktiv() const
{
    return cbSVAktiv->isChecked();
}

void TfoEditSVEinstellungen::bbSpeichernClick()
{
    ClearFehler();
    TRecEinstellungenSV sv;
    sv.Gefunden = true;
    sv.Aktiv = cbSVAktiv->isChecked();
    sv.Ebenen = edAnzahlEbenen->value();
    // The names of hidden rows are stored too, so lowering the number of levels does not lose
    // them.
    for (int i = 0; i < 10; ++i)
        sv.Bezeichnungen[std::size_t(i)] = edBezEbene[std::size_t(i)]->text();
    tuEinstellungen().SetSVEinstellungen(m_mandant, sv);
    bbSpeichern->setEnabled(false);
}

// Returning without the base call keeps the dialog open with its edits; only a clear yes discards
// them.
void TfoEditSVEinstellungen::done(int result)
{
    if (bbSpeichern->isEnabled() &&
        ShowUserMessage(Tr("(027) Eingaben verwerfen?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TfoAbsCustomSub::done(result);
}
