#pragma once
// Main and popup menus with their items and shortcuts.
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Keys.h"

namespace vcl {

class TMenu;
class TImageList;

// A caption of "-" makes a separator. Items free their sub-items; a hidden
// item's shortcut still works, a disabled one's does not.
class TMenuItem : public TComponent {
    VCL_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* AOwner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string s) { caption_ = std::move(s); }
    bool IsLine() const { return caption_ == "-"; }
    std::string Hint;
    TShortCut ShortCut = scNone;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    bool Checked() const { return checked_; }
    // Checking a radio item unchecks the others of its group.
    void SetChecked(bool v);
    bool RadioItem = false;
    bool AutoCheck = false;
    bool Default = false;
    int GroupIndex = 0;
    int ImageIndex = -1;
    TNotifyEvent OnClick;

    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int index) const;
    TMenuItem* Parent() const { return parent_; }
    TMenu* Menu() const;  // the menu at the root, or nullptr
    int MenuIndex() const;
    int IndexOf(const TMenuItem* item) const;
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    void Delete(int index) { Remove(Items(index)); }
    void Clear();  // frees the sub-items
    TMenuItem* Find(std::string_view caption) const;  // ignores '&', case-insensitive

    // Runs OnClick when enabled (toggling an AutoCheck item first).
    virtual void Click();
    // Enabled here and in every parent item.
    bool EnabledChain() const;
    // The item (here or below) with that shortcut, or nullptr.
    TMenuItem* FindShortCut(TShortCut sc);

    void SetParentComponent(TComponent* parent) override;
    bool GetTextProp(std::string_view prop, std::string& out) const override;
    bool SetTextProp(std::string_view prop, const std::string& value) override;

protected:
    void BeforeDestruction() override;

private:
    friend class TMenu;
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr;  // set on the root item
    std::vector<TMenuItem*> items_;
};

class TMenu : public TComponent {
    VCL_CLASS(TMenu, TComponent)
public:
    explicit TMenu(TComponent* AOwner);
    TMenuItem* Items() const { return items_; }
    TImageList* Images = nullptr;
    // Clicks the enabled item with that shortcut; false when there is none.
    bool IsShortCut(TShortCut sc);

private:
    TMenuItem* items_;
};

class TMainMenu : public TMenu {
    VCL_CLASS(TMainMenu, TMenu)
public:
    using TMenu::TMenu;
};

class TPopupMenu : public TMenu {
    VCL_CLASS(TPopupMenu, TMenu)
public:
    using TMenu::TMenu;
    bool AutoPopup = true;
    TComponent* PopupComponent = nullptr;
    TNotifyEvent OnPopup;
    // Headless: runs OnPopup; the item the user then picks is clicked by the
    // driver (ScriptedUi::ClickMenu).
    void Popup(int x, int y);
};

}  // namespace vcl
