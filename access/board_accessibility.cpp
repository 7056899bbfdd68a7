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

// How long the cursor's cell keeps a told text's marker in its name: Orca takes the cut up within some
// 30 ms; the rest is room for a loaded machine.
constexpr int MarkerHeldMilliseconds = 1000;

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
    // Texts told since the cursor's cell took the focus, and whether its name carries the marker of the last
    // one now (until the text has been taken up, not at rest); see CellAccessible::text.
    int toldSinceFocus = 0;
    bool marked = false;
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

// A cell without a table cell's interface: Orca 48 finds the table through that interface whatever its
// role and reads a whole row at every vertical step, nine cells for one. The board's table interface still
// places every cell (cellAt, indexOfChild).
class CellAccessible final : public VirtualAccessible {
public:
    CellAccessible(TableAccessible& table, int column, int row);
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    bool Selected() const;
    // Its content and name, without the marker text() may add.
    QString PlainName() const;
    int Index() const { return row_ * BoardSize + column_; }
    const TableAccessible* Table() const { return &table_; }

private:
    TableAccessible& table_;
    int column_;
    int row_;
};

// The board: nine rows of nine cells, children in reading order (row by row).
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
    int childCount() const override { return CellCount; }
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < CellCount ? cells_[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* cell = dynamic_cast<const CellAccessible*>(child);
        return cell != nullptr && cell->Table() == this ? cell->Index() : -1;
    }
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

    // How often the cursor's cell has told a text since it took the focus, while its name is marked.
    int ToldSinceFocus() const { return source_.marked ? source_.toldSinceFocus : 0; }
    void Announced()
    {
        NotifyNameChanged(status_);
        QAccessibleInterface* cell = focusChild();
        if (cell != nullptr && SayNeedsCut) {
            // The cell's name changes unheard, and naming it again as the focused descendant makes Orca stop
            // its key echo, so the text is heard at once rather than after the key's name.
            ++source_.toldSinceFocus;
            source_.marked = true;
            NotifyNameChanged(cell);
            CutSpeechAt(table_, cell);
            // Once the screen reader has taken the text up, the name is plain again for whatever reads it
            // at rest (braille, flat review, other tools).
            QTimer::singleShot(MarkerHeldMilliseconds, widget(), [this, told = source_.toldSinceFocus] {
                if (source_.marked && source_.toldSinceFocus == told) {
                    source_.marked = false;
                    if (QAccessibleInterface* now = focusChild()) {
                        NotifyNameChanged(now);
                    }
                }
            });
        }
        Say(source_.announcement, cell != nullptr ? cell : this);
    }
    void Focus(CellPos cell)
    {
        source_.toldSinceFocus = 0;
        source_.marked = false;
        QAccessibleEvent event(table_->Cell(cell.column, cell.row), QAccessible::Focus);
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
    // The names last told, indexed as the leaves are visited in ReportChanges.
    std::vector<QString> told_;
};

CellAccessible::CellAccessible(TableAccessible& table, int column, int row)
    : VirtualAccessible(&table), table_(table), column_(column), row_(row)
{
}

QString CellAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name) {
        return {};
    }
    // Orca stops the speech in progress when the focused descendant is named again with another name than
    // it had at the focus; a zero-width space, one or two of them in turn, makes the cursor's cell's name
    // another after each text told, and is not spoken.
    const QString name = PlainName();
    const std::optional<CellPos> cursor = table_.Board().Cursor();
    const int told = table_.Board().ToldSinceFocus();
    if (told == 0 || !cursor || cursor->column != column_ || cursor->row != row_) {
        return name;
    }
    return name + QString(1 + told % 2, QChar(0x200B));
}

QString CellAccessible::PlainName() const { return CellName(table_.Board().State(), column_, row_); }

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
    // A cell's marker is told by Announced: compared with it, every text would change the name twice.
    const auto name = [](QAccessibleInterface* leaf, std::size_t index) {
        return index < static_cast<std::size_t>(CellCount) ? static_cast<CellAccessible*>(leaf)->PlainName()
                                                          : leaf->text(QAccessible::Name);
    };
    // The status line tells its own changes when it announces.
    leaves.insert(leaves.end(), children_.begin() + 1, children_.end() - 1);
    const bool first = told_.empty();
    told_.resize(leaves.size());
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        QString now = name(leaves[i], i);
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
