#include "c1010c.h"

#include "HvbMain.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

/** Draws an item of the list as the columns of its record. */
class THValComboBoxDelegate final : public QStyledItemDelegate
{
public:
    explicit THValComboBoxDelegate(THValComboBox *box) : QStyledItemDelegate(box), m_box(box) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const bool selected = opt.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(opt.rect, selected ? opt.palette.highlight() : opt.palette.base());
        painter->setPen(selected ? opt.palette.highlightedText().color()
                                 : opt.palette.text().color());
        const QStringList texts = m_box->ColumnTexts(index.row());
        const std::vector<int> widths = m_box->ColumnWidths();
        const QStringList names = m_box->Data().VisibleFieldNames();
        int x = opt.rect.left() + 2;
        for (int i = 0; i < texts.size() && i < int(widths.size()); ++i) {
            const int field = m_box->Data().FieldIndex(names[i]);
            const int kind = m_box->Data().Field(field) ? m_box->Data().Field(field)->Kind() : 1;
            const bool numeric = kind == 2 || kind == 3;
            QString text = texts[i];
            const QFontMetrics fm(opt.font);
            // Numbers lose their leading digits, texts their end, so that each fits.
            while (!text.isEmpty() && fm.horizontalAdvance(text) > widths[i])
                if (numeric)
                    text.remove(0, 1);
                else
                    text.chop(1);
            const QRect cell(x, opt.rect.top(), widths[i], opt.rect.height());
            painter->drawText(cell, Qt::AlignVCenter | (numeric ? Qt::AlignRight : Qt::AlignLeft),
                              text);
            x += widths[i] + 2;
            if (i + 1 < texts.size()) {
                painter->drawLine(x, opt.rect.top(), x, opt.rect.bottom());
                x += 3;
            }
        }
        painter->restore();
    }

private:
    THValComboBox *m_box;
};

std::uint8_t FieldTypeOf(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
        return ftInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ftLargeint;
    case QMetaType::Double:
    case QMetaType::Float:
        return ftFloat;
    case QMetaType::QDate:
        return ftDate;
    case QMetaType::QTime:
        return ftTime;
    case QMetaType::QDateTime:
        return ftDateTime;
    case QMetaType::QString:
        return ftWideString;
    default:
        return ftUnknown;
    }
}

double DateTimeValue(const QVariant &value)
{
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    if (value.metaType().id() == QMetaType::QTime)
        return value.toTime().msecsSinceStartOfDay() / 86400000.0;
    QDateTime dt = value.toDateTime();
    if (value.metaType().id() == QMetaType::QDate)
        dt = QDateTime(value.toDate(), QTime(0, 0));
    return epoch.msecsTo(dt) / 86400000.0;
}

} // namespace

THValComboBox::THValComboBox(QWidget *parent)
    : QComboBox(parent), m_data(std::make_unique<THValComboBoxData>())
{
    setItemDelegate(new THValComboBoxDelegate(this));
    Clock = []() {
        static QElapsedTimer timer;
        if (!timer.isValid())
            timer.start();
        return timer.elapsed();
    };
    connect(this, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_data->SetItemIndex(index); });
}

THValComboBox::~THValComboBox() = default;

void THValComboBox::SyncItems()
{
    const QSignalBlocker blocker(this);
    const int records = m_data->GetRecordCount();
    while (count() > records)
        removeItem(count() - 1);
    while (count() < records)
        addItem(QString::number(count() + 1));
    setCurrentIndex(m_data->ItemIndex());
    update();
    m_paintedTextExtra = -1;
    updateGeometry();
}

bool THValComboBox::AddField(const QString &name, std::uint8_t fieldType, int maxWidth)
{
    return m_data->AddField(name, fieldType, maxWidth);
}

void THValComboBox::Append()
{
    m_data->Append();
    SyncItems();
}

THValComboBoxValues &THValComboBox::FieldByName(const QString &name)
{
    update();
    m_paintedTextExtra = -1;
    updateGeometry(); // the value may make the widest entry
    return m_data->FieldByName(name);
}

int THValComboBox::PaintedTextExtra() const
{
    if (m_paintedTextExtra >= 0)
        return m_paintedTextExtra;
    // The items hold place-holder texts; what shows is the record's visible fields.
    const QFontMetrics metrics = fontMetrics();
    int painted = 0, items = 0;
    for (int i = 0; i < count(); ++i) {
        painted = std::max(painted,
                           metrics.horizontalAdvance(ColumnTexts(i).join(QStringLiteral(" | "))));
        items = std::max(items, metrics.horizontalAdvance(itemText(i)));
    }
    m_paintedTextExtra = std::max(0, painted - items);
    return m_paintedTextExtra;
}

QSize THValComboBox::sizeHint() const
{
    QSize hint = QComboBox::sizeHint();
    hint.rwidth() += PaintedTextExtra();
    return hint;
}

QSize THValComboBox::minimumSizeHint() const
{
    QSize hint = QComboBox::minimumSizeHint();
    // Without a minimum length of its own a combo box keeps its entries whole.
    if (minimumContentsLength() == 0)
        hint.rwidth() += PaintedTextExtra();
    return hint;
}

THValComboBoxValues &THValComboBox::GetValueAt(const QString &name, int itemIndex)
{
    return m_data->GetValueAt(name, itemIndex);
}

THValComboBoxValues &THValComboBox::GetValue(int recordIndex, int fieldIndex)
{
    return m_data->GetValue(recordIndex, fieldIndex);
}

THValComboBoxValues &THValComboBox::GetFieldValue(int fieldIndex)
{
    return m_data->GetFieldValue(fieldIndex);
}

void THValComboBox::Clear()
{
    m_data->Clear();
    SyncItems();
}

void THValComboBox::AssignFrom(THValComboBox &other)
{
    Clear();
    for (int f = 0; f < other.GetFieldCount(); ++f)
        m_data->AddField(other.Data().Field(f)->FieldName, other.Data().Field(f)->FieldType, 9999);
    m_data->VisibleFields = other.VisibleFields();
    for (int r = 0; r < other.GetRecordCount(); ++r) {
        m_data->Append();
        for (int f = 0; f < other.GetFieldCount(); ++f) {
            const THValComboBoxValues &from = other.GetValue(r, f);
            THValComboBoxValues &to = m_data->FieldByName(from.FieldName);
            switch (from.Kind()) {
            case 1:
                to.SetAsString(from.GetAsString());
                break;
            case 2:
                to.SetAsInteger(from.GetAsInteger());
                break;
            case 3:
                to.SetAsFloat(from.GetAsFloat());
                break;
            case 4:
                to.SetAsDateTime(from.GetAsDateTime());
                break;
            default:
                break;
            }
        }
    }
    SyncItems();
}

bool THValComboBox::Locate(const QStringList &names, const QVariantList &values)
{
    if (names.size() != values.size())
        return false;
    bool found = m_data->LocateOnce(names, values);
    if (!found && RefreshEnabled) {
        Refresh();
        found = m_data->LocateOnce(names, values);
    }
    if (!found)
        m_data->SetItemIndex(-1);
    SyncItems();
    return found;
}

void THValComboBox::SetText(const QString &text)
{
    m_data->SetText(text);
    SyncItems();
}

void THValComboBox::SetDataSet(THvbQuery *query)
{
    if (m_dataSet)
        m_queryText.clear();
    m_dataSet = query;
}

void THValComboBox::SetQueryText(const QStringList &lines)
{
    if (!lines.isEmpty())
        m_dataSet = nullptr;
    m_queryText = lines;
}

void THValComboBox::SetVisibleFields(const QString &names)
{
    m_data->VisibleFields = names;
    m_data->ColumnsDirty = true;
    update();
}

void THValComboBox::SetPropertyMode(TPropertyMode mode)
{
    m_propertyMode = mode;
    if (mode == TPropertyMode::pmNone)
        m_saveProperty = false;
}

void THValComboBox::SetSaveProperty(bool save)
{
    m_saveProperty = save && m_propertyMode != TPropertyMode::pmNone;
}

QString THValComboBox::NormalizedQuery(const QStringList &lines)
{
    QString text = lines.join(u' ');
    text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    return text.trimmed();
}

bool THValComboBox::LoadFromSource()
{
    const QString sql = NormalizedQuery(m_queryText);
    if (!m_dataSet && sql.isEmpty())
        return false;
    THvbQuery own;
    THvbQuery *query = m_dataSet;
    if (!query) {
        own.SetDatabaseName(DatabaseName);
        own.SetSQL(sql);
        if (!own.Open())
            return false;
        query = &own;
    }
    m_data->ClearRecords();
    const QStringList names = query->GetFieldNames();
    // Types from the first value that is not empty, since a row gives values, not declarations.
    std::vector<std::uint8_t> types(names.size(), ftUnknown);
    for (query->First(); !query->Eof(); query->Next())
        for (int c = 0; c < names.size(); ++c)
            if (types[c] == ftUnknown) {
                const QVariant v = query->FieldByName(names[c]).Value();
                if (!v.isNull())
                    types[c] = FieldTypeOf(v);
            }
    for (int c = 0; c < names.size(); ++c)
        m_data->AddField(names[c], types[c] == ftUnknown ? std::uint8_t(ftWideString) : types[c],
                         9999);
    for (query->First(); !query->Eof(); query->Next()) {
        m_data->Append();
        for (int c = 0; c < names.size(); ++c) {
            const QVariant v = query->FieldByName(names[c]).Value();
            THValComboBoxValues &to = m_data->FieldByName(names[c]);
            if (v.isNull())
                continue;
            switch (to.Kind()) {
            case 1:
                to.SetAsString(v.toString());
                break;
            case 2:
                to.SetAsInteger(v.toInt());
                break;
            case 3:
                to.SetAsFloat(v.toDouble());
                break;
            case 4:
                to.SetAsDateTime(DateTimeValue(v));
                break;
            default:
                break;
            }
        }
    }
    query->First();
    m_data->SetItemIndex(m_data->GetRecordCount() > 0 ? 0 : -1);
    m_data->ColumnsDirty = true;
    SyncItems();
    return true;
}

void THValComboBox::Refresh()
{
    if (!RefreshEnabled || m_refreshing)
        return;
    m_refreshing = true;
    if (OnRefreshNotify)
        OnRefreshNotify(this);
    if (OnRefresh) {
        OnRefresh(this);
    } else if (!NormalizedQuery(m_queryText).isEmpty()) {
        const int selected = m_data->ItemIndex();
        const QString key = m_data->RecordKey(selected);
        LoadFromSource();
        if (selected >= 0) {
            m_data->SetItemIndex(m_data->FindRecordKey(key));
            SyncItems();
        }
    }
    m_refreshing = false;
}

QStringList THValComboBox::ColumnTexts(int itemIndex) const
{
    QStringList texts;
    for (const QString &name : m_data->VisibleFieldNames())
        texts << const_cast<THValComboBoxData &>(*m_data).GetValueAt(name, itemIndex).GetAsString();
    return texts;
}

std::vector<int> THValComboBox::ColumnWidths()
{
    if (m_data->ColumnsDirty || m_widths.size() != size_t(m_data->VisibleFieldNames().size())) {
        const QFontMetrics fm(font());
        const QStringList names = m_data->VisibleFieldNames();
        m_widths.assign(names.size(), 0);
        for (int i = 0; i < names.size(); ++i) {
            const int field = m_data->FieldIndex(names[i]);
            const int cap = m_data->Field(field)->MaxWidth;
            for (int r = 0; r < m_data->GetRecordCount(); ++r)
                m_widths[i] = std::max(
                    m_widths[i],
                    std::min(fm.horizontalAdvance(m_data->GetValueAt(names[i], r).GetAsString()),
                             cap));
        }
        m_data->ColumnsDirty = false;
    }
    return m_widths;
}

void THValComboBox::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (event->key() == Qt::Key_R && (event->modifiers() & Qt::ControlModifier)) {
        Refresh();
        event->accept();
        return;
    }
    if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() <= 255 &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        m_data->TypeCharacter(text[0], Clock());
        SyncItems();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void THValComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText = ColumnTexts(currentIndex()).join(QStringLiteral(" | "));
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

SavedControlValue THValComboBox::SavedValue() const
{
    SavedControlValue value;
    if (m_propertyMode == TPropertyMode::pmItemIndex)
        value.VInteger = currentIndex();
    else if (m_propertyMode == TPropertyMode::pmQueryByID)
        value.VInteger = const_cast<THValComboBoxData &>(*m_data)
                             .GetValueAt(QStringLiteral("ID"), currentIndex())
                             .GetAsInteger();
    value.VString = GetText();
    return value;
}

void THValComboBox::RestoreSavedValue(const SavedControlValue *stored)
{
    if (stored) {
        if (m_propertyMode == TPropertyMode::pmItemIndex && stored->VInteger >= 0 &&
            stored->VInteger < GetRecordCount()) {
            m_data->SetItemIndex(stored->VInteger);
            SyncItems();
        } else if (m_propertyMode == TPropertyMode::pmQueryByID) {
            Locate({QStringLiteral("ID")}, {stored->VInteger});
        }
    }
    Q_EMIT activated(currentIndex());
}
