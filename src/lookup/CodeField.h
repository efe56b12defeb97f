#pragma once
// A field where the user types a code: a code that names a row is taken at once; any other (or
// none) opens the lookup dialog in the field's mode with the typed text, and the row the user
// picks is taken. The lookup's mode is set here, never by a window. Where no row is taken the
// window puts the focus back in the field, each in its own way.
#include <QString>
#include <functional>
#include <optional>

class DataSet;
class QWidget;
class TFrBrows;

struct CodeField {
    // The row found or picked, while the table or the lookup still holds it.
    using TakeRow = std::function<void(const DataSet &row)>;
    // Sets what a mode needs beyond the typed text, parameter and kind (dates, a start row, ...).
    using Prepare = std::function<void(TFrBrows &lookup)>;
    // Takes a code the window knows itself; answers whether it did.
    using FindCode = std::function<bool(const QString &code)>;

    QString table{};     // where a typed code is looked up; empty when the window finds codes itself
    QString column{};    // the code's column, in that table and in the lookup's rows
    int mode = 0;        // the lookup's mode
    QString param{};     // Param1 of the modes that list one partner's or one document's rows
    QString kind{};      // JenisBrg of the modes that list one item kind

    // A typed code of `table`: its row goes to `take`; an empty or unknown one opens the lookup.
    // False when no row was taken.
    bool enter(QWidget *parent, const QString &typed, const TakeRow &take, const Prepare &prepare = {}) const;
    // The same for codes the window finds itself: `find` gets the typed code, else the picked one.
    bool enterFound(QWidget *parent, const QString &typed, const FindCode &find) const;

    // Opens the lookup with `typed` in its search box; the picked row goes to `take`. False when
    // the user cancelled or OK chose no row.
    bool pick(QWidget *parent, const QString &typed, const TakeRow &take, const Prepare &prepare = {}) const;
    // The code of the picked row: nullopt when the user cancelled, empty when OK chose no row.
    std::optional<QString> pickCode(QWidget *parent, const QString &typed, const Prepare &prepare = {}) const;

    QString codeOf(const DataSet &row) const;
};
