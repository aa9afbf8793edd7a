#include "fo_AbsHilfeSystem.h"

#include "fo_AbsHilfeSystem_logic.h"
#include "ini_text.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

TfoAbsHilfeSystem *g_hilfe = nullptr;

/** The request of one F1: the control it came from. */
class HilfeEvent final : public QEvent
{
public:
    explicit HilfeEvent(QWidget *control)
        : QEvent(QEvent::Type(QEvent::User + TfoAbsHilfeSystem::HilfeAnfrageEvent)),
          Control(control)
    {
    }
    QPointer<QWidget> Control;
};

/** The application's F1 detection, apart from the window's own filter (which ends on close). */
class F1Filter final : public QObject
{
public:
    F1Filter(TfoAbsHilfeSystem *hilfe, std::function<bool(QObject *, QEvent *)> pruefe)
        : QObject(hilfe), m_pruefe(std::move(pruefe))
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override { return m_pruefe(watched, event); }

private:
    std::function<bool(QObject *, QEvent *)> m_pruefe;
};

QString Text(QObject *o, const char *property)
{
    return o ? o->property(property).toString() : QString();
}

/** The "Caption" of a control: its text, title or window title. */
QString Caption(QWidget *w)
{
    if (!w)
        return QString();
    for (const char *p : {"text", "title"}) {
        const QString t = Text(w, p);
        if (!t.isEmpty())
            return t;
    }
    return w->isWindow() ? w->windowTitle() : QString();
}

} // namespace

QWidget *HilfeFormular(QWidget *control)
{
    for (QWidget *w = control; w; w = w->parentWidget())
        if (w->isWindow())
            return w;
    return nullptr;
}

QString HilfeName(QWidget *control)
{
    for (QWidget *w = control; w; w = w->parentWidget())
        if (!w->objectName().isEmpty())
            return w->objectName();
    return QStringLiteral("noname");
}

TfoAbsHilfeSystem::TfoAbsHilfeSystem(const QString &hilfeOrdner, const QString &programmName,
                                     const QString &iniDatei, QWidget *parent)
    : TfoAbsCustom(parent), m_hilfeOrdner(AddBackslash(hilfeOrdner)), m_programm(programmName),
      m_iniDatei(iniDatei)
{
    setObjectName(QStringLiteral("foAbsHilfeSystem"));
    LoadPropertiesAktiv = false;
    SavePropertiesAktiv = false;
    setWindowTitle(QStringLiteral("VEL|MORA Hilfesystem [00010]"));
    QDir().mkpath(m_hilfeOrdner);
    auto *l = new QVBoxLayout(paDaten);
    l->setContentsMargins(0, 0, 0, 0);
    fvDaten = new QTextBrowser(paDaten);
    fvDaten->setObjectName(QStringLiteral("fvDaten"));
    fvDaten->setOpenLinks(true);
    l->addWidget(fvDaten);
    resize(640, 480);
    SetFehlerlisteAutoHide(true);
    MarkCancelButton(bbClose); // Esc closes the help
    Starter = [](const QString &programm, const QStringList &argumente) {
        return QProcess::startDetached(programm, argumente);
    };
    Auswahl = [this](QWidget *control) -> QWidget * {
        TfoAbsHilfeSystemEltern eltern(control, m_hilfeOrdner, m_programm, this);
        eltern.exec();
        return eltern.Gewaehlt();
    };
    m_filter = new F1Filter(this, [this](QObject *w, QEvent *e) { return pruefeF1(w, e); });
    qApp->installEventFilter(m_filter);
    g_hilfe = this;
}

TfoAbsHilfeSystem::~TfoAbsHilfeSystem()
{
    qApp->removeEventFilter(m_filter);
    if (g_hilfe == this)
        g_hilfe = nullptr;
}

TfoAbsHilfeSystem *TfoAbsHilfeSystem::Global()
{
    return g_hilfe;
}

bool TfoAbsHilfeSystem::pruefeF1(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    auto *w = qobject_cast<QWidget *>(watched);
    if (key->key() != Qt::Key_F1 || !w)
        return false;
    // One request per key press: the press also travels to the focus widget's parents.
    if (m_wiedereintritt == 0) {
        ++m_wiedereintritt;
        QCoreApplication::postEvent(this, new HilfeEvent(w));
    }
    return true;
}

void TfoAbsHilfeSystem::customEvent(QEvent *event)
{
    if (event->type() != QEvent::Type(QEvent::User + HilfeAnfrageEvent)) {
        TfoAbsCustom::customEvent(event);
        return;
    }
    m_wiedereintritt = 0;
    HilfeAnfrage(static_cast<HilfeEvent *>(event)->Control, QApplication::keyboardModifiers());
}

bool TfoAbsHilfeSystem::zeigeSeite(const QString &pfad, bool standard)
{
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return false;
    m_seite = pfad;
    const QString titel = TranslateText(QStringLiteral("DRO|VANA Hilfe"));
    setWindowTitle(standard ? titel : HilfeCaption(titel, pfad));
    fvDaten->setSource(QUrl::fromLocalFile(pfad));
    if (standard || !m_erstellen) {
        show();
        raise();
    }
    return true;
}

void TfoAbsHilfeSystem::HilfeAnfrage(QWidget *control, Qt::KeyboardModifiers tasten)
{
    m_erstellen = tasten & Qt::ShiftModifier;
    struct Zurueck
    {
        bool &flag;
        ~Zurueck() { flag = false; }
    } zurueck{m_erstellen};
    if (!control)
        control = QApplication::focusWidget();
    if (control && HilfeFormular(control) == this)
        return; // F1 inside the help window
    if (tasten & Qt::ControlModifier) {
        if (QWidget *unter = QApplication::widgetAt(QCursor::pos()))
            control = unter;
    }
    if ((tasten & Qt::AltModifier) && control) {
        control = Auswahl ? Auswahl(control) : nullptr;
        if (!control)
            return;
    }
    if (!control)
        return;
    const QString anfang = HilfeName(control);
    QString ersteKlasse;
    QString ersterName;
    QWidget *ersterControl = nullptr;
    QWidget *ersteForm = nullptr;
    for (QWidget *c = control; c; c = c->parentWidget()) {
        QWidget *form = HilfeFormular(c);
        if (!form)
            continue;
        const QString name = HilfeName(c);
        const QString klasse = HilfeKlasse(form->metaObject(), name);
        if (ersteKlasse.isEmpty()) {
            ersteKlasse = klasse;
            ersterName = name;
            ersterControl = c;
            ersteForm = form;
        }
        for (const QString &n : {name, anfang}) {
            const QString seite = HilfeSeite(m_hilfeOrdner, m_programm, klasse, n);
            if (zeigeSeite(seite, false)) {
                if (m_erstellen)
                    bearbeiteSeite(klasse, n, c, form);
                return;
            }
        }
    }
    if (m_erstellen && !ersteKlasse.isEmpty()) {
        bearbeiteSeite(ersteKlasse, ersterName, ersterControl, ersteForm);
        return;
    }
    zeigeSeite(HilfeStandardseite(m_hilfeOrdner), true);
}

void TfoAbsHilfeSystem::bearbeiteSeite(const QString &klasse, const QString &name, QWidget *control,
                                       QWidget *form)
{
    const QString pfad = HilfeNeueSeite(m_hilfeOrdner, m_programm, klasse, name);
    if (pfad.isEmpty())
        return;
    QDir().mkpath(QFileInfo(pfad).path());
    if (!QFileInfo::exists(pfad)) {
        const QString titel = HilfeTitel(Caption(control), name);
        const QString app =
            form ? form->windowTitle() : QStringLiteral("\"XXYYYY Application name\"");
        const QString kontrolle =
            control ? HilfeKontrolle(Caption(control), Text(control, "Bez"), control->objectName())
                    : QStringLiteral("\"Name of input field\"");
        QFile f(pfad);
        if (f.open(QIODevice::WriteOnly))
            f.write(HilfeVorlage(Now(), titel, app, kontrolle));
    }
    QString befehl;
    const IniText ini = IniText::Load(m_iniDatei);
    if (!ini.Value(QStringLiteral("System"), QStringLiteral("HelpEditor"), befehl) ||
        befehl.trimmed().isEmpty())
        befehl = HilfeEditorStandard();
    const QStringList teile = HilfeEditorBefehl(befehl, pfad);
    if (!teile.isEmpty() && Starter)
        Starter(teile.first(), teile.mid(1));
}

TfoAbsHilfeSystemEltern::TfoAbsHilfeSystemEltern(QWidget *control, const QString &hilfeOrdner,
                                                 const QString &programmName, QWidget *parent)
    : TfoAbsCustom(parent)
{
    setObjectName(QStringLiteral("foAbsHilfeSystemEltern"));
    LoadPropertiesAktiv = false;
    SavePropertiesAktiv = false;
    setWindowTitle(QStringLiteral("VEL|MORA Anzeige Hilfehierarchie des Kontrols"));
    auto *l = new QVBoxLayout(paDaten);
    sgEltern = new QTableWidget(0, 2, paDaten);
    sgEltern->setObjectName(QStringLiteral("sgEltern"));
    sgEltern->setHorizontalHeaderLabels({TranslateText(QStringLiteral("Kontrollelement")),
                                         TranslateText(QStringLiteral("Hilfedatei"))});
    sgEltern->setColumnWidth(0, 201);
    sgEltern->setColumnWidth(1, 392);
    sgEltern->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgEltern->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(sgEltern);
    auto *knoepfe = new QHBoxLayout();
    bbUebernehmen = new QPushButton(TranslateText(QStringLiteral("&Übernehmen")), paDaten);
    bbUebernehmen->setObjectName(QStringLiteral("bbUebernehmen"));
    bbLoeschen = new QPushButton(TranslateText(QStringLiteral("&Löschen")), paDaten);
    bbLoeschen->setObjectName(QStringLiteral("bbLoeschen"));
    knoepfe->addWidget(bbUebernehmen);
    knoepfe->addWidget(bbLoeschen);
    knoepfe->addStretch(1);
    l->addLayout(knoepfe);
    for (QWidget *c = control; c; c = c->parentWidget()) {
        QWidget *form = HilfeFormular(c);
        const QString name = HilfeName(c);
        const QString seite = form ? HilfeSeite(hilfeOrdner, programmName,
                                                HilfeKlasse(form->metaObject(), name), name)
                                   : QString();
        const int r = sgEltern->rowCount();
        sgEltern->insertRow(r);
        sgEltern->setItem(r, 0,
                          new QTableWidgetItem(QString::fromLatin1(c->metaObject()->className()) +
                                               QStringLiteral("::") + c->objectName()));
        sgEltern->setItem(r, 1, new QTableWidgetItem(seite));
        m_controls.append(c);
    }
    if (sgEltern->rowCount() > 0)
        sgEltern->selectRow(0);
    resize(640, 320);
    connect(bbUebernehmen, &QPushButton::clicked, this, [this] { bbUebernehmenClick(); });
    connect(bbLoeschen, &QPushButton::clicked, this, [this] { bbLoeschenClick(); });
    connect(sgEltern, &QTableWidget::cellDoubleClicked, this, [this] { bbUebernehmenClick(); });
}

void TfoAbsHilfeSystemEltern::bbUebernehmenClick()
{
    const int r = sgEltern->currentRow();
    if (r < 0 || r >= m_controls.size())
        return;
    m_gewaehlt = m_controls.at(r);
    accept();
}

void TfoAbsHilfeSystemEltern::bbLoeschenClick()
{
    const int r = sgEltern->currentRow();
    if (r < 0 || !sgEltern->item(r, 1))
        return;
    const QString seite = sgEltern->item(r, 1)->text();
    if (seite.isEmpty() || !QFileInfo(seite).isFile())
        return;
    if (ShowUserMessage(112, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    QFile::remove(seite);
    sgEltern->item(r, 1)->setText(QString());
}
