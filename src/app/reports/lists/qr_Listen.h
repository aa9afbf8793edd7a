#pragma once

#include "qr_AbsBasis.h"

#include <QStringList>

class THStringGrid;

/** Cuts a text strictly every count characters (one memo line each). */
QStringList SchneideText(const QString &text, int count);

/**
 * The status lines of the batch import protocol: up to 55 characters a line; a longer text
 * breaks after the 55th character when the 55th or 56th is a blank, else after the last blank
 * among positions 36-55, else after 35 characters. "~" prints as a blank.
 */
QStringList StatusZeilen(const QString &text);

/**
 * Base of the list reports: one detail line per grid row (rows 1 to the last), white and grey
 * lines alternating, the window's selection in a title band, the captions in a column header.
 */
class TqrListBasis : public TqrAbsBasis
{
public:
    void SetGrid(THStringGrid *grid);
    void SetAuswahl(const TRecAuswahl &auswahl);
    void InitReport() override;

    ReportBand *qbTitel = nullptr;
    ReportBand *qbSpalten = nullptr;
    ReportBand *qbDetail = nullptr;

protected:
    struct Spalte
    {
        const char *name;
        int gridColumn;
        double left, width;
        int memoChars; ///< > 0: a memo cut into pieces of that many characters
    };
    /** Title, caption label, columns and selection lines of the report. */
    virtual void Gestalten() = 0;
    /** Fills the detail labels from the current row; returns the band height it needs. */
    virtual double fillRow(int row);
    /** Sets the title band from the selection. */
    virtual void FuelleAuswahl() {}

    void SetTitel(const QString &reportTitle, const QString &label);
    void AddSpalte(const Spalte &spalte, const QString &caption);
    void AddAuswahlZeile(const char *captionName, const char *valueName, int line);
    /** A selection line: the labels "laCaption<name>" and "laAuswahl<name>" of its line. */
    struct AuswahlEintrag
    {
        const char *name;
        int line;
    };
    void AddAuswahlZeilen(std::initializer_list<AuswahlEintrag> zeilen);
    /**
     * The framed title band with its heading "Auswahl" and, with `zeitdarstellung`, the label
     * of the time display at its right.
     */
    void AuswahlKopf(bool zeitdarstellung);
    /**
     * The driver lines a selection block of the driver lists starts with: origin, sort order,
     * name, card number and the three groups.
     */
    void AddFahrerAuswahlZeilen();
    /**
     * The vehicle lines of the status-file evaluations: sort order, registration, unit, search
     * field, the three groups, department, cost centre, main and sub group, and the period.
     */
    void AddStatusdateiAuswahlZeilen();
    /** A column of its own values (no grid column): value label, left, width and caption. */
    struct Textspalte
    {
        const char *name;
        double left, width;
        const char *caption; ///< translated; empty stays empty
    };
    void AddTextspalten(std::initializer_list<Textspalte> spalten);
    double MemoHoehe(int lines) const;

    THStringGrid *m_grid = nullptr;
    TRecAuswahl m_auswahl;
    std::vector<Spalte> m_spalten;
    struct AuswahlZeile
    {
        QString captionName, valueName;
        int line;
    };
    std::vector<AuswahlZeile> m_auswahlZeilen;
    int m_row = 0;
    int m_geliefert = 0;
    int m_gedruckt = 0; ///< printed detail lines; counts on across runs of the same form
    double m_designHoehe = 16;
};

/** The logbook (report type 24). */
class TqrLogbuch final : public TqrListBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrLogbuch"); }

protected:
    void Gestalten() override;
    double fillRow(int row) override;
};

/** The protocol of a batch import (report type 31, landscape, no selection). */
class TqrProtokollSerienimport final : public TqrListBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrProtokollSerienimport"); }

protected:
    void Gestalten() override;
    double fillRow(int row) override;
};

/** The due-date list (report type 32). */
class TqrTerminliste final : public TqrListBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrTerminliste"); }

protected:
    void Gestalten() override;
    double fillRow(int row) override;
};

/** The archive history (report type 34). */
class TqrArchivHistorie final : public TqrListBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrArchivHistorie"); }

protected:
    void Gestalten() override;
    void FuelleAuswahl() override;
};

/** The driver information stored for a card (report type 36). */
class TqrKartenFahrerInfo final : public TqrListBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrKartenFahrerInfo"); }

protected:
    void Gestalten() override;
    void FuelleAuswahl() override;
};
