// Accessible interfaces for the painted parts of the client area, which are no widgets of their own.
#include "board_accessibility.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "board_layout.h"
#include "board_view.h"
#include "menu_item_accessible.h"
#include "menu_focus_filter.h"
#include "rect_conversion.h"
#include "pause.h"
#include "screen_reader.h"
#include "shown_names.h"
#include "spoken_texts.h"
#include "statistics_lines.h"

namespace quinzola {

namespace {

struct Source {
    const GameState* state;
    const BoardView* view;
    // What the status line says: kept here, so nothing accessible is made while nobody listens.
    QString announcement;
    // Told while the focus was away (a turn that ended behind the record dialog and the table): said
    // once the focus is back, where the screen reader listens for it.
    bool untold = false;
    // When the focus last came back to the area.
    QElapsedTimer focusedAt{};
};

// A map, whose entries stay where they are: the client's interface keeps a reference to its own.
std::map<const QObject*, Source>& Sources()
{
    static std::map<const QObject*, Source> sources;
    return sources;
}


// A part of the client area's tree that is no widget: it lives as long as its parent's interface.
class VirtualAccessible : public QAccessibleInterface {
public:
    explicit VirtualAccessible(QAccessibleInterface* parent) : parent_(parent) {}
    bool isValid() const override { return parent_->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent_->window(); }
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override { return {}; }

private:
    QAccessibleInterface* parent_;
};

// Registers an interface with Qt's cache, which then owns it; the id deletes it again.
template <typename Interface>
Interface* Registered(Interface* iface, std::vector<QAccessible::Id>& ids)
{
    ids.push_back(QAccessible::registerAccessibleInterface(iface));
    return iface;
}

void DeleteRegistered(const std::vector<QAccessible::Id>& ids)
{
    for (const QAccessible::Id id : ids) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

void NotifyNameChanged(QAccessibleInterface* iface)
{
    QAccessibleEvent event(iface, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

class BoardAccessible;

class TableAccessible;

// A cell's role. Orca 43 (with Qt before 6.8) puts a cell on the braille line only as part of a table's
// row, and reads a whole row of a table at each vertical step; it shows a list item as its name and speaks
// it as nothing more. Orca 46 and later braille a cell alone.
constexpr QAccessible::Role CellRole = SayNeedsCut ? QAccessible::ListItem : QAccessible::Cell;

// A cell without a table cell's interface: Orca 48 finds the table through that interface whatever its
// role and reads a whole row at every vertical step, nine cells for one. The board's table interface still
// places every cell (cellAt, indexOfChild).
class CellAccessible final : public VirtualAccessible {
public:
    CellAccessible(TableAccessible& table, int column, int row);
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? Name() : QString(); }
    QRect rect() const override;
    QAccessible::Role role() const override { return CellRole; }
    QAccessible::State state() const override;
    bool Selected() const;
    // Its content and name.
    QString Name() const;
    int Index() const { return row_ * BoardSize + column_; }
    const TableAccessible* Table() const { return &table_; }

private:
    TableAccessible& table_;
    int column_;
    int row_;
};

// A cell once more, as another object. Orca 43 stops its speech when the focused descendant becomes
// another object, and presents nothing when that one has the role, name and place of the one it held (it
// takes it for the same cell made anew, as some toolkits do). Naming the cursor's cell and its copy in turn
// cuts the key echo without changing any name. The copy stays the cell it was named for: once the cursor
// has moved on, the next cell is another and is read. Hidden, so nothing reads a cell twice at rest.
class CellCopy final : public VirtualAccessible {
public:
    explicit CellCopy(QAccessibleInterface* table) : VirtualAccessible(table) {}
    void StandFor(const QAccessibleInterface* cell) { cell_ = cell; }
    QString text(QAccessible::Text t) const override { return cell_ != nullptr ? cell_->text(t) : QString(); }
    QRect rect() const override { return cell_ != nullptr ? cell_->rect() : QRect(); }
    QAccessible::Role role() const override { return CellRole; }
    QAccessible::State state() const override
    {
        QAccessible::State state = cell_ != nullptr ? cell_->state() : QAccessible::State();
        state.invisible = true;
        return state;
    }

private:
    const QAccessibleInterface* cell_ = nullptr;
};

// The board: nine rows of nine cells, children in reading order (row by row), and where the screen reader
// needs it, a cell's copy last.
class TableAccessible final : public VirtualAccessible, public QAccessibleTableInterface {
public:
    TableAccessible(BoardAccessible& board);
    ~TableAccessible() override { DeleteRegistered(ids_); }

    const BoardAccessible& Board() const { return board_; }
    CellAccessible* Cell(int column, int row) const { return cells_[row * BoardSize + column]; }

    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? QCoreApplication::translate("Speech", "Tábla") : QString(); }
    QRect rect() const override;
    // Not a table: Orca reads a whole row of a table at every vertical step, nine cells for one. A filler
    // (Qt's client role), which Orca takes for layout and never names on the way to a cell: coming back to
    // the board reads the cell alone, not "Tábla panel" before it.
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
    int childCount() const override { return CellCount + (copy_ != nullptr ? 1 : 0); }
    QAccessibleInterface* child(int index) const override
    {
        if (index == CellCount) {
            return copy_;
        }
        return index >= 0 && index < CellCount ? cells_[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child != nullptr && child == copy_) {
            return CellCount;
        }
        const auto* cell = dynamic_cast<const CellAccessible*>(child);
        return cell != nullptr && cell->Table() == this ? cell->Index() : -1;
    }
    CellCopy* Copy() const { return copy_; }
    QAccessibleInterface* childAt(int x, int y) const override;
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        return OnBoard(column, row) ? Cell(column, row) : nullptr;
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override
    {
        return QCoreApplication::translate("Speech", "%1 oszlop").arg(ColumnLetter(column));
    }
    QString rowDescription(int row) const override { return QCoreApplication::translate("Speech", "%1. sor").arg(RowNumber(row)); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return BoardSize; }
    int rowCount() const override { return BoardSize; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    BoardAccessible& board_;
    std::vector<QAccessible::Id> ids_;
    std::array<CellAccessible*, CellCount> cells_{};
    CellCopy* copy_ = nullptr;
};

// A painted text or figure: the preview, a score box or bar, a statistics line, the status line.
class TextAccessible final : public VirtualAccessible {
public:
    TextAccessible(QAccessibleInterface* parent, QAccessible::Role role, std::function<QString()> name,
                   std::function<QRect()> area)
        : VirtualAccessible(parent), role_(role), name_(std::move(name)), area_(std::move(area))
    {
    }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? name_() : QString(); }
    QRect rect() const override { return area_(); }
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
    QAccessible::Role role_;
    std::function<QString()> name_;
    std::function<QRect()> area_;
};

// The client area: the board table first, then the painted texts, the status line last.
class BoardAccessible final : public QAccessibleWidget {
public:
    BoardAccessible(GdiWindow* client, Source& source);
    ~BoardAccessible() override { DeleteRegistered(ids_); }

    const GameState& State() const { return *source_.state; }
    std::optional<CellPos> Cursor() const { return source_.view->KeyboardCursor(); }
    bool HasFocus() const { return widget()->hasFocus(); }
    // A rectangle of the client area in screen coordinates.
    // Through the scene's scale, so a magnifier follows the focused cell at any size.
    QRect OnScreen(const QRect& logical) const
    {
        const QRect shown = static_cast<const GdiWindow*>(widget())->WidgetRect(logical);
        return QRect(widget()->mapToGlobal(shown.topLeft()), shown.size());
    }
    QSize Client() const { return static_cast<const GdiWindow*>(widget())->ClientSize(); }
    BoardLayout Layout() const { return LayoutFor(Client().width(), Client().height()); }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QCoreApplication::translate("Speech", "Játéktér") : QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(children_.size()); }
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < childCount() ? children_[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < children_.size(); ++i) {
            if (children_[i] == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (QAccessibleInterface* child : children_) {
            if (child->rect().contains(x, y)) {
                return child;
            }
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const std::optional<CellPos> cursor = Cursor();
        return cursor ? table_->Cell(cursor->column, cursor->row) : nullptr;
    }

    void Announced()
    {
        NotifyNameChanged(status_);
        QAccessibleInterface* cell = focusChild();
        QAccessibleInterface* speaker = cell != nullptr ? cell : this;
        if (cell != nullptr && table_->Copy() != nullptr) {
            // The other of the cell and its copy as the focused descendant stops the key echo, so the text is
            // heard at once rather than after the key's name.
            if (held_ == table_->Copy()) {
                speaker = cell;
            } else {
                table_->Copy()->StandFor(cell);
                speaker = table_->Copy();
            }
            CutSpeechAt(table_, speaker);
            held_ = speaker;
        }
        Say(source_.announcement, speaker);
    }
    void Focus(CellPos cell)
    {
        held_ = table_->Cell(cell.column, cell.row);
        QAccessibleEvent event(held_, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
    void ReportChanges();

private:
    void AddText(QAccessible::Role role, std::function<QString()> name, std::function<QRect()> area)
    {
        children_.push_back(Registered(new TextAccessible(this, role, std::move(name), std::move(area)), ids_));
    }

    Source& source_;
    std::vector<QAccessible::Id> ids_;
    std::vector<QAccessibleInterface*> children_;
    TableAccessible* table_ = nullptr;
    QAccessibleInterface* status_ = nullptr;
    // What the screen reader was last told has the focus: the cursor's cell or its copy.
    QAccessibleInterface* held_ = nullptr;
    // The names last told, indexed as the leaves are visited in ReportChanges.
    std::vector<QString> told_;
};

CellAccessible::CellAccessible(TableAccessible& table, int column, int row)
    : VirtualAccessible(&table), table_(table), column_(column), row_(row)
{
}

QString CellAccessible::Name() const { return CellName(table_.Board().State(), column_, row_); }

QRect CellAccessible::rect() const
{
    const Point at = CellTopLeft(table_.Board().State().BoardOrigin, column_, row_);
    return table_.Board().OnScreen(QRect(at.x, at.y, CellPixels, CellPixels));
}

QAccessible::State CellAccessible::state() const
{
    QAccessible::State state;
    state.focusable = true;
    state.selectable = true;
    state.readOnly = true;
    const std::optional<CellPos> cursor = table_.Board().Cursor();
    state.focused = cursor && cursor->column == column_ && cursor->row == row_ && table_.Board().HasFocus();
    state.selected = Selected();
    return state;
}

bool CellAccessible::Selected() const
{
    const CellPos selection = table_.Board().State().Selection;
    return selection.column == column_ && selection.row == row_;
}

TableAccessible::TableAccessible(BoardAccessible& board) : VirtualAccessible(&board), board_(board)
{
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            cells_[row * BoardSize + column] = Registered(new CellAccessible(*this, column, row), ids_);
        }
    }
    if (SayNeedsCut) {
        copy_ = Registered(new CellCopy(this), ids_);
    }
}

QRect TableAccessible::rect() const { return board_.OnScreen(ToQRect(BoardRectAt(board_.State().BoardOrigin))); }

QAccessibleInterface* TableAccessible::childAt(int x, int y) const
{
    for (CellAccessible* cell : cells_) {
        if (cell->rect().contains(x, y)) {
            return cell;
        }
    }
    return nullptr;
}

QList<QAccessibleInterface*> TableAccessible::selectedCells() const
{
    const CellPos selection = board_.State().Selection;
    if (!OnBoard(selection.column, selection.row)) {
        return {};
    }
    return {Cell(selection.column, selection.row)};
}

BoardAccessible::BoardAccessible(GdiWindow* client, Source& source)
    : QAccessibleWidget(client, QAccessible::Client), source_(source)
{
    table_ = Registered(new TableAccessible(*this), ids_);
    children_.push_back(table_);
    const GameState& state = *source_.state;
    // Paragraphs, not labels: Orca reads every label of a panel whenever the focus comes back to it.
    AddText(QAccessible::Paragraph, [&state] { return PreviewText(state); },
            [this] {
                const Point at = Layout().previewPos;
                return OnScreen(QRect(at.x, at.y, 3 * CellPixels, CellPixels));
            });
    AddText(QAccessible::Paragraph, [&state] { return ScoreText(state.Score); },
            [this] { return OnScreen(ToQRect(Layout().scoreBox)); });
    AddText(QAccessible::Paragraph, [&state] { return TopScoreText(state.TopScore); },
            [this] { return OnScreen(ToQRect(TopScoreBox)); });
    AddText(QAccessible::Paragraph,
            [&state] {
                return QCoreApplication::translate("Speech", "Bal oldali sáv: %1, %2 pont")
                    .arg(ShownName(TextOf(state.TopName)))
                    .arg(state.TopScore);
            },
            [this] { return OnScreen(ToQRect(Layout().leftBar)); });
    AddText(QAccessible::Paragraph, [&state] { return QCoreApplication::translate("Speech", "Jobb oldali sáv: te, %1 pont").arg(state.Score); },
            [this] { return OnScreen(ToQRect(Layout().rightBar)); });
    for (std::size_t line = 0; line < 5; ++line) {
        AddText(QAccessible::Paragraph, [&state, line] { return StatisticsLines(state.ProfileStats)[line]; },
                [this] {
                    const Rect band = StatisticsBand(Client().width(), Client().height());
                    return OnScreen(ToQRect(band));
                });
    }
    AddText(QAccessible::StatusBar, [this] { return source_.announcement; },
            [this] {
                const Rect band = StatisticsBand(Client().width(), Client().height());
                return OnScreen(ToQRect(band));
            });
    status_ = children_.back();
}

void BoardAccessible::ReportChanges()
{
    std::vector<QAccessibleInterface*> leaves;
    for (int i = 0; i < CellCount; ++i) {
        leaves.push_back(table_->child(i));
    }
    // The status line tells its own changes when it announces.
    leaves.insert(leaves.end(), children_.begin() + 1, children_.end() - 1);
    const bool first = told_.empty();
    told_.resize(leaves.size());
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        QString now = leaves[i]->text(QAccessible::Name);
        if (now != told_[i]) {
            told_[i] = std::move(now);
            if (!first) {
                NotifyNameChanged(leaves[i]);
            }
        }
    }
}

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (const auto found = Sources().find(object); found != Sources().end()) {
        return new BoardAccessible(static_cast<GdiWindow*>(object), found->second);
    }
    if (QAccessibleInterface* item = AccessibleMenuItem(object)) {
        return item;
    }
    // A top-level QWidget would read as a filler; the main window is the program's frame.
    if (className == QLatin1String("quinzola::MainWindow")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

// The client's interface, when an assistive technology listens.
BoardAccessible* Listening(GdiWindow& client)
{
    if (!QAccessible::isActive() || !Sources().contains(&client)) {
        return nullptr;
    }
    return static_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&client));
}

// When the focus comes back to the game area (a dialog or menu closed), the cursor's cell takes it again
// after the area's own focus event, so a screen reader reads that one cell and not the whole area.
void AnnounceWhenSettled(GdiWindow& client)
{
    QTimer::singleShot(FocusSettleMilliseconds, &client, [&client] {
        if (BoardAccessible* board = Listening(client)) {
            board->Announced();
        }
    });
}

class FocusReturnsToCursor final : public QObject {
public:
    FocusReturnsToCursor(GdiWindow& client) : QObject(&client), client_(client) { client.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // Not when the focus has moved on meanwhile: a menu closed with Escape gives it back to the area
            // for a moment before the menu bar takes it.
            QTimer::singleShot(0, this, [this] {
                if (!client_.hasFocus()) {
                    return;
                }
                BoardAccessible* board = Listening(client_);
                if (board == nullptr) {
                    return;
                }
                if (board->Cursor()) {
                    board->Focus(*board->Cursor());
                }
                if (Source& source = Sources().at(&client_); source.untold) {
                    source.untold = false;
                    AnnounceWhenSettled(client_);
                }
            });
            Sources().at(&client_).focusedAt.start();
        }
        return false;
    }

private:
    GdiWindow& client_;
};

}  // namespace

void InstallAccessibleFactory()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(&Factory);
        AnswerWhilePaused(&AnswerScreenReader);
        installed = true;
    }
}

void MakeBoardAccessible(GdiWindow& client, const GameState& state, const BoardView& view)
{
    InstallAccessibleFactory();
    Sources().insert_or_assign(&client, Source{&state, &view, QString()});
    new FocusReturnsToCursor(client);
    KeepMenuFocus(client);
    QObject::connect(&client, &QObject::destroyed, [object = static_cast<QObject*>(&client)] { Sources().erase(object); });
}

void AnnounceOnBoard(GdiWindow& client, const QString& text)
{
    const auto source = Sources().find(&client);
    if (source == Sources().end() || text.isEmpty()) {
        return;
    }
    source->second.announcement = text;
    if (BoardAccessible* board = Listening(client)) {
        const QElapsedTimer& focusedAt = source->second.focusedAt;
        source->second.untold = !client.hasFocus();
        if (source->second.untold) {
            return;
        }
        if (focusedAt.isValid() && focusedAt.elapsed() < FocusSettleMilliseconds) {
            AnnounceWhenSettled(client);
        } else {
            board->Announced();
        }
    }
}

void FocusBoardCell(GdiWindow& client, CellPos cell)
{
    if (BoardAccessible* board = Listening(client); board != nullptr && OnBoard(cell.column, cell.row)) {
        board->ReportChanges();
        board->Focus(cell);
    }
}

void ReportBoardChanges(GdiWindow& client)
{
    if (BoardAccessible* board = Listening(client)) {
        board->ReportChanges();
    }
}

QString BoardAnnouncement(GdiWindow& client)
{
    const auto source = Sources().find(&client);
    return source != Sources().end() ? source->second.announcement : QString();
}

}  // namespace quinzola
