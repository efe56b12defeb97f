#pragma once
// What a document window does without its widgets: proposing and reserving the number, loading
// and confirming the header, sending lines to the member's line procedure, the lines with their
// totals and the next line number, finishing and abandoning a document. Failures the user can
// cause are told through Messages with the form's fixed texts; the window keeps layout, keys and
// focus and asks this class everything else.
#include "data/documents/DocumentKind.h"
#include "data/documents/DocumentSources.h"
#include "data/procedures/DocumentTotals.h"
#include "platform/db/Query.h"

class DbError;

#include <QDateTime>
#include <memory>

struct DocumentHeader {
    QDateTime tanggal;
    QString partner, partnerName, partnerAddress;   // customer or supplier
    QString kodeGdg;
    QString noSO = "-";
    QString kodeController, namaController;
    QString tipe = "T";
    int hari = 0;
    Decimal disc;                                   // document discount percent
    QString keterangan;
    QString ppn;
    QString kodeVls;
    Decimal kurs;
    QString noSjln;
    QDateTime tglTerima, tglFpj;
    QString noSeri, bulanFpj, kodeSls;
    QString noFaktur;
    QString noLink = "-";                           // the sale or purchase a return is linked to
};

// A line as the line panel holds it.
struct DocumentLineInput {
    int urut = 0;                                   // the edited line; 0 for a new one
    ItemKind kind = ItemKind::Jadi;
    QString code;
    Decimal qnt = Decimal(1);
    QString satuan;
    int noSat = 1;
    Decimal isi = Decimal(1);
    Decimal harga;
    Decimal discP, discRp;
    QString perkiraan;
    QString hargaCustom;                            // "*" when the proposed price was changed
    Decimal qntOut;                                 // corrections: the quantity out (qntcr)
};

// An item of a kind as found for a line: stored code, name, unit and the proposed price.
struct ItemChoice {
    QString code, name, unit;
    Decimal price;
    Decimal sellingPrice, averageCost;   // members that guard the cost show both
    Decimal isi = Decimal(1);   // the unit's content, for members that take the item's (ISI1)
};

class DocumentSession {
public:
    explicit DocumentSession(const DocumentKind &kind);
    ~DocumentSession();   // gives back a number still reserved
    DocumentSession(const DocumentSession &) = delete;
    DocumentSession &operator=(const DocumentSession &) = delete;

    const DocumentKind &kind() const { return m_kind; }

    // The next running number of the working period ("0000001"); false leaves it as it was.
    bool propose();
    QString proposed() const { return m_proposed; }
    // "/MM/YYYY" (with the member's tag between month and year) of the working period.
    QString suffix() const;
    QString fullNumber() const { return m_fullNumber; }
    bool holdsNumber() const { return !m_reserved.isEmpty(); }

    enum class Taken { Refused, New, Stored, Closed };
    // Takes up a typed running number: refuses an empty one or a locked month, reserves it (a
    // number this window holds already is not reserved twice; another held number is given back
    // first), and reads a stored header. A closed document is given back and answers Closed.
    Taken take(const QString &running);
    const DocumentHeader &header() const { return m_header; }
    // A closed document is opened for editing when `supervisor` approved it (empty: refused): the
    // document unlocked and the approval recorded, for the user, in one transaction. Its number is
    // given back either way; the user takes it up again.
    void reopenClosed(const QString &supervisor);

    // ---- the header's rules; the window shows what they answer ----
    // The header of a number taken up as new: the typed date at the time of now and, for sales, the
    // next delivery-note number, reserved for this window.
    DocumentHeader newHeader(const QDate &date);
    // The box "No. Surat Jalan": checked, the next free delivery-note number, reserved for this
    // window; unchecked, none. A delivery-note number held before is given back either way.
    QString deliveryNote(bool wanted);
    // The header as the fields hold it, with the member's defaults: "-" for no order and no
    // returned document, the cash-or-credit key in upper case.
    DocumentHeader withDefaults(DocumentHeader header) const;
    // "+", "I" or empty; any other key is told "Silahkan Anda Pilih [I], [+], [ ] !".
    bool acceptVatKey(const QString &typed) const;
    // Cash ("T") or credit ("K") for the header's customer. Credit asks the remaining credit and
    // proposes the credit days; a bad key or a credit limit used up is told and not accepted.
    struct TipeChoice {
        bool accepted = false;
        QString key;                    // "T" or "K" when accepted
        Decimal creditLeft;             // asked for credit only
        std::optional<int> creditDays;  // proposed for credit; nullopt keeps the field's
    };
    TipeChoice chooseTipe(const QString &typed, const DocumentHeader &header) const;
    // An open order of the header's customer by its typed number; nullopt when none.
    std::optional<OrderChoice> openOrder(const DocumentHeader &header, const QString &typed) const;
    // The order a sale delivers, copied into its header: customer, cash or credit, days, VAT,
    // discount, currency and the order's controller.
    static void takeOrder(DocumentHeader &header, const OrderChoice &order);
    // The sale or purchase of the return's partner by its typed number; nullopt when none.
    std::optional<LinkedDocument> linkedDocument(const DocumentHeader &header, const QString &typed) const;
    // The document a return gives back, copied into its header (a sales return also gives its
    // quantity back to the order the sale delivered).
    void takeLinked(DocumentHeader &header, const LinkedDocument &doc) const;

    // Whether a date lies in the user's working period; "Periode Tidak Sesuai !" when not.
    bool dateInPeriod(const QDate &date) const;
    // Confirms the header: the date must lie in the working period, then the member's update.
    bool confirmHeader(const DocumentHeader &header);
    // The header is complete enough for lines: a member with a partner needs it.
    bool headerComplete(const DocumentHeader &header) const;

    // Reads the lines of the number again; totals and the next line number follow.
    void refresh(const DocumentHeader &header);
    Query &lines() { return *m_lines; }
    bool hasLines() const { return m_lineCount > 0; }
    int nextUrut() const { return m_nextUrut; }
    const DocumentTotals &totals() const { return m_totals; }
    // The totals of the lines held under another header (its VAT key or discount typed, not stored).
    DocumentTotals totalsFor(const DocumentHeader &header) const;
    // The VAT rule of the document under `header`: the one its stored header kept, else the one the
    // line procedure will give it (the rule of its date, or of the document a return gives back).
    VatRule vatRuleFor(const DocumentHeader &header) const;
    // "+", "I" or empty (any case, spaces aside).
    static bool isVatKey(const QString &ppn);
    // Sum of a line column over the lines (footers of the quantity columns).
    Decimal sum(const QString &column) const;

    // The item of a kind with this code, or nullopt.
    std::optional<ItemChoice> findItem(ItemKind kind, const QString &code) const;

    enum class LineResult { Stored, WrongDate, Locked, NoItem, TooMuch, WrongUnit, BelowCost, Failed };
    // Sends a new line ("I", urut 0) or an edited one ("U") after the date, lock and item
    // checks; "Proses Gagal !" with the reason in a second line when the procedure refuses or the
    // database fails. The saved line is read again (every line after a refusal).
    // A line drawn from an order (sales) or from the returned document (returns) takes at most
    // what remains there, its own stored quantity counting as free on an edit (TooMuch), and a
    // return keeps the unit of the returned line (WrongUnit). A sale line of its own priced below
    // the item's average cost asks first; No keeps it unsaved (BelowCost).
    LineResult saveLine(const DocumentLineInput &line, const DocumentHeader &header);
    enum class DeleteResult { Deleted, Incomplete, WrongDate, Locked, Empty, Failed };
    // Deletes line `urut` after the checks; the question to the user is the window's.
    DeleteResult deleteLine(int urut, const DocumentHeader &header);
    // The checks that come before the delete question.
    DeleteResult canDelete(const DocumentHeader &header) const;

    // Finishes the document: gives back the number and, when it has lines, moves the counter on;
    // then proposes the next number.
    void finish();
    // Leaves the document without moving the counter; proposes the next number.
    void abandon();
    // Gives back the reserved number and delivery-note number (the window closes).
    void release();

    // The document draws its lines from a sales order or from the document it returns.
    bool orderLinked(const DocumentHeader &header) const;
    bool returnLinked(const DocumentHeader &header) const;
    // Asks a serial for a VAT sale (Sp_getnoppn); a sale gets one only once.
    void requestTaxSerial(const DocumentHeader &header);

private:
    enum class PeriodCheck { Open, WrongDate, Locked };
    // `also` travels with the checks; its result goes to `alsoResult`.
    PeriodCheck checkPeriod(const DocumentHeader &header, const std::optional<StatementRequest> &also = std::nullopt,
                            StatementResult *alsoResult = nullptr) const;
    LineResult checkAndSendLine(const DocumentLineInput &line, const DocumentHeader &header);
    bool acceptPrice(const DocumentLineInput &line, const StatementResult &item) const;
    LineResult checkSourceLimit(const DocumentLineInput &line, const DocumentHeader &header) const;
    Decimal storedBaseQuantity(int urut) const;
    QString storedDeliveryNote() const;   // what the stored sale says, "" for none
    QVariant headerValue(HeaderField f, const DocumentHeader &h) const;
    // Reads the stored header into m_header; its closed flag, or nullopt for a new number.
    std::optional<int> loadHeader();
    void sendLine(const QString &choice, const DocumentLineInput &line, const DocumentHeader &header);
    void clear();
    void releaseDeliveryNote();
    void refreshLine(int urut, const DocumentHeader &header);
    // "Proses Gagal !" and what the clerk can do about it; the database's own text goes to the log.
    void tellFailure(const DbError &e, const char *step) const;
    void rereadAfterFailure(const DocumentHeader &header);
    // Line count, next line number and totals of the lines held; the totals go to the header
    // of a member that keeps them.
    void summarize(const DocumentHeader &header);

    const DocumentKind &m_kind;
    QString m_proposed;
    QString m_tipeOut, m_ppnOut;   // what the counter routine answered, for the counter's advance
    QString m_running;
    QString m_fullNumber;
    QString m_reserved;            // the full number this window holds in the reservations
    QString m_deliveryNote;        // the delivery-note number it holds there
    DocumentHeader m_header;
    std::unique_ptr<Query> m_lines;
    int m_lineCount = 0;
    int m_nextUrut = 1;
    DocumentTotals m_totals;
    LineSums m_sums;
    std::optional<VatRule> m_keptRule;             // what the stored header kept, until the header is confirmed
    mutable std::optional<std::vector<VatRule>> m_rules;
};
