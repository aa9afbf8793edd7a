/*
 * Keeps one rule-set parameter in memory in step with its stored row. The constructor copies the
 * catalogue values and loads the row at once; LesePosition and SpeicherePosition then share one
 * table object, whose record is cleared before each use. ID decides how a save starts: above 0 it
 * tries an update, otherwise it inserts.
 */
#include "un_Ueberwachungsart.h"

#include "tu_UAKopf.h"

TObjUAPos::TObjUAPos(const QString &uaNr, const TUAKatalogZeile &katalog,
                     THvbConnection *connection)
    : UANr(uaNr), ParameterNr(katalog.TextNr), Text(katalog.Text), KZTyp(katalog.KZTyp),
      TypPruefung(katalog.TYPPruefung), TypToleranz(katalog.TYPToleranz), m_connection(connection)
{
    LesePosition();
}

TObjUAPos::~TObjUAPos() = default;

tuUAPosition &TObjUAPos::GetPositionTabelle()
{
    // Created on first use, so an object with a blank UANr needs no table object until it is
    // saved.
    if (!m_tabelle)
        m_tabelle = std::make_unique<tuUAPosition>(m_connection);
    return *m_tabelle;
}

void TObjUAPos::LesePosition()
{
    if (UANr.trimmed().isEmpty())
        return;
    tuUAPosition &t = GetPositionTabelle();
    t.InitSatz();
    t.Rec.UANr = UANr;
    t.Rec.ParameterNr = ParameterNr;
    t.LesePosition();
    if (t.GetFehlercode() != 0)
        return;
    ID = t.ID;
    Sollwert = t.Rec.Sollwert;
    Toleranz = t.Rec.Toleranz;
    KZAktiv = t.Rec.KZAktiv;
}

bool TObjUAPos::SpeicherePosition()
{
    tuUAPosition &t = GetPositionTabelle();
    if (ID > 0) {
        t.InitSatz();
        t.ID = ID;
        t.ReadSatz();
        if (t.GetFehlercode() == 0) {
            t.Rec.Sollwert = Sollwert;
            t.Rec.Toleranz = Toleranz;
            t.Rec.KZAktiv = KZAktiv;
            t.UpdateSatz();
            return t.GetFehlercode() == 0;
        }
    }
    // Also reached when ID is above 0 but its row could not be read; the values are then inserted
    // as a new row.
    t.InitSatz();
    t.Rec.UANr = UANr;
    t.Rec.ParameterNr = ParameterNr;
    t.Rec.Sollwert = Sollwert;
    t.Rec.Toleranz = Toleranz;
    t.Rec.TypPruefung = TypPruefung;
    t.Rec.TypToleranz = TypToleranz;
    t.Rec.KZAktiv = KZAktiv;
    t.InsertSatz();
    if (t.GetFehlercode() != 0)
        return false;
    // The new ID is found by reading the row back through its key pair.
    t.InitSatz();
    t.Rec.UANr = UANr;
    t.Rec.ParameterNr = ParameterNr;
    t.LesePosition();
    if (t.GetFehlercode() != 0)
        return false;
    ID = t.ID;
    return true;
}
