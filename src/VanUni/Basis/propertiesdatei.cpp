/*
 * Reads and writes single rows of table Properties through one table object that is created at the
 * first access and then reused. Reading and writing both fill the four key fields and look the row
 * up; a write then uses the lookup's error code to choose between insert, update and nothing.
 */
#include "propertiesdatei.h"

TObjPropertiesDatei::TObjPropertiesDatei(THvbConnection *connection) : m_connection(connection)
{
    InitProperty(Rec);
}

TObjPropertiesDatei::~TObjPropertiesDatei() = default;

tuProperties &TObjPropertiesDatei::Table()
{
    if (!m_table)
        m_table = std::make_unique<tuProperties>(m_connection);
    return *m_table;
}

int TObjPropertiesDatei::GetFehlercode() const
{
    // Before the first access there is no table object, and asking for the code does not create
    // one.
    return m_table ? m_table->GetFehlercode() : 0;
}

void TObjPropertiesDatei::InitProperty(TRecProperties &row)
{
    row = TRecProperties();
    row.VTop = row.VLeft = row.VWidth = row.VHeight = -1;
    row.VInteger = -1;
    row.VWindowState = 0;
    row.VDouble = 0;
    row.VBoolean = false;
}

bool TObjPropertiesDatei::ReadProperty(const QString &SerialNo, const QString &Benutzer,
                                       const QString &Komponente, const QString &Formular)
{
    tuProperties &t = Table();
    t.InitSatz();
    t.Rec.SerialNo = SerialNo;
    t.Rec.Benutzer = Benutzer;
    t.Rec.Formular = Formular;
    t.Rec.Komponente = Komponente;
    t.ReadSatz();
    if (t.GetFehlercode() != 0)
        return false;
    Rec = t.Rec;
    return true;
}

bool TObjPropertiesDatei::WriteProperty(const TRecProperties &row)
{
    tuProperties &t = Table();
    t.InitSatz();
    t.Rec.SerialNo = row.SerialNo;
    t.Rec.Benutzer = row.Benutzer;
    t.Rec.Formular = row.Formular;
    t.Rec.Komponente = row.Komponente;
    t.ReadSatz();
    if (t.GetFehlercode() == TuFehler::NichtVorhanden) {
        t.InitSatz();
        t.Rec = row;
        t.InsertSatz();
    } else if (t.GetFehlercode() == 0) {
        // An unchanged row gives false just as a failure does; the error code, 0 after the
        // successful lookup, tells the two apart.
        if (!t.IstGeaendert(row))
            return false;
        t.Rec = row; // the ID of the row read stays
        t.UpdateSatz();
    } else {
        return false; // a failed read: nothing is written over a row that may exist
    }
    if (t.GetFehlercode() != 0)
        return false;
    ++m_written;
    return true;
}
