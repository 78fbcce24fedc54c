#pragma once
// Page controls with tab sheets, tool bars, status and progress bars, date
// pickers, rich edits and list views.
#include <memory>
#include <vector>

#include "rtl/DateTime.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

namespace vcl {

class TCustomTabSheet;
class TMenuItem;
class TPopupMenu;

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

// The page model shared by the page controls: the active sheet is the only
// visible one; ActivePage set in code runs no handler, a user's change of
// tab runs OnChanging (which may refuse) and then OnChange.
class TCustomPageControl : public TWinControl {
    VCL_CLASS(TCustomPageControl, TWinControl)
public:
    explicit TCustomPageControl(TComponent* AOwner);
    int PageCount() const { return int(pages_.size()); }
    TCustomTabSheet* Pages(int index) const;
    TCustomTabSheet* ActivePage() const { return active_; }
    void SetActivePage(TCustomTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;
    // As the user's click on a tab; false when refused or not reachable.
    bool UserSelectPage(TCustomTabSheet* page);
    // The next or previous sheet with a visible tab, wrapping.
    TCustomTabSheet* FindNextPage(TCustomTabSheet* current, bool goForward) const;
    // Under the tabs.
    TRect ClientArea() const override { return TRect{2, 26, Width - 2, Height - 2}; }
    // Without a tab to show there is nothing to hold the focus.
    bool CanFocus() const override;
    // With the tabs focused, Left and Right step to the neighbouring tab;
    // Ctrl+Tab and Ctrl+Shift+Tab cycle through the tabs from anywhere
    // inside. Each step is a click on the tab.
    void KeyDown(Word& key, TShiftState shift) override;
    bool ChildKey(Word& key, TShiftState shift, TWinControl* from) override;

protected:
    TAlign ChildAlign(const TControl* c) const override;
    bool PlacesHidden(const TControl* c) const override;
    void InsertControl(TControl* c) override;
    void RemoveControl(TControl* c) override;

private:
    friend class TCustomTabSheet;
    void UpdateVisibility();
    bool StepPage(bool goForward, bool wrap);
    std::vector<TCustomTabSheet*> pages_;
    TCustomTabSheet* active_ = nullptr;
};

class TCustomTabSheet : public TWinControl {
    VCL_CLASS(TCustomTabSheet, TWinControl)
public:
    explicit TCustomTabSheet(TComponent* AOwner);
    TCustomPageControl* PageControl() const;
    void SetPageControl(TCustomPageControl* pc) { SetParent(pc); }
    int PageIndex() const;
    bool TabVisible() const { return tabVisible_; }
    // Hiding the active sheet's tab activates the next visible one.
    void SetTabVisible(bool v);
    int ImageIndex = -1;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

private:
    bool tabVisible_ = true;
};

class TPageControl : public TCustomPageControl {
    VCL_CLASS(TPageControl, TCustomPageControl)
public:
    using TCustomPageControl::TCustomPageControl;
    TImageList* Images = nullptr;
};

class TTabSheet : public TCustomTabSheet {
    VCL_CLASS(TTabSheet, TCustomTabSheet)
public:
    using TCustomTabSheet::TCustomTabSheet;
};

class TToolBar : public TWinControl {
    VCL_CLASS(TToolBar, TWinControl)
public:
    explicit TToolBar(TComponent* AOwner);
    int ButtonHeight = 22;
    int ButtonWidth = 23;
    bool Flat = true;
    bool ShowCaptions = false;
    bool List = false;
    bool Transparent = false;
    bool Wrapable = true;
    TImageList* Images = nullptr;
};

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolButton : public TGraphicControl {
    VCL_CLASS(TToolButton, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
    TToolButtonStyle Style = tbsButton;
    int ImageIndex = -1;
    bool Grouped = false;
    bool Down = false;
    TPopupMenu* DropdownMenu = nullptr;
    void Click() override;  // separators do nothing; check buttons toggle
};

enum TStatusPanelStyle { psText, psOwnerDraw };
struct TStatusPanel {
    std::string Text;
    int Width = 50;
    TAlignment Alignment = taLeftJustify;
    TStatusPanelStyle Style = psText;
};

class TStatusBar : public TWinControl {
    VCL_CLASS(TStatusBar, TWinControl)
public:
    explicit TStatusBar(TComponent* AOwner);
    std::vector<TStatusPanel> Panels;
    bool SimplePanel = false;
    std::string SimpleText;
    bool SizeGrip = true;
};

class TProgressBar : public TWinControl {
    VCL_CLASS(TProgressBar, TWinControl)
public:
    using TWinControl::TWinControl;
    int Min = 0;
    int Max = 100;
    int Step = 10;
    int Position() const { return position_; }
    void SetPosition(int p);  // kept within Min..Max
    void StepIt() { SetPosition(position_ + Step); }
    void StepBy(int delta) { SetPosition(position_ + delta); }

private:
    int position_ = 0;
};

enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateFormat { dfShort, dfLong };

// A changed date runs OnChange (in code as for the user, as the control's
// own notification does).
class TDateTimePicker : public TWinControl {
    VCL_CLASS(TDateTimePicker, TWinControl)
public:
    explicit TDateTimePicker(TComponent* AOwner);
    TDateTimeKind Kind = dtkDate;
    TDTDateFormat DateFormat = dfShort;
    std::string Format;
    bool ShowCheckbox = false;
    bool Checked = true;
    rtl::TDateTime MinDate = 0;
    rtl::TDateTime MaxDate = 0;
    rtl::TDateTime DateTime() const { return value_; }
    void SetDateTime(rtl::TDateTime v);
    rtl::TDateTime Date() const;
    void SetDate(rtl::TDateTime v);  // keeps the time of day
    rtl::TDateTime Time() const;
    void SetTime(rtl::TDateTime v);  // keeps the date
    TNotifyEvent OnChange;
    bool FocusOnClick() const override { return true; }

protected:
    std::string GetText() const override;
    void SetTextValue(std::string s) override;  // parses the date text

private:
    rtl::TDateTime value_;
};

// Colour and style of a run of rich text.
struct TTextAttributes {
    TColor Color = clBlack;
    TFontStyles Style;
};

// The colour and style each line of a rich memo was added with; one
// record serves every memo that paints runs of rich text.
class TLineAttributes {
public:
    // What the text added next takes.
    TTextAttributes SelAttributes;
    // Adds a line to lines in SelAttributes.
    void Append(rtl::TStringList& lines, std::string text);
    // The attributes line i was added with; the defaults for a line put into
    // lines directly or changed since.
    TTextAttributes At(const rtl::TStringList& lines, int i) const;

private:
    std::vector<std::pair<std::string, TTextAttributes>> attrs_;
};

class TRichEdit : public TCustomMemo, public TLineAttributes {
    VCL_CLASS(TRichEdit, TCustomMemo)
public:
    using TCustomMemo::TCustomMemo;
    bool PlainText = false;
    // Adds a line in SelAttributes.
    void AppendLine(std::string text) { Append(Lines, std::move(text)); }
    TTextAttributes LineAttributes(int i) const { return At(Lines, i); }
};

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

struct TListColumn {
    std::string Caption;
    int Width = 50;
};

class TListView;

// A row of a list view: its caption is the first column, its sub-items the
// next ones, in order.
class TListItem {
public:
    std::string Caption;
    rtl::TStringList SubItems;
    void* Data = nullptr;
    int Index() const;
    TListView* Owner() const { return owner_; }

private:
    friend class TListItems;
    explicit TListItem(TListView* owner) : owner_(owner) {}
    TListView* owner_;
};

class TListItems {
public:
    explicit TListItems(TListView* owner) : owner_(owner) {}
    TListItem* Add();  // appended
    int Count() const { return int(items_.size()); }
    TListItem* Item(int i) const { return items_.at(size_t(i)).get(); }
    TListItem* operator[](int i) const { return Item(i); }
    int IndexOf(const TListItem* item) const;
    void Delete(int i);  // the selection moves off a deleted row
    void Clear();

private:
    TListView* owner_;
    std::vector<std::unique_ptr<TListItem>> items_;
};

// One selected row at most. A user's pick selects and runs OnSelectItem,
// then OnClick; a double click runs OnDblClick with the row selected.
class TListView : public TWinControl, public IUserItems {
    VCL_CLASS(TListView, TWinControl)
public:
    explicit TListView(TComponent* AOwner);
    TViewStyle ViewStyle = vsIcon;
    bool RowSelect = false;
    bool ReadOnly = false;
    std::vector<TListColumn> Columns;
    TListItems Items{this};
    TListItem* Selected() const;
    void SetSelected(TListItem* item);  // nullptr clears; runs no handler
    int ItemIndex() const;
    std::function<void(TObject* Sender, TListItem* Item, bool Selected)> OnSelectItem;

    int UserItemCount() const override { return Items.Count(); }
    std::string UserItemText(int index) const override { return Items[index]->Caption; }
    void UserSelect(int index) override;

private:
    friend class TListItems;
    const TListItem* selected_ = nullptr;
};

}  // namespace vcl
