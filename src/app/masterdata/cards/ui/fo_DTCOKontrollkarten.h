#pragma once

#include "control_card_choice.h"
#include "control_card_reading.h"
#include "fo_AbsBasis.h"

#include <array>
#include <memory>

class KontrollkartenSortierung;
struct KontrollkartenAuswahl;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class THStringGrid;
class THvbConnection;

/** The control activities recorded on one control or company card. */
class TfoDTCOKontrollkartenAnzeige final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    /**
     * `leser` reads a control card and stores its activities (by default the one the import
     * offers); without one "&Kontrollkarte auswerten..." stays disabled.
     */
    explicit TfoDTCOKontrollkartenAnzeige(
        const WindowSession &session, QWidget *parent = nullptr,
        THvbConnection *connection = nullptr,
        ControlCardReading::Reader leser = ControlCardReading::GetReader());
    ~TfoDTCOKontrollkartenAnzeige() override;

    /** The card shown (in and out: the card read, 0 for none) and its kind (3 or 4). */
    int KartenID = 0;
    int Kartentyp = 3;

    /** Reads the header and the list, then shows the window modally. */
    int Execute() override;
    /** A click on the title of a column (1 to 6): its own direction, the list sorted by it. */
    void lvDatenColumnClick(int spalte);
    /**
     * "&Kontrollkarte auswerten...": reads a card and stores its activities for the shown card
     * (or the one chosen after the read), which the window then shows.
     */
    void bbAuswahlKartenleserClick();
    /** "&Drucken...": the print selection of the card kind, on the shown card. */
    void bbDruckenClick();
    /** "&Reorganisation...": the reorganisation of the card kind; the list is read again. */
    void bbReorgClick();

private:
    void leseKopf();
    void leseListe();

    THvbConnection *m_connection;
    ControlCardReading::Reader m_leser;
    std::unique_ptr<KontrollkartenSortierung> m_sortierung;
    bool m_lokal = false;
    QPushButton *bbDrucken = nullptr;
    QPushButton *bbAuswahlKartenleser = nullptr;
    QPushButton *bbReorg = nullptr;
    QLineEdit *edKartennummer = nullptr;
    QLineEdit *edName = nullptr;
    QTreeWidget *lvDaten = nullptr;
};

/** Counts and deletes the control activities of a selection up to a point in time. */
class TfoDTCOKontrollkartenReorg final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoDTCOKontrollkartenReorg(const WindowSession &session, QWidget *parent = nullptr,
                                        THvbConnection *connection = nullptr);
    ~TfoDTCOKontrollkartenReorg() override;

    /** The card kind of the opener: the scope it starts with. */
    int Kartentyp = 0;
    /** Set when records were deleted. */
    bool Geloescht = false;

    int Execute() override;
    bool CheckPlausibilitaet() override;
    /** "&Prüfen": the counts of every tenant and of the selection. */
    void bbPruefenClick();
    /** "&Löschen" (asks first): deletes the selection's records and logs them. */
    void bbLoeschenClick();

private:
    void auswahlGeaendert();
    void setStatus(const QString &text, int stil);
    void zeigeAnzahl(int zeile, const std::array<int, 2> &anzahl);
    KontrollkartenAuswahl auswahl() const;

    THvbConnection *m_connection;
    int m_idKarte = 0;
    std::array<int, 2> m_zuLoeschen{};
    QComboBox *cbUmfang = nullptr;
    ControlCardChoice m_karte;
    QCheckBox *cbZeitraum = nullptr;
    QDateTimeEdit *edBis = nullptr;
    std::array<std::array<QLineEdit *, 3>, 2> edStatistik{};
    QLabel *paStatus = nullptr;
    QPushButton *bbPruefen = nullptr;
    QPushButton *bbLoeschen = nullptr;
};

/** Selects control activities of one or all cards and prints them as the control-card report. */
class TfoDTCOKontrollkartenDruck final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoDTCOKontrollkartenDruck(const WindowSession &session, QWidget *parent = nullptr,
                                        THvbConnection *connection = nullptr);
    ~TfoDTCOKontrollkartenDruck() override;

    /** The card kind of the opener (the scope it starts with) and its card number (or empty). */
    int Kartentyp = 0;
    QString Kartennummer;

    int Execute() override;
    bool CheckPlausibilitaet() override;
    /** "Anzeige/Druck...": collects the selection and hands it to the print window. */
    void bbDruckClick();
    /** The report's rows of the last collection (row 0 the header). */
    const THStringGrid *Grid() const { return m_grid.get(); }

private:
    THvbConnection *m_connection;
    bool m_lokal = false;
    int m_idKarte = 0;
    std::unique_ptr<THStringGrid> m_grid;
    QComboBox *cbUmfang = nullptr;
    QComboBox *cbSortierung = nullptr;
    ControlCardChoice m_karte;
    QCheckBox *cbDatum = nullptr;
    QDateTimeEdit *edVon = nullptr;
    QDateTimeEdit *edBis = nullptr;
    QLabel *paStatus = nullptr;
    QPushButton *bbDruck = nullptr;
};
