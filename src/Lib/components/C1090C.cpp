#include "C1090C.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

THKalender::THKalender(QWidget *parent) : QTableWidget(7, 7, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            auto *item = new QTableWidgetItem; // owned by the table
            item->setTextAlignment(Qt::AlignCenter);
            setItem(row, column, item);
        }
    }
    connect(this, &QTableWidget::cellClicked, this, &THKalender::CellClicked);
    UpdateCalendar();
}

void THKalender::UpdateCalendar()
{
    m_updating = true;
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            QTableWidgetItem *cell = item(row, column);
            const QString text = m_model.CellText(column, row);
            cell->setText(text);
            // The header row and empty cells cannot be selected.
            cell->setFlags(row == 0 || text.isEmpty() ? Qt::ItemIsEnabled
                                                      : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
    }
    setCurrentCell(m_model.CurrentRow(), m_model.CurrentColumn());
    m_updating = false;
    viewport()->update();
}

void THKalender::SetCalendarDate(TDateTime date)
{
    m_model.SetCalendarDate(date);
    UpdateCalendar();
    Q_EMIT Changed();
}

void THKalender::SetStartOfWeek(int value)
{
    m_model.SetStartOfWeek(value);
    UpdateCalendar();
}

void THKalender::SetDay(int value)
{
    if (m_model.SetDay(value)) {
        UpdateCalendar();
        Q_EMIT Changed();
    }
}

void THKalender::PrevMonth()
{
    m_model.PrevMonth();
    UpdateCalendar();
    Q_EMIT Changed();
}

void THKalender::NextMonth()
{
    m_model.NextMonth();
    UpdateCalendar();
    Q_EMIT Changed();
}

void THKalender::PrevYear()
{
    m_model.PrevYear();
    UpdateCalendar();
    Q_EMIT Changed();
}

void THKalender::NextYear()
{
    m_model.NextYear();
    UpdateCalendar();
    Q_EMIT Changed();
}

void THKalender::CellClicked(int row, int column)
{
    if (m_updating || (m_readOnly && !m_updating) || row == 0)
        return;
    bool ok = false;
    const int day = m_model.CellText(column, row).toInt(&ok);
    if (ok)
        SetDay(day);
    else
        setCurrentCell(m_model.CurrentRow(), m_model.CurrentColumn());
}

void THKalender::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int w = viewport()->width() / 7;
    const int h = viewport()->height() / 7;
    for (int i = 0; i < 7; ++i) {
        setColumnWidth(i, w);
        setRowHeight(i, h);
    }
}

TFormKalender::TFormKalender(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(TranslateText(QStringLiteral("Datum auswählen")));
    setObjectName(QStringLiteral("FormKalender"));
    auto *layout = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    layout->addLayout(head);
    const auto navigation = [this](const char *hint, const QString &text) {
        auto *button = new QToolButton(this);
        button->setText(text);
        button->setToolTip(TranslateText(QString::fromUtf8(hint)));
        return button;
    };
    QToolButton *prevMonth = navigation("Vorheriger Monat", QStringLiteral("<"));
    QToolButton *prevYear = navigation("Vorheriges Jahr", QStringLiteral("<<"));
    QToolButton *nextYear = navigation("Nächstes Jahr", QStringLiteral(">>"));
    QToolButton *nextMonth = navigation("Nächster Monat", QStringLiteral(">"));
    m_dayLabel = new QLabel(this);
    m_dayLabel->setAlignment(Qt::AlignCenter);
    m_yearLabel = new QLabel(this);
    m_yearLabel->setAlignment(Qt::AlignCenter);
    auto *labels = new QVBoxLayout;
    labels->addWidget(m_dayLabel);
    labels->addWidget(m_yearLabel);
    head->addWidget(prevYear);
    head->addWidget(prevMonth);
    head->addLayout(labels, 1);
    head->addWidget(nextMonth);
    head->addWidget(nextYear);
    m_calendar = new THKalender(this);
    m_calendar->SetStartOfWeek(1);
    m_calendar->setMinimumSize(7 * 28, 7 * 22);
    layout->addWidget(m_calendar, 1);
    auto *quick = new QHBoxLayout;
    layout->addLayout(quick);
    QToolButton *today = navigation("Tagesdatum einstellen", QStringLiteral("Heute"));
    QToolButton *highest = navigation("höchstes Datum einstellen", QStringLiteral("3999"));
    quick->addWidget(today);
    quick->addStretch(1);
    quick->addWidget(highest);
    auto *bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    m_take = new QPushButton(TranslateText(QStringLiteral("&Übernahme")), this);
    m_take->setDefault(true);
    m_clear = new QPushButton(TranslateText(QStringLiteral("&Löschen")), this);
    m_cancel = new QPushButton(TranslateText(QStringLiteral("&Abbruch")), this);
    bottom->addWidget(m_take);
    bottom->addWidget(m_clear);
    bottom->addWidget(m_cancel);

    connect(prevMonth, &QToolButton::clicked, m_calendar, &THKalender::PrevMonth);
    connect(nextMonth, &QToolButton::clicked, m_calendar, &THKalender::NextMonth);
    connect(prevYear, &QToolButton::clicked, m_calendar, &THKalender::PrevYear);
    connect(nextYear, &QToolButton::clicked, m_calendar, &THKalender::NextYear);
    connect(today, &QToolButton::clicked, this, [this] {
        const TDateTime now = Now();
        m_calendar->SetCalendarDate(now);
        m_datum = now; // today with the time of day
    });
    connect(highest, &QToolButton::clicked, this, [this] {
        m_calendar->SetCalendarDate(EncodeDateTime(3999, 12, 31));
        m_datum = EncodeDateTime(3999, 12, 31, 23, 59);
    });
    connect(m_calendar, &THKalender::Changed, this, [this] {
        m_datum = m_calendar->CalendarDate();
        Refresh();
    });
    connect(m_calendar, &QTableWidget::cellDoubleClicked, this, [this] { done(1); });
    connect(m_take, &QPushButton::clicked, this, [this] { done(1); });
    connect(m_clear, &QPushButton::clicked, this, [this] {
        m_datum = 0; // no date, or the lowest date
        done(1);
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(2); });
    m_datum = m_calendar->CalendarDate();
    Refresh();
    m_calendar->setFocus();
}

void TFormKalender::SetDatum(TDateTime date)
{
    m_calendar->SetCalendarDate(date != 0 ? std::trunc(date) : DateOnly(Now()));
    m_datum = m_calendar->CalendarDate();
    Refresh();
}

void TFormKalender::Refresh()
{
    const QDate date = DateTimeToQDateTime(m_calendar->CalendarDate()).date();
    const QLocale german(QLocale::German, QLocale::Germany);
    m_dayLabel->setText(german.toString(date, QStringLiteral("dd. MMMM")));
    m_yearLabel->setText(QString::number(date.year()));
}
