#pragma once

#include "tu_AZK.h"

#include <array>
#include <cstddef>
#include <vector>

namespace azk {

/** The tolerance of the rules' time comparisons, in days. */
constexpr TDateTime Eps = 1e-9;
/** `a` at least `b`, within the tolerance. */
inline bool Ge(TDateTime a, TDateTime b)
{
    return a >= b - Eps;
}
/** `a` clearly beyond `b`, beyond the tolerance. */
inline bool Gt(TDateTime a, TDateTime b)
{
    return a > b + Eps;
}

/** The parameters the engine knows, in the order of their slots. */
enum Param : int {
    P1000,
    P1010,
    P1020,
    P1100,
    P1110,
    P2000,
    P2010,
    P2020,
    P2022,
    P2030,
    P2040,
    P2042,
    P2044,
    P2046,
    P2048,
    P2050,
    P3000,
    P3010,
    P3020,
    P3030,
    P3040,
    P3050,
    P3060,
    P3070,
    P4000,
    P4010,
    P4030,
    P4032,
    P5000,
    P5010,
    P5100,
    P5110,
    P6000,
    P6010,
    P9000,
    ParamCount
};

/** One slot: limit, tolerance and effective value as spans in days (counts for 1020, 3040). */
struct Slot
{
    double Soll = 0;
    double Tol = 0;
    double Eff = 0;
    bool Aktiv = false;
};

/** One parameter set (0 daily, 1 weekly). */
struct ParamSet
{
    std::array<Slot, ParamCount> s{};
    // Untouched copies of 3000, 3010, 3020, 3030 and 3060 (the working copies above may hold the
    // multi-manning values).
    Slot orig3000, orig3010, orig3020, orig3030, orig3060;
    Slot minTagesruhe; // the smallest of 3000, 3030 (active) and 3010 (active)
    int UATyp = -1;
    bool typ23 = false;
    bool typ3 = false;
    int KZAZG = 0;
    bool pers = false;
    bool mehrfahrer = false; // the multi-manning substitution is applied

    double eff(Param p) const { return s[p].Eff; }
    double soll(Param p) const { return s[p].Soll; }
};

/** The kind of the end block that reading hands out when the time line is used up. */
constexpr int EndBlockKind = 6;

/** One block of the time line. */
struct Block
{
    TDateTime Beginn = 0;
    TDateTime Ende = 0;
    int Typ = 0; // time-line kind 0..9
    double Wert = 0;
    QString Text2; // vehicle text
    std::uint8_t Team = 0;
    std::uint8_t Bedingung = 0;
    TDateTime BedingungZeit = 0;
};

struct VehicleLine
{
    TDateTime Beginn = 0;
    TDateTime Ende = 0;
    QString Fahrzeug;
};

struct WRZVerkuerzung // a pending reduction of a weekly rest (TObjWRZVerkuerzung)
{
    std::int32_t Status = 0; // 0 open, 1 compensated, 2 overdue
    TDateTime Bezugszeit = 0;
    TDateTime Ende = 0;
    TDateTime Ruhezeit = 0;
    TDateTime Betrag = 0;
    TDateTime Frist = 0;
};

/** Minutes as a span in days; spans cut to whole minutes. */
TDateTime Minuten(double minuten);
TDateTime Cut(TDateTime span);

} // namespace azk

class TAZKDaten::Impl
{
public:
    // --- settings
    QString uaNrTag, uaNrWoche;
    bool ohneToleranz = false;
    const std::vector<TObjUW> *parameter = nullptr;
    TErgebnisListe *ergebnisse = nullptr;
    bool quelle = false;
    std::function<void(TProgressDaten &)> progressHandler;
    QString optionen = QStringLiteral("0101001000000");
    int minBlock = 5;

    // --- parameter sets
    azk::ParamSet set0, set1;
    azk::ParamSet cache0, cache1; // the sets as loaded from the rows, before substitution
    bool cacheValid = false;
    const std::vector<TObjUW> *cacheListe = nullptr;
    QString cacheTag, cacheWoche;
    bool cacheOhne = false;

    void LoadParameterSet(azk::ParamSet &set, const QString &uaNr) const;
    void ApplySubstitution(azk::ParamSet &set, bool mehrfahrer) const;
    void LoadSets();

    // --- time line
    std::vector<azk::Block> blocks;
    std::size_t pos = 0; // read position: index of the next block
    int eventCount = 0;
    bool endFlag = true;
    std::vector<azk::VehicleLine> fahrzeuge;
    bool fahrzeugeSortiert = true;
    QString textPrefix;
    QString fahrzeug; // current vehicle text

    // driver identity
    QString kartennummer, nachname, vorname;
    std::int32_t idKarte = 0;
    TDateTime gebDatum = 0;
    std::int32_t laufNr = 0;
    TProgressDaten progress;

    bool BuildTimeLine(const TEreignisListe &liste, int &index);
    void AddBlock(const azk::Block &b);
    void JoinBlocks();
    static std::uint8_t MapKind(int typ);
    void FillEreignis(const azk::Block &b, TEreignis &e) const;
    /** Reads the block at p as NextEvent does (with ferry merging); p moves past what it took. */
    bool ReadMerged(std::size_t &p, TEreignis &e) const;
    void CallProgress();

    // --- walk
    TEreignis cur;  // block under evaluation
    TEreignis prev; // previously evaluated block (Typ 6 = none)
    std::int32_t lastNr = 0;
    bool lastWeeklyChecked = false;

    void ResetDriverState();
    void Check(const TEreignis &b);
    void Finish();
    void EmitCondition(int typ, TDateTime zeit);

    // --- results
    struct Res
    {
        TDateTime Beginn = 0, Ende = 0;
        double Grenzwert = 0, Istwert = 0;
        int Art = 0, Code = 0, Qualifier = 0;
        TDateTime IntervallBeginn = 0, IntervallEnde = 0;
        bool Team = false;
        bool mitFahrzeug = true;
    };
    void AddResult(const Res &r);
    /** A result of the daily rules: the work begin of an open period is reported first. */
    void Report(const Res &r);
    /**
     * The working-time rule of two limits in `set`: a working time `arbeit` over `hart` is a
     * breach (kind 1, `codeHart`), else one over `warnung` a note (`codeWarnung`); `r` is the
     * result with the other fields. False when `arbeit` stays within both.
     */
    static bool WorkingTimeOverLimit(Res &r, TDateTime arbeit, const azk::ParamSet &set,
                                     azk::Param hart, int codeHart, azk::Param warnung,
                                     int codeWarnung);

    // --- working period (daily rules)
    struct Period
    {
        bool open = false;
        bool workBeginReported = false;
        TDateTime beginn = 0, ende = 0, laenge = 0;
        TDateTime lenkzeit = 0;
        TDateTime ersteLenkBeginn = 0, letzteLenkEnde = 0;
        TDateTime azgArbeit = 0;
        bool mehrfahrer = false;
    } wp;
    int verlaengerungenWoche = 0;
    int reduzierteWoche = 0;   // types 0/1
    int reduzierteSeitWRZ = 0; // types 2/3

    struct Breaks
    {
        bool open = false;
        TDateTime lenkBeginn = 0;
        TDateTime ersteLenkPeriode = 0;
        TDateTime letzteLenkEnde = 0;
        TDateTime lenkA = 0, lenkB = 0;
        TDateTime arbeit = 0;
        TDateTime summe1 = 0, summe2 = 0;
        TDateTime groessterTeil = 0, groessterSpaeterTeil = 0, letzterTeil = 0;
        int teile = 0;
        int urteil = 0;
    } bs;

    struct Section
    {
        bool open = false;
        TDateTime beginn = 0, ende = 0, zeit = 0;
    } ws;

    struct Window
    {
        bool open = false;
        TDateTime beginn = 0, ende = 0;
        TDateTime ruheSumme = 0;
        TDateTime laengsteRuhe = 0, laengsteRuheBeginn = 0, laengsteRuheEnde = 0;
        TDateTime laengsteKurzeRuhe = 0;
        TDateTime azgArbeit = 0, azgPause = 0;
    } rp;

    static TDateTime Net(const TEreignis &e);
    TDateTime MinPeriodRest() const;
    TDateTime RestAhead(TDateTime bis) const;
    bool IsMultiManning(const TEreignis &f) const;
    void OpenPeriod(const TEreignis &b);
    void AccountPeriod(const TEreignis &b);
    void ClosePeriod();
    TDateTime Countable(bool fuerAZG) const;
    void CheckBreaks(const TEreignis &b);
    void EvaluateBreak(const TEreignis &b, TDateTime c, TDateTime net, TDateTime p);
    void ReportJudgement(int urteil, TDateTime x1);
    void ResetBreaks();
    void CheckWorkSections(const TEreignis &b);
    /** Work `b` opens a work section or extends the open one, then checks the sections. */
    void ExtendWorkSection(const TEreignis &b);
    void EvaluateSection();
    void CheckLawBreaks();
    void ResetWindow();
    void CheckWindowRest(const TEreignis &b);
    /** Judges a candidate rest; true when a sufficient rest still lies ahead. */
    bool JudgeRest(TDateTime x, TDateTime blockBeginn, TDateTime blockEnde);
    void NoteRest(TDateTime dauer, TDateTime beginn, TDateTime ende);

    // --- weekly rules
    bool aktivitaetSeitWRZ = false;
    TDateTime ersteAktivitaet = 0, letzteAktivitaetEnde = 0;
    TDateTime endeLetzteWRZ = 0;
    bool ersteRuheGesehen = false;
    TDateTime laengsteRuheWoche = 0;
    bool letzteWRZRegulaer = false;
    bool wrzGesehen = false;
    std::vector<azk::WRZVerkuerzung> verkuerzungen; // sorted by deadline
    bool wochenwechsel = false;
    TDateTime ausgleichAktuell = 0, ausgleichVorwoche = 0;

    struct Totals
    {
        bool open = false;
        bool first = true;
        TDateTime beginn = 0, ende = 0;
        TDateTime lenk = 0, lenkVorwoche = 0;
        TDateTime arbeit = 0;
        TDateTime gesamtArbeit = 0;
        int wochen = 0;
        TDateTime ersteWoche = 0, letzteWoche = 0;
        bool ersteGesetzt = false;
    } wt;

    void TrackActivity(const TEreignis &b);
    void WeeklyTotals(const TEreignis &b);
    void OpenWeek(TDateTime zeit, const TEreignis &b);
    void CloseWeek(bool final);
    void CheckWeeklyRest(const TEreignis &b);
    bool WeeklyRestAhead(TDateTime s) const;
    void RegisterWeeklyReduction(TDateTime betrag, TDateTime ruhe, TDateTime ende, TDateTime bezug);
    void OfferSurplus(TDateTime x);
    void CheckReductionDeadlines(TDateTime t);
    void WeekChange();
    void ResetWeeklyTracking(const TEreignis &b);
};
