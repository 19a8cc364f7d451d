// The .xlsx and .ods reader: orcus parses the file into our own recording sheet, while its
// document model keeps the shared strings and the cell styles we look values up in.
#include "masterdata/workbookcells.h"

#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/spreadsheet/styles.hpp>
#include <orcus/types.hpp>

#include <ixion/model_context.hpp>

#include <QDate>
#include <QFile>
#include <QTime>

#include <map>
#include <memory>

namespace qv::workbook {

namespace {

namespace ss = orcus::spreadsheet;

// One cell as the file holds it, turned into text once the styles are known.
struct RawCell {
    enum Kind { Text, Number, DateTime, Bool } kind = Text;
    QString text;
    double number = 0;
    std::size_t xf = 0;
    bool hasXf = false;
};

using RawCells = std::map<std::pair<int, int>, RawCell>;

// What a number format makes of a number.
enum class Shown { Number, Date, Time };

// Built-in formats by id: dates and times, with the East Asian ones a Chinese Excel uses.
Shown builtinFormat(std::size_t id)
{
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 58))
        return Shown::Date;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47))
        return Shown::Time;
    return Shown::Number;
}

// A format code shows a date when it has a year or day part outside quotes, escapes and
// brackets ("[$-804]", colours); a time when it has only hours or seconds.
Shown customFormat(std::string_view code)
{
    bool date = false, time = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            i = code.find('"', i + 1);
            if (i == std::string_view::npos)
                break;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const std::size_t end = code.find(']', i);
            const std::string_view inside = code.substr(i + 1, end == std::string_view::npos ? 0 : end - i - 1);
            // Elapsed hours and minutes are a time; everything else in brackets is not a part.
            if (!inside.empty() && (inside[0] == 'h' || inside[0] == 'H' || inside[0] == 's' || inside[0] == 'S'))
                time = true;
            if (end == std::string_view::npos)
                break;
            i = end;
        } else if (c == 'y' || c == 'Y' || c == 'd' || c == 'D') {
            date = true;
        } else if (c == 'h' || c == 'H' || c == 's' || c == 'S') {
            time = true;
        } else if (c == ';') {
            break; // the first section decides
        }
    }
    return date ? Shown::Date : time ? Shown::Time : Shown::Number;
}

class RecordingFormula : public ss::iface::import_formula {
public:
    explicit RecordingFormula(RawCells &cells) : cells_(cells) {}
    void set_position(ss::row_t row, ss::col_t col) override { row_ = row, col_ = col, has_ = false; }
    void set_formula(ss::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(std::size_t) override {}
    // A formula cell reads as the result the file stored with it.
    void set_result_string(std::string_view value) override
    {
        result_ = RawCell{RawCell::Text, QString::fromUtf8(value.data(), qsizetype(value.size()))};
        has_ = true;
    }
    void set_result_value(double value) override
    {
        result_ = RawCell{RawCell::Number, QString(), value};
        has_ = true;
    }
    void set_result_bool(bool value) override
    {
        result_ = RawCell{RawCell::Bool, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE")};
        has_ = true;
    }
    void set_result_empty() override { has_ = false; }
    void commit() override
    {
        if (!has_)
            return;
        RawCell &c = cells_[{row_, col_}];
        const std::size_t xf = c.xf;
        const bool hasXf = c.hasXf;
        c = result_;
        c.xf = xf, c.hasXf = hasXf;
    }

private:
    RawCells &cells_;
    RawCell result_;
    int row_ = 0, col_ = 0;
    bool has_ = false;
};

// The first sheet: every value it is given, kept by position.
class RecordingSheet : public ss::iface::import_sheet {
public:
    RecordingSheet(ss::document &doc, RawCells &cells) : doc_(doc), cells_(cells), formula_(cells) {}

    ss::iface::import_formula *get_formula() override { return &formula_; }

    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override
    {
        put(row, col).text = QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t id) override
    {
        const std::string *s = doc_.get_model_context().get_string(id);
        RawCell &c = put(row, col);
        c.kind = RawCell::Text;
        c.text = s ? QString::fromStdString(*s) : QString();
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override
    {
        RawCell &c = put(row, col);
        c.kind = RawCell::Number;
        c.number = value;
    }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override
    {
        RawCell &c = put(row, col);
        c.kind = RawCell::Bool;
        c.text = value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    // The .ods reader says "date" here; the document model would keep only the number.
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute,
                       double second) override
    {
        RawCell &c = put(row, col);
        c.kind = RawCell::DateTime;
        c.text = QDate(year, month, day).toString(QStringLiteral("yyyy-MM-dd"));
        const int s = int(std::lround(second));
        if (hour != 0 || minute != 0 || s != 0)
            c.text += u' ' + QTime(hour, minute).addSecs(s).toString(QStringLiteral("hh:mm:ss"));
    }
    void set_format(ss::row_t row, ss::col_t col, std::size_t xf) override
    {
        // Only cells that hold something matter; a format on an empty cell makes no value.
        auto it = cells_.find({row, col});
        if (it == cells_.end()) {
            RawCell c;
            c.kind = RawCell::Text;
            c.xf = xf, c.hasXf = true;
            cells_.emplace(std::pair{int(row), int(col)}, c);
            return;
        }
        it->second.xf = xf, it->second.hasXf = true;
    }
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, std::size_t) override {}
    void fill_down_cells(ss::row_t row, ss::col_t col, ss::row_t size) override
    {
        const auto it = cells_.find({row, col});
        if (it == cells_.end())
            return;
        const RawCell c = it->second;
        for (ss::row_t r = 1; r <= size; ++r)
            cells_[{row + r, col}] = c;
    }
    ss::range_size_t get_sheet_size() const override { return {1048576, 16384}; }

private:
    RawCell &put(ss::row_t row, ss::col_t col) { return cells_[{row, col}]; }

    ss::document &doc_;
    RawCells &cells_;
    RecordingFormula formula_;
};

// Every other sheet is read and forgotten.
class IgnoredSheet : public ss::iface::import_sheet {
public:
    void set_auto(ss::row_t, ss::col_t, std::string_view) override {}
    void set_string(ss::row_t, ss::col_t, ss::string_id_t) override {}
    void set_value(ss::row_t, ss::col_t, double) override {}
    void set_bool(ss::row_t, ss::col_t, bool) override {}
    void set_date_time(ss::row_t, ss::col_t, int, int, int, int, int, double) override {}
    void set_format(ss::row_t, ss::col_t, std::size_t) override {}
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, std::size_t) override {}
    void fill_down_cells(ss::row_t, ss::col_t, ss::row_t) override {}
    ss::range_size_t get_sheet_size() const override { return {1048576, 16384}; }
};

class Factory : public ss::iface::import_factory {
public:
    explicit Factory(ss::document &doc) : doc_(doc), model_(doc), first_(doc, cells) {}

    ss::iface::import_global_settings *get_global_settings() override { return model_.get_global_settings(); }
    ss::iface::import_shared_strings *get_shared_strings() override { return model_.get_shared_strings(); }
    ss::iface::import_styles *get_styles() override { return model_.get_styles(); }
    ss::iface::import_named_expression *get_named_expression() override { return model_.get_named_expression(); }
    ss::iface::import_reference_resolver *get_reference_resolver(ss::formula_ref_context_t cxt) override
    {
        return model_.get_reference_resolver(cxt);
    }
    ss::iface::import_sheet *append_sheet(ss::sheet_t index, std::string_view name) override
    {
        names_.push_back(std::string(name));
        return index == 0 ? static_cast<ss::iface::import_sheet *>(&first_) : &others_;
    }
    ss::iface::import_sheet *get_sheet(std::string_view name) override
    {
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name)
                return get_sheet(ss::sheet_t(i));
        return nullptr;
    }
    ss::iface::import_sheet *get_sheet(ss::sheet_t index) override
    {
        if (index < 0 || std::size_t(index) >= names_.size())
            return nullptr;
        return index == 0 ? static_cast<ss::iface::import_sheet *>(&first_) : &others_;
    }
    void finalize() override {}

    QString firstName() const { return names_.empty() ? QString() : QString::fromStdString(names_.front()); }

    RawCells cells;

private:
    ss::document &doc_;
    ss::import_factory model_;
    std::vector<std::string> names_;
    RecordingSheet first_;
    IgnoredSheet others_;
};

// What a cell's style makes of its number in an .xlsx: the style's number format id, a
// custom one looked up among the file's own formats.
Shown shownBy(const ss::styles &styles, std::size_t xf)
{
    const ss::cell_format_t *format = styles.get_cell_format(xf);
    if (!format)
        return Shown::Number;
    const std::size_t id = format->number_format;
    if (id < 164)
        return builtinFormat(id);
    for (std::size_t i = 0; i < styles.get_number_format_count(); ++i) {
        const ss::number_format_t *f = styles.get_number_format(i);
        if (f && f->identifier == id)
            return customFormat(f->format_string);
    }
    return Shown::Number;
}

} // namespace

void readOrcus(const QString &path, bool ods, QString &sheetName, CellGrid &cells)
{
    ss::document doc{ss::range_size_t{1048576, 16384}};
    Factory factory(doc);
    const std::string file = QFile::encodeName(path).toStdString();
    if (ods) {
        orcus::orcus_ods reader(&factory);
        reader.read_file(file);
    } else {
        orcus::orcus_xlsx reader(&factory);
        reader.read_file(file);
    }
    sheetName = factory.firstName();
    const orcus::date_time_t origin = doc.get_origin_date();
    const bool knownOrigin = origin.year > 0;
    const ss::styles &styles = doc.get_styles();
    for (const auto &[at, raw] : factory.cells) {
        QString text;
        switch (raw.kind) {
        case RawCell::Text:
        case RawCell::Bool:
        case RawCell::DateTime:
            text = raw.text;
            break;
        case RawCell::Number: {
            // .ods files say which cells are dates themselves; in .xlsx the style tells.
            const Shown shown = !ods && raw.hasXf ? shownBy(styles, raw.xf) : Shown::Number;
            if (shown == Shown::Date)
                text = knownOrigin ? serialDateText(raw.number, origin.year, origin.month, origin.day)
                                   : serialDateText(raw.number);
            else if (shown == Shown::Time)
                text = serialDateText(raw.number).mid(11);
            else
                text = generalNumberText(raw.number);
            if (shown == Shown::Time && text.isEmpty())
                text = QStringLiteral("00:00:00");
            break;
        }
        }
        if (!text.isEmpty())
            cells.set(at.first, at.second, text);
    }
}

} // namespace qv::workbook
