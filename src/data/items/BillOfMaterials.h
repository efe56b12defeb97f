#pragma once
// The bill of materials of a made item (finished, assembly I, assembly II) as its input dialog
// edits it. Lines are written at once through the kind's procedure as unsaved lines of the
// workstation's user and become the bill when the item is saved; every other way of leaving drops
// them. Saved lines and the user's own unsaved lines make the bill the user sees and its totals;
// another user's unsaved lines are theirs alone.
//
// "&Ambil Data" (copyLinesOf) takes another item's lines as the new bill without touching the
// stored one: the copy lives here until save() replaces the stored lines with it, in one
// transaction, so that a cancel or a close leaves the saved bill as it was.
#include "data/procedures/StockLedger.h"
#include "platform/db/DataSet.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <optional>
#include <vector>

class Connection;

// One kind of component a made kind is built from: the type label its lines carry and the
// active items of that kind the dialog offers (with the columns kodebrg and namabrg).
struct ComponentChoice {
    QString label;                  // "Barang Rakit"
    ItemKind kind;
    QStringList candidateSql;
    QString searchColumn;           // the candidate search filters it until a title is clicked
};

struct BillKind {
    ItemKind owner;
    QList<ComponentChoice> choices; // in the order the dialog lists them; the first is the default
    QStringList componentSql;       // the item's lines with their components' names; :0 code, :1 user
};

const BillKind &billKind(ItemKind made);

// One line of the bill as the dialog and the list show it.
struct ComponentLine {
    QString code;
    QString label;
    QString name;
    Decimal qnt;
    Decimal hrgBeli;
    Decimal hrgJual;
    bool saved = false;
};

struct BillTotals {
    Decimal beli;   // sum of HRGBELI_1 x Qnt
    Decimal jual;
};
BillTotals billTotals(const std::vector<ComponentLine> &lines);

// The item row the dialog writes with the bill's totals.
struct MadeItemHeader {
    QString name;
    bool inactive = false;
    QString unit;
};

// The lines of a bill as a data set: KodeBrg, TipeKodeBrg, namabrg, Qnt, HRGBELI_1, HRGJUAL_1, isSave.
class BillLines : public DataSet {
public:
    void show(const std::vector<ComponentLine> &lines);
    void clear() { clearRows(); }
};

class BillSession {
public:
    BillSession(Connection &c, ItemKind made, const QString &user);

    const BillKind &kind() const { return m_kind; }
    const KindInfo &itemKind() const { return kindInfo(m_kind.owner); }

    // The item's code once the dialog accepted it (empty before: nothing is written then).
    void setCode(const QString &code);
    const QString &code() const { return m_code; }
    bool hasCode() const { return !m_code.isEmpty(); }
    bool itemExists() const;

    // The component list ("opendetail") and the candidates of one component choice ("getBrowseBrg").
    BillLines Lines;
    Query Candidates;
    void loadLines();
    void loadCandidates(int choice);
    // Both lists empty, the code forgotten: the dialog is ready for the next item.
    void reset();
    const std::vector<ComponentLine> &lines() const { return m_lines; }
    BillTotals totals() const { return billTotals(m_lines); }

    // "--&>>": the current candidate as a new line (quantity 1, the candidate's prices). A
    // component already in the bill is left alone; one held by another user's unsaved line is
    // refused with a message.
    enum class Added { Added, AlreadyInBill, HeldByOtherUser, NoCandidate };
    Added addCandidate(int choice);
    // "<&<--": the current line goes.
    void removeCurrentLine();
    // The line inspector: the current line's quantity and prices. Negative values are refused with
    // a message; false then, and when there is no line.
    bool setCurrentLine(Decimal qnt, Decimal hrgBeli, Decimal hrgJual);

    // "&Ambil Data": the user's unsaved lines go and the source's lines (saved and the user's own)
    // become the bill until save() or a cancel.
    void copyLinesOf(const QString &sourceCode);
    bool isReplacing() const { return m_replacing; }

    // "&Simpan": the item row with the bill's totals, then every line of the user saved (a copy
    // replacing the stored lines first). All or nothing. Throws DbError.
    void save(const MadeItemHeader &header);
    // Every close of the dialog: the user's unsaved lines (and a copy) are dropped; the bill is the stored one.
    void discard();
    // "&Batal": discard(), then a stored item gets the totals of the lines it keeps (lines changed in
    // the inspector while saved stay changed); its name, flag and unit stay as stored. A code that
    // was never accepted changes nothing.
    void cancel();

    static const QString NegativeMessage;
    static QString heldMessage(const QString &component, const QString &user);

private:
    void run(const QString &mode, const QString &isSave, const QString &component);
    void runInsert(const ComponentLine &line);
    void writeItem(const MadeItemHeader &header);
    void showLines(const QString &keepCode);
    std::vector<ComponentLine> readLines(const QString &code) const;
    QString currentLineCode() const;
    // Who holds the item's line of `component`: nullopt without one, "" for a saved line or one
    // of this user, else the other user whose unsaved line it is.
    std::optional<QString> lineHolder(const QString &component) const;
    int currentLineIndex() const;

    Connection &m_connection;
    const BillKind &m_kind;
    QString m_user;
    QString m_code;
    StoredProc m_proc;
    std::vector<ComponentLine> m_lines;
    bool m_replacing = false;
};
